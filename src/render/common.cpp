#include "render/common.h"

#include "formats/assets/shp.h"
#include "platform/logging/client_log.h"
#include "platform/os/open_file_limit.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace voidhaul::screens {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The text with the "%d" at or after `from` replaced by n; `from` moves past what was written.
// False when there is none.
bool replace_next_placeholder(std::string& text, std::size_t& from, std::int64_t n) {
    const std::size_t at = text.find("%d", from);
    if (at == std::string::npos) return false;
    const std::string number = std::to_string(n);
    text.replace(at, 2, number);
    from = at + number.size();
    return true;
}

}  // namespace

Font load_font(const std::vector<unsigned char>& archive, const std::vector<tre::Entry>& entries,
               const std::string& name) {
    const tre::Entry* entry = tre::find_entry(entries, name);
    if (!entry) throw std::runtime_error(name + " not found");
    const std::vector<unsigned char> bytes = tre::extract(archive, *entry);
    return shp::parse_shp(bytes);
}

std::vector<std::string> word_wrap(std::string_view text, const Font& font, const pal::Palette&, float max_width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        if (is_space(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && !is_space(text[i])) ++i;
        const std::string_view word = text.substr(start, i - start);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (measure_text(candidate, font, 0, 1, -1) > max_width && !line.empty()) {
            lines.push_back(std::move(line));
            line = std::string(word);
        } else {
            line = std::move(candidate);
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

std::vector<std::uint8_t> read_whole_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::error_code ec;
    // A folder opens as a stream on Linux but has no bytes to read.
    if (!in || std::filesystem::is_directory(path, ec)) throw std::runtime_error("could not open " + path);
    const std::streamoff size = in.tellg();
    if (size < 0) throw std::runtime_error("could not read " + path);
    in.seekg(0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    if (!in) throw std::runtime_error("could not read " + path);
    return bytes;
}

std::optional<std::vector<std::uint8_t>> try_read_whole_file(const std::string& path) {
    try {
        return read_whole_file(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

const pak::Leaf* find_leaf_by_top_index(const std::vector<pak::Leaf>& leaves, std::int32_t index) {
    for (const pak::Leaf& leaf : leaves) {
        if (!leaf.path.empty() && leaf.path[0] == index) return &leaf;
    }
    return nullptr;
}

std::vector<const pak::Leaf*> find_leaves_by_top_index(const std::vector<pak::Leaf>& leaves, std::int32_t index) {
    std::vector<const pak::Leaf*> found;
    for (const pak::Leaf& leaf : leaves) {
        if (!leaf.path.empty() && leaf.path[0] == index) found.push_back(&leaf);
    }
    const auto key = [](const pak::Leaf* leaf) { return leaf->path.size() > 1 ? leaf->path[1] : 0; };
    std::stable_sort(found.begin(), found.end(), [&](const pak::Leaf* a, const pak::Leaf* b) { return key(a) < key(b); });
    return found;
}

std::string format_one_int(std::string_view text, std::int64_t n) {
    std::string out(text);
    std::size_t from = 0;
    replace_next_placeholder(out, from, n);
    return out;
}

std::string format_two_ints(std::string_view text, std::int64_t a, std::int64_t b) {
    std::string out(text);
    std::size_t from = 0;
    if (replace_next_placeholder(out, from, a)) replace_next_placeholder(out, from, b);
    return out;
}

void log_open_file_descriptors(const char* label) {
    const std::int32_t count = platform::open_file_descriptor_count();
    if (count < 0) return;
    log_message(Info, "engine", "open file descriptors %s: %d", label, count);
}

}  // namespace voidhaul::screens
