// Cockpit files: the whole input as a cockpit file, ITTS.IFF and SOFTWARE.IFF at once.
#include "formats/assets/cockpit.h"
#include "formats/assets/cockpit_views.h"

#include <cstddef>
#include <cstdint>
#include <span>

using namespace voidhaul::cockpit;

namespace {

void check_image(const voidhaul::shp::Image& image) {
    if (image.pixels.size() > voidhaul::shp::kMaxImagePixels) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    (void)decode_radar_box(file);
    if (const auto a = decode_autopilot_light(file)) {
        for (const auto& f : a->frames) check_image(f);
    }
    for (int view = 0; view < 3; ++view) {
        if (const auto g = decode_energy_gauge(file, view)) check_image(g->picture);
    }
    if (const auto g = decode_fuel_gauge(file)) check_image(g->picture);
    if (const auto s = decode_shield_gauge(file)) {
        if (s->frames.empty()) __builtin_trap();
        for (const auto& r : s->shield_bars) {
            if (r.x1 > r.x2 || r.y1 > r.y2) __builtin_trap();
        }
    }
    (void)decode_target_box_gauge(file);
    (void)decode_hud_marker(file, HudMarker::crosshair);
    (void)decode_hud_marker(file, HudMarker::nav_marker);
    (void)decode_itts_pip(file);
    (void)decode_set_speed_label(file);
    (void)decode_actual_speed_label(file);
    (void)decode_dial_speed_label_box(file, SpeedLabel::set);
    (void)decode_dial_speed_label_box(file, SpeedLabel::actual);
    if (decode_turret_mounts(file).size() > size / 18) __builtin_trap();
    if (decode_cdmg_sparks(file).size() > size / 6) __builtin_trap();
    (void)decode_weapons_mfd_art(file);
    for (int v = 0; v < 6; ++v) (void)decode_view(file, static_cast<View>(v));
    if (decode_hud_regions(file).size() > size / 8) __builtin_trap();
    if (decode_view_projection_offsets(file).size() > size / 2) __builtin_trap();
    if (decode_mfd_slots(file).size() > size / 8) __builtin_trap();
    for (const auto& page : decode_software_pages(file)) {
        if (page.keys.size() + page.tail.size() > size) __builtin_trap();
    }
    return 0;
}
