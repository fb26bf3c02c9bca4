#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/archive/pak.h"
#include "formats/assets/pal.h"
#include "formats/scenes/scene.h"
#include "render/cpu_screen.h"
#include "screens/scene/click_actions.h"

// The stock base interiors: how one scene of OPTIONS.IFF becomes a CPU screen (its background
// layer, animated sprites, click regions with their links and, on a launch pad, the launch
// region and the pad's ship pictures), the table of the stock interior scenes and their links,
// and which launch pad serves a base. Main thread, plain data.
namespace voidhaul::screens {

// A link of the interior table: its name, the scene it leads to (-1: none fixed) and whether
// it leads back (the target then only a fallback).
struct InteriorLink {
    const char* name = "";
    std::int32_t target_scene = -1;
    bool back = false;
};
struct InteriorSceneDef {
    std::int32_t scene = 0;
    std::vector<InteriorLink> links;
    bool expansion_only = false;  // present in the expansion's scene file alone
};
// The stock interior scenes; entry i becomes screen kFirstInteriorScreen + i.
extern const std::vector<InteriorSceneDef> kInteriorScenes;
// The launch-pad scenes; entry i becomes screen i + 1.
inline constexpr std::array<std::int32_t, 10> kShipSceneIndices{6, 15, 20, 24, 30, 35, 38, 44, 54, 56};
inline constexpr std::int32_t kFirstInteriorScreen = 12;
// The first screen after the interiors: where a launch from a built pad goes.
std::int32_t first_screen_after_interiors();

// A link's resolved form, keyed by link name.
struct ResolvedLink {
    std::int32_t target_screen = -1;
    bool back = false;
};
using LinkMap = std::map<std::string, ResolvedLink>;

// The ship pictures of one pad screen, one per stock ship slot, with the pad's palette and its
// key (as ship mods name pads).
struct CpuPadShips {
    std::array<render::CpuDrawItem, 4> ships{};
    pal::Palette palette{};
    std::string pad;
};
struct ShipSceneCpu {
    CpuScreen screen;
    std::optional<CpuPadShips> pad_ships;
};

// The record number of a pad's launch region.
inline constexpr std::uint8_t kLaunchRecordNumber = 208;

// Pixels the pictures of one build may take in all: a damaged scene file can name one large
// picture from any number of tiles and records. Pictures past it are left out and `exceeded`
// is set. A build without a budget of its own gets kScreenPixelBudget.
inline constexpr std::uint64_t kScreenPixelBudget = 4u << 20;
struct PictureBudget {
    std::uint64_t pixels_left = kScreenPixelBudget;
    bool exceeded = false;
};

// The scene's palette: leaf PALT of the palettes, leaf 0 when PALT is past the last. Throws
// std::runtime_error "scene has no PALT" or "no OPTPALS.PAK palettes".
pal::Palette scene_palette(const scene::Scene& scene, const std::vector<pak::Leaf>& palettes);

// Background tiles in order: a one-leaf tile of a kind other than 3 becomes a background item,
// any other an animation appended to the sprites.
void build_back_layer(const scene::Scene& scene, const std::vector<pak::Leaf>& shapes, const pal::Palette& palette,
                      std::vector<render::CpuDrawItem>& background, std::vector<AnimatedSprite>& sprites,
                      PictureBudget* budget = nullptr);
// The sprites of the scene's records that have a shape, in record order.
std::vector<AnimatedSprite> build_animated_sprites(const scene::Scene& scene, const std::vector<pak::Leaf>& shapes,
                                                   const pal::Palette& palette, PictureBudget* budget = nullptr);
// A region for every record whose key (link name, else label) the map holds.
std::vector<ClickRegion> build_click_regions(const scene::Scene& scene, const LinkMap& links);
// Regions that run a click script for the labelled records the screen does not cover yet.
void add_unimplemented_click_regions(CpuScreen& screen, const scene::Scene& scene);
// Hull purchase regions of REGN records 193, 99 and 192 (hulls 1, 2 and 3).
void add_hull_purchase_click_regions(CpuScreen& screen, const scene::Scene& scene);

// Both throw as scene_palette does.
CpuScreen build_interior_scene(const scene::Scene& scene, const std::vector<pak::Leaf>& shapes,
                               const std::vector<pak::Leaf>& palettes, const LinkMap& links,
                               PictureBudget* budget = nullptr);
ShipSceneCpu build_ship_scene(const scene::Scene& scene, std::span<const std::uint8_t> scene_file,
                              const std::vector<pak::Leaf>& shapes, const std::vector<pak::Leaf>& palettes,
                              const LinkMap& links, std::int32_t launch_target_screen, bool expansion,
                              PictureBudget* budget = nullptr);

// The pad key of a pad scene; empty for any other scene.
std::string pad_key_for_scene(std::int32_t scene, bool expansion);
// The launch-pad screen (1 to 10) of a base.
std::int32_t ship_screen_index_for_base(std::uint8_t base, bool expansion);
// The first scene with that number, or null.
const scene::Scene* find_scene(const std::vector<scene::Scene>& scenes, std::int32_t number);
// A WARNING ("scene") for every scene whose palette number is past the last palette leaf.
void log_out_of_range_scene_palettes(const std::vector<scene::Scene>& scenes, const std::vector<pak::Leaf>& palettes);

}  // namespace voidhaul::screens
