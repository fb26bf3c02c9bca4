// Appearance files: every reader over the same bytes, then the view picks over the geometry
// they yield, with the band memory carried from one pick to the next.
#include "formats/assets/appearance.h"
#include "formats/assets/appearance_view.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void check_images(const std::vector<voidhaul::shp::Image>& images) {
    std::size_t total = 0;
    for (const auto& img : images) {
        check(img.pixels.size() <= voidhaul::shp::kMaxImagePixels);
        total += img.pixels.size();
    }
    (void)total;
}

float float_at(std::span<const std::uint8_t> data, std::size_t i) {
    float v = 0.0f;
    if (data.size() >= 4) {
        std::uint8_t raw[4];
        for (std::size_t k = 0; k < 4; ++k) raw[k] = data[(i * 4 + k) % data.size()];
        std::memcpy(&v, raw, 4);
    }
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voidhaul;
    const std::span<const std::uint8_t> bytes(data, size);

    const auto ship = appearance::parse_ship_appearance(bytes);
    check(ship.geometry.frame_count == static_cast<std::int32_t>(ship.frames.size()));
    check(ship.geometry.skeleton_index >= -1 && ship.geometry.skeleton_index <= 255);
    check_images(ship.frames);
    check_images(appearance::parse_attached_body_appearance(bytes).images);
    const std::int32_t index = appearance::parse_skeleton_index(bytes);
    check(index >= -1 && index <= 255);
    check_images(appearance::parse_afterburner_frames(bytes));
    check_images(appearance::parse_mfd_target_frames(bytes));
    (void)appearance::parse_mfd_weapons_silhouette(bytes);

    // The geometry as read, and one made of the input's own numbers.
    appearance::VshpGeometry made;
    made.frame_count = size > 4 ? data[4] - 8 : 0;
    made.pitch_step = size > 0 ? data[0] : 0;
    made.yaw_step = size > 1 ? data[1] : 0;
    made.layout = size > 2 ? data[2] % 10 : 0;
    made.size = static_cast<std::int32_t>(size);
    made.radius = size > 3 ? data[3] : 0;
    for (const auto& g : {ship.geometry, made}) {
        appearance::VshpBandMemory memory{};
        for (std::size_t i = 0; i < 8; ++i) {
            const float x = float_at(bytes, i * 7), y = float_at(bytes, i * 7 + 1), z = float_at(bytes, i * 7 + 2);
            const float a = float_at(bytes, i * 7 + 3), b = float_at(bytes, i * 7 + 4), c = float_at(bytes, i * 7 + 5);
            const float h = float_at(bytes, i * 7 + 6);
            const auto pick = appearance::vshp_frame_for_view_held(g, memory, h, x, y, z, a, b, c);
            check(pick.frame == 0 || (pick.frame > 0 && pick.frame < g.frame_count));
            const auto plain = appearance::vshp_frame_for_view(g, x, y, z, a, b, c);
            check(plain.frame == 0 || (plain.frame > 0 && plain.frame < g.frame_count));
            const auto bands = appearance::vshp_frame_from_bands(g, memory.pitch_band * 3 - 7, memory.yaw_band - 40, a, b, c);
            check(bands.frame == 0 || (bands.frame > 0 && bands.frame < g.frame_count));
            const auto scale = appearance::vshp_sprite_scale_fixed(g, x, h);
            check(scale >= 0 && scale <= 1536);
        }
    }
    return 0;
}
