#include "screens/base/stock_scene_screens.h"

#include <algorithm>
#include <exception>
#include <string>

#include "formats/archive/pak.h"
#include "platform/logging/client_log.h"

namespace voidhaul::screens {

namespace {

// The links of each launch pad: the way into the base.
std::vector<InteriorLink> pad_links(std::int32_t scene) {
    switch (scene) {
        case 6: return {{"Main Concourse", 4}};
        case 15: return {{"Main Concourse", 13}};
        case 20: return {{"Main Concourse", 17}};
        case 24: return {{"Street Level", 21}};
        case 30: return {{"Train to Elmwyn University", 25}};
        case 35: return {{"Brask Naval Base", 31}};
        case 38: return {{"Main Concourse", 8}};
        case 44: return {{"Main Concourse", 42}};
        case 54: return {{"Main Concourse", 52}};
        case 56: return {{"Examine Derelict Fighter", 57}, {"Pay Homage at Temple Ilvenna", 57}};
        default: return {};
    }
}

LinkMap resolve_links(const std::vector<InteriorLink>& links,
                      const std::unordered_map<std::int32_t, std::int32_t>& scene_to_screen) {
    LinkMap out;
    for (const InteriorLink& link : links) {
        if (link.target_scene == -1) {
            out[link.name] = {-1, link.back};
            continue;
        }
        const auto found = scene_to_screen.find(link.target_scene);
        if (found == scene_to_screen.end()) {
            log_message(Warning, "scene", "interior link \"%s\" -> raw scene %d not found, skipping", link.name,
                        link.target_scene);
            continue;
        }
        out[link.name] = {found->second, link.back};
    }
    return out;
}

std::vector<pak::Leaf> walk_or_empty(std::span<const std::uint8_t> bytes, const char* name) {
    if (bytes.empty()) return {};
    std::string refusal;
    std::vector<pak::Leaf> leaves = pak::walk(bytes, {}, &refusal);
    if (!refusal.empty()) log_message(Warning, "scene", "%s: %s; its pictures are not shown", name, refusal.c_str());
    return leaves;
}

constexpr std::uint64_t kAllScreensPixelBudget = 32u << 20;

// Builds one screen within its own budget, never more than all screens have left, and charges
// what it took to what is left.
template <typename Build>
void build_within_budget(std::uint64_t& total_left, std::int32_t scene, Build build) {
    PictureBudget budget{std::min(kScreenPixelBudget, total_left)};
    const std::uint64_t granted = budget.pixels_left;
    build(budget);
    if (budget.exceeded)
        log_message(Warning, "scene", "scene %d: its pictures pass the pixels a base screen may take; the rest are not shown",
                    scene);
    total_left -= granted - budget.pixels_left;
}

}  // namespace

StockSceneScreens build_stock_scene_screens(std::span<const std::uint8_t> options,
                                            std::span<const std::uint8_t> option_shapes,
                                            std::span<const std::uint8_t> option_palettes, bool expansion) {
    StockSceneScreens out;
    const std::vector<pak::Leaf> shapes = walk_or_empty(option_shapes, "OPTSHPS.PAK");
    const std::vector<pak::Leaf> palettes = walk_or_empty(option_palettes, "OPTPALS.PAK");
    try {
        out.scenes = scene::iter_scenes(options);
    } catch (const std::exception& e) {
        log_message(Warning, "scene", "%s; no base screen is built from it", e.what());
    }
    log_out_of_range_scene_palettes(out.scenes, palettes);
    for (std::size_t i = 0; i < kShipSceneIndices.size(); ++i)
        out.scene_to_screen[kShipSceneIndices[i]] = static_cast<std::int32_t>(i + 1);
    for (std::size_t i = 0; i < kInteriorScenes.size(); ++i)
        out.scene_to_screen[kInteriorScenes[i].scene] = kFirstInteriorScreen + static_cast<std::int32_t>(i);
    const std::int32_t launch_target = first_screen_after_interiors();

    // All screens together stay within this many pixels (the stock ones need a fraction).
    std::uint64_t total_left = kAllScreensPixelBudget;
    out.screens.resize(1);  // the title screen's place
    for (const std::int32_t number : kShipSceneIndices) {
        out.screens.emplace_back();
        out.pad_ships.resize(out.screens.size());
        const scene::Scene* found = find_scene(out.scenes, number);
        if (!found) {
            log_message(Warning, "scene", "launch pad scene: OPTIONS.IFF raw index %d not found; the pad is empty",
                        number);
            continue;
        }
        try {
            build_within_budget(total_left, number, [&](PictureBudget& budget) {
                ShipSceneCpu built = build_ship_scene(*found, options, shapes, palettes,
                                                      resolve_links(pad_links(number), out.scene_to_screen),
                                                      launch_target, expansion, &budget);
                out.screens.back() = std::move(built.screen);
                out.pad_ships.back() = std::move(built.pad_ships);
            });
        } catch (const std::exception& e) {
            log_message(Warning, "scene", "launch pad scene %d: %s; the pad is empty", number, e.what());
        }
    }
    out.screens.emplace_back();  // the mission computer's place
    for (const InteriorSceneDef& row : kInteriorScenes) {
        out.screens.emplace_back();
        const scene::Scene* found = find_scene(out.scenes, row.scene);
        if (!found) {
            const bool quiet = row.expansion_only && !expansion;
            log_message(quiet ? Info : Warning, "scene", "interior scene: OPTIONS.IFF raw index %d not found, skipping%s",
                        row.scene, row.expansion_only ? " (Vowfire only)" : "");
            continue;
        }
        try {
            build_within_budget(total_left, row.scene, [&](PictureBudget& budget) {
                out.screens.back() = build_interior_scene(*found, shapes, palettes,
                                                          resolve_links(row.links, out.scene_to_screen), &budget);
            });
        } catch (const std::exception& e) {
            log_message(Warning, "scene", "interior scene %d: %s; not shown", row.scene, e.what());
        }
    }
    out.pad_ships.resize(out.screens.size());
    log_message(Info, "scene", "base screens built: %zu scenes, %zu screens", out.scenes.size(), out.screens.size());
    return out;
}

}  // namespace voidhaul::screens
