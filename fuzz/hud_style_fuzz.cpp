// HUD style files: any bytes give a style or one message; a failed read leaves the style the
// caller passed in as it was, and a style read twice reads the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "mods/hud_style_file.h"
#include "util/json5.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voidhaul;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto document = json5::parse(text, nullptr);
    if (!document) return 0;
    hud_style::HudStyle style;
    style.opacity = 70;  // a mark that a failed read must leave
    std::string error;
    if (!hud_style::parse_hud_style(*document, style, &error)) {
        if (error.empty() || style.opacity != 70 || style.chase) std::abort();
    } else {
        hud_style::HudStyle again;
        if (!hud_style::parse_hud_style(*document, again, nullptr)) std::abort();
        const hud_style::HudStyle merged = hud_style::merge(style, again);
        if (merged.left_mfd != style.left_mfd || merged.fuel != style.fuel || merged.opacity != style.opacity) std::abort();
    }
    // The page list reader of ships-mod cockpits on the whole document.
    std::vector<hud_style::Page> pages{hud_style::Page::kCargo};
    error.clear();
    if (hud_style::read_page_list(*document, "pages", false, pages, &error)) {
        for (hud_style::Page p : pages) {
            if (p == hud_style::Page::kShields || static_cast<std::size_t>(p) >= hud_style::kPageNames.size()) std::abort();
        }
    } else if (error.empty() || pages.size() != 1 || pages[0] != hud_style::Page::kCargo) {
        std::abort();
    }
    return 0;
}
