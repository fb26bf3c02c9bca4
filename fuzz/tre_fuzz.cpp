// TRE directory reader over arbitrary bytes, then lookups and packed extraction of what it
// finds. The documented exceptions are caught; anything else, or a lookup disagreement,
// aborts.
#include "formats/archive/tre.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace voidhaul;

void check_lookup(const std::vector<tre::Entry>& entries, const tre::EntryIndex& index, const std::string& name) {
    const tre::Entry* scan = tre::find_entry(entries, name);
    if (scan != index.find(name)) std::abort();
    if (scan && scan->path.size() < name.size()) std::abort();
}

void check_parts(const std::string& path) {
    for (const std::string& part : tre::mirrored_path_parts(path)) {
        if (part.empty() || part == "." || part == ".." || part.find_first_of("/\\") != std::string::npos) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);

    // The directory given as a prefix of a larger file: ranges may then lie past these bytes.
    try {
        const std::uint64_t claimed = std::uint64_t{size} * 2 + 16;
        for (const tre::Entry& entry : tre::read_entries(bytes, claimed)) {
            try {
                const auto packed = tre::extract_packed(bytes, entry);
                if (packed.size() != entry.length) std::abort();
            } catch (const std::out_of_range&) {
            }
        }
    } catch (const std::runtime_error&) {
    }

    std::vector<tre::Entry> entries;
    try {
        entries = tre::read_entries(bytes);
    } catch (const std::runtime_error&) {
        return 0;
    }
    const tre::EntryIndex index(entries);
    const std::size_t limit = entries.size() < 64 ? entries.size() : 64;
    for (std::size_t i = 0; i < limit; ++i) {
        const tre::Entry& entry = entries[i];
        // Read from the same whole image, every range fits.
        const auto packed = tre::extract(bytes, entry);
        if (packed.size() != entry.length) std::abort();
        if (entry.path.size() > 65 || entry.path_unterminated != (entry.path.size() == 65)) std::abort();
        check_parts(entry.path);
        check_lookup(entries, index, entry.path);
        if (entry.path.size() > 3) check_lookup(entries, index, entry.path.substr(entry.path.size() / 2));
        if (tre::find_entry(entries, entry.path) > &entry) std::abort();
    }
    // A name taken from the input's tail.
    const std::size_t name_len = size < 12 ? size : 12;
    check_lookup(entries, index, std::string(reinterpret_cast<const char*>(data) + size - name_len, name_len));
    check_lookup(entries, index, "");
    return 0;
}
