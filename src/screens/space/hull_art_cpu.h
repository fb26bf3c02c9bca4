#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/assets/pal.h"
#include "formats/assets/shp.h"
#include "game/mod_records/ship_frame_set.h"
#include "render/rgba_image.h"
#include "screens/space/sprite_atlas.h"

// An encounter hull's art turned from indexed frames (a ships mod's or the stock appearance's)
// into RGBA sprites: each view, its mirror, the last view upside down, and the same for the
// afterburner flame. No GPU, no shared state: it runs on a pool worker or the main thread.
namespace voidhaul::screens {

struct HullArtRequest {
    std::shared_ptr<const ship_mods::ShipFrameSet> views;
    std::shared_ptr<const ship_mods::ShipFrameSet> burn;
    std::shared_ptr<const ship_mods::ShipFrameSet> mfd_target;
    std::optional<std::vector<std::uint8_t>> appearance;  // APPEARNC\<name>.IFF; none when missing
    std::array<pal::Color, 256> palette{};
    bool pack_atlas = false;
    std::int32_t atlas_page = 4096;
};

struct HullFrameCentre {
    float x = 0;  // the hotspot's column in the RGBA picture
    float y = 0;
    bool has_pixels = false;
};

// Sprite index: frame i is 2i, its mirror 2i+1; the flipped view 2n; flame frame j is
// 2n+1+2j, its mirror 2n+2+2j; the flipped flame 2n+1+2m.
struct HullSpriteSetCpu {
    std::vector<render::RgbaImage> frames;
    std::vector<render::RgbaImage> mirrored;
    std::optional<render::RgbaImage> flipped;
    std::vector<HullFrameCentre> centres;
    std::int32_t max_width = 0;
    std::int32_t max_height = 0;
    std::vector<render::RgbaImage> burn_frames;
    std::vector<render::RgbaImage> burn_mirrored;
    std::optional<render::RgbaImage> burn_flipped;
    std::vector<HullFrameCentre> burn_centres;
    std::int32_t burn_ramp = 0;
    std::optional<SpriteAtlas> atlas;  // when packed, the pictures above are released

    HullSpriteSetCpu() = default;
    HullSpriteSetCpu(const HullSpriteSetCpu&) = delete;
    HullSpriteSetCpu& operator=(const HullSpriteSetCpu&) = delete;
    HullSpriteSetCpu(HullSpriteSetCpu&&) = default;
    HullSpriteSetCpu& operator=(HullSpriteSetCpu&&) = default;

    std::size_t bytes() const;
};

struct HullArtGeometry {
    std::int32_t frame_count = 0;
    std::int32_t pitch_step = 0;
    std::int32_t yaw_step = 0;
    std::int32_t layout = 0;
};

struct HullArtCpu {
    bool has_sprites = false;  // also when packing failed
    HullSpriteSetCpu sprites;
    std::vector<shp::Image> mfd_target;
    // Engaged when a ships-mod view set was asked for but the stock views were used.
    std::optional<HullArtGeometry> stock_geometry;
    std::vector<std::shared_ptr<const ship_mods::ShipFrameSet>> frame_sets;

    HullArtCpu() = default;
    HullArtCpu(const HullArtCpu&) = delete;
    HullArtCpu& operator=(const HullArtCpu&) = delete;
    HullArtCpu(HullArtCpu&&) = default;
    HullArtCpu& operator=(HullArtCpu&&) = default;

    std::size_t bytes() const;
};

// `cancelled` may be empty; it is called on the building thread between stages, and a true
// answer gives a default result with nothing partial in it.
HullArtCpu build_hull_art_cpu(const HullArtRequest& request, const std::function<bool()>& cancelled);

HullSpriteSetCpu make_hull_sprite_set(const std::vector<shp::Image>& views, const std::vector<shp::Image>& flame,
                                      const std::array<pal::Color, 256>& palette);

// Packs the set's pictures into pages of at most `page` pixels a side, with a 1-pixel margin;
// false leaves the set as it was.
bool pack_hull_sprite_set(HullSpriteSetCpu& set, int page);

// In sprite index order; empty once packed.
std::vector<const render::RgbaImage*> hull_sprite_set_images(const HullSpriteSetCpu& set);
// Counted from the centre lists, so it holds after packing too.
std::size_t hull_sprite_set_image_count(const HullSpriteSetCpu& set);

// "<frame set name>: <warning>", each warning once.
std::vector<std::string> take_hull_art_warnings(const HullArtCpu& art);

render::RgbaImage mirror_horizontally(const render::RgbaImage& image);
render::RgbaImage mirror_vertically(const render::RgbaImage& image);

}  // namespace voidhaul::screens
