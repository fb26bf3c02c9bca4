#include "render/cpu_image.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace voidhaul::render {

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kBleedPasses = 2;

// The regular files directly in the folder (links followed), sorted by bytes. A listing
// error, or an entry whose type cannot be read, ends the list with what was gathered.
std::vector<std::string> regular_file_names(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const bool regular = it->is_regular_file(ec);
        if (ec) break;
        if (regular) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Mod paths stay in their folder: a file whose real path (links resolved) lies elsewhere is
// not read.
bool real_path_inside(const fs::path& folder, const fs::path& file) {
    std::error_code ec;
    const fs::path root = fs::canonical(folder, ec);
    if (ec) return false;
    const fs::path real = fs::canonical(file, ec);
    if (ec) return false;
    const fs::path rel = real.lexically_relative(root);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

CpuDrawItem hd_draw_item(RgbaImage picture, std::int32_t factor, float x, float y) {
    CpuDrawItem item;
    item.image = std::move(picture);
    item.x = x;
    item.y = y;
    if (factor <= 1) return item;
    bleed_transparent_colour(item.image, kBleedPasses);
    item.mips = mip_chain(item.image);
    for (RgbaImage& mip : item.mips) bleed_transparent_colour(mip, kBleedPasses);
    item.draw_width = static_cast<float>(item.image.width / factor);
    item.draw_height = static_cast<float>(item.image.height / factor);
    return item;
}

std::optional<CpuDrawItem> hd_picture_from_pixels(mod_media::RgbaPixels pixels, std::int32_t factor,
                                                  std::string* error) {
    if (!mod_media::hd_screen_size(pixels.width, pixels.height, factor, error)) return std::nullopt;
    RgbaImage image;
    image.width = pixels.width;
    image.height = pixels.height;
    image.pixels = std::move(pixels.rgba);
    return hd_draw_item(std::move(image), factor, 0, 0);
}

std::optional<CpuDrawItem> load_hd_picture(const std::string& path, std::int32_t factor, std::string* error) {
    std::optional<mod_media::RgbaPixels> pixels = mod_media::load_png_file(path, error);
    if (!pixels) return std::nullopt;
    return hd_picture_from_pixels(std::move(*pixels), factor, error);
}

// Names are "NN@<f>x.png", nine characters. Sorted, so of several files for one record the
// first in byte order that loads wins and the later ones are reported.
std::vector<std::optional<CpuDrawItem>> load_numbered_hd_pictures(const std::string& folder, std::uint64_t count,
                                                                  const std::string& label,
                                                                  std::vector<std::string>& warnings) {
    std::vector<std::optional<CpuDrawItem>> slots(count);
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return slots;
    const auto warn = [&](const std::string& name, const std::string& reason) {
        warnings.push_back(label + "/" + name + ": " + reason + "; not used");
    };
    for (const std::string& name : regular_file_names(folder)) {
        if (name.size() <= 2 || !is_digit(name[0]) || !is_digit(name[1]) || name[2] != '@') continue;
        std::string error;
        const std::optional<std::int32_t> factor = mod_media::hd_factor_of_file(name, &error);
        if (!factor) {
            warn(name, error);
            continue;
        }
        if (*factor <= 1 || name.size() != 9) continue;
        const std::string record = name.substr(0, 2);
        const std::uint64_t n = std::uint64_t(name[0] - '0') * 10 + std::uint64_t(name[1] - '0');
        if (n >= count) {
            // With no records at all there is no range to name.
            warn(name, count == 0 ? "there is no record " + record + " (the table has no records)"
                                  : "there is no record " + record + " (00 to " + std::to_string(count - 1) + ")");
            continue;
        }
        if (slots[n]) {
            warn(name, "record " + record + " already has an HD picture");
            continue;
        }
        const fs::path path = fs::path(folder) / name;
        if (!real_path_inside(folder, path)) {
            warn(name, "leads outside its folder");
            continue;
        }
        if (auto item = load_hd_picture(path.string(), *factor, &error)) {
            slots[n] = std::move(item);
        } else {
            warn(name, error);
        }
    }
    return slots;
}

}  // namespace voidhaul::render
