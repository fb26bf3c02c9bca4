#include "screens/base/interior_scenes.h"

#include <algorithm>
#include <stdexcept>

#include "formats/assets/shp.h"
#include "formats/saves/savegame_bases.h"
#include "platform/logging/client_log.h"
#include "render/common.h"
#include "render/cpu_image.h"

namespace voidhaul::screens {

namespace {

using Links = std::vector<InteriorLink>;

Links exit_to(std::int32_t target) { return {{"Exit", target, true}}; }

Links dealer(const char* back_name, std::int32_t back_target) {
    return {{back_name, back_target, true}, {"Repair and Upgrade", 69, false}};
}

Links with(Links links, const Links& more) {
    links.insert(links.end(), more.begin(), more.end());
    return links;
}

// The concourses share their first four links and differ in the guilds and dealers after them.
Links hangar_concourse(std::int32_t bar, std::int32_t hangar, const char* way_out = "Hangar") {
    return {{"Bar", bar, false}, {"Commodity Exchange", 63, false}, {"Mission Computer", 58, false},
            {way_out, hangar, true}};
}

const InteriorLink kMerchants{"Merchants' Guild", 61, false};
const InteriorLink kMercenaries{"Mercenaries' Guild", 59, false};
InteriorLink ship_dealer(std::int32_t scene) { return {"Ship Dealer", scene, false}; }

std::vector<InteriorSceneDef> make_interior_scenes() {
    const Links c14 = hangar_concourse(14, 15);
    const Links c53 = hangar_concourse(53, 54);
    const Links c5 = hangar_concourse(5, 6, "Landing Pad");
    const Links c43 = with(hangar_concourse(43, 44, "Landing Pad"), {kMerchants});
    return {
        {58, exit_to(-1)},
        {63, exit_to(-1)},
        {59, with(exit_to(-1), {{"Computer", 60, false}})},
        {60, exit_to(59)},
        {61, with(exit_to(-1), {{"Computer", 62, false}})},
        {62, exit_to(61)},
        {7, dealer("Main Concourse", -1)},
        {69, {{"Ship Dealer", -1, true}, {"Software Booth", 64, false}}},
        {64, exit_to(69)},
        {16, dealer("Main Concourse", -1)},
        {34, dealer("Main Concourse", 31)},
        {45, dealer("Main Concourse", -1)},
        {55, dealer("Main Concourse", -1)},
        {19, dealer("Main Concourse", 17)},
        {23, dealer("Street Level", 21)},
        {28, dealer("Elmwyn Square", 25)},
        {26, {{"Elmwyn Square", 25, true}, {"Research Computers", 27, false}}},
        {27, exit_to(26)},
        {32, exit_to(31)},
        {8, c14},
        {36, hangar_concourse(37, 38, "Landing Pad")},
        {37, exit_to(-1)},
        {9, with(c14, {kMerchants})},
        {10, with(c14, {kMerchants, kMercenaries})},
        {11, with(c14, {kMercenaries, ship_dealer(16)})},
        {12, with(c14, {kMerchants, ship_dealer(16)})},
        {13, with(c14, {kMerchants, kMercenaries, ship_dealer(16)})},
        {14, exit_to(13)},
        {46, c53},
        {47, with(c53, {kMerchants})},
        {48, with(c53, {ship_dealer(55)})},
        {49, with(c53, {kMerchants, kMercenaries})},
        {50, with(c53, {kMercenaries, ship_dealer(55)})},
        {51, with(c53, {kMerchants, ship_dealer(55)})},
        {52, with(c53, {kMerchants, kMercenaries, ship_dealer(55)})},
        {53, exit_to(52)},
        {0, c5},
        {1, with(c5, {kMerchants})},
        {2, with(c5, {kMerchants, kMercenaries})},
        {3, with(c5, {kMerchants, ship_dealer(7)})},
        {4, with(c5, {kMerchants, kMercenaries, ship_dealer(7)})},
        {5, exit_to(4)},
        {39, c43},
        {40, with(c43, {kMercenaries})},
        {41, with(c43, {ship_dealer(45)})},
        {42, with(c43, {kMercenaries, ship_dealer(45)})},
        {43, exit_to(42)},
        {17,
         {kMercenaries, {"Mission Computer", 58, false}, ship_dealer(19), {"Bar", 18, false},
          {"Commodity Exchange", 63, false}, kMerchants, {"Hangar", 20, true}}},
        {18, exit_to(17)},
        {21,
         {{"Landing Platform", 24, true}, {"Mission Computer", 58, false}, {"Commodity Exchange", 63, false},
          kMercenaries, kMerchants, {"Bar", 22, false}, ship_dealer(23)}},
        {22, exit_to(21)},
        {31,
         {{"Admiral Kessane's Office", 32, false}, {"Hangar Bay", 35, true}, {"Mission Computer", 58, false},
          {"Commodity Exchange", 63, false}, kMercenaries, kMerchants, {"Bar", 33, false}, ship_dealer(34)}},
        {33, exit_to(31)},
        {25,
         {{"Library", 26, false}, {"Bar", 29, false}, {"Train to Landing Pad", 30, true},
          {"Mission Computer", 58, false}, kMerchants, kMercenaries, ship_dealer(28),
          {"Commodity Exchange", 63, false}}},
        {29, exit_to(25)},
        {57, {{"Back to Your Ship", 56, true}}},
        {70, {{"Back to Your Ship", 56, true}}, true},
    };
}

std::int16_t word(std::uint16_t v) { return static_cast<std::int16_t>(v); }

// The picture charged to the budget; none once the budget is spent.
std::optional<render::CpuDrawItem> placed_picture(const shp::Image& image, const pal::Palette& palette, std::int32_t x,
                                                  std::int32_t y, PictureBudget& budget) {
    if (budget.exceeded) return std::nullopt;
    render::PlacedImage placed = render::place_image(image, palette, x, y);
    const std::uint64_t pixels =
        std::uint64_t(std::max(placed.image.width, 0)) * std::uint64_t(std::max(placed.image.height, 0));
    if (pixels > budget.pixels_left) {
        budget.exceeded = true;
        budget.pixels_left = 0;
        return std::nullopt;
    }
    budget.pixels_left -= pixels;
    render::CpuDrawItem item;
    item.image = std::move(placed.image);
    item.x = placed.x;
    item.y = placed.y;
    return item;
}

std::optional<render::CpuDrawItem> placed_leaf(const pak::Leaf& leaf, const pal::Palette& palette, std::int32_t x,
                                               std::int32_t y, PictureBudget& budget) {
    if (budget.exceeded) return std::nullopt;
    return placed_picture(shp::decode_image(std::span<const std::uint8_t>(leaf.bytes), 0), palette, x, y, budget);
}

// A REGN with any of its last four corner values set is a quadrilateral.
bool quad_of(const scene::RectInfo& r) {
    return r.is_regn && (r.cord[4] != 0 || r.cord[5] != 0 || r.cord[6] != 0 || r.cord[7] != 0);
}

void bound(ClickRegion& region, const scene::RectInfo& r, int corners) {
    std::int32_t left = word(r.cord[0]), right = left, top = word(r.cord[1]), bottom = top;
    for (int i = 1; i < corners; ++i) {
        left = std::min<std::int32_t>(left, word(r.cord[2 * i]));
        right = std::max<std::int32_t>(right, word(r.cord[2 * i]));
        top = std::min<std::int32_t>(top, word(r.cord[2 * i + 1]));
        bottom = std::max<std::int32_t>(bottom, word(r.cord[2 * i + 1]));
    }
    region.x = left;
    region.y = top;
    region.width = right - left;
    region.height = bottom - top;
}

// The fields every region made from a scene record shares. The rectangle takes the last two
// corners only when they make a quadrilateral: unset corners would stretch it to the origin.
ClickRegion record_region(const scene::RectInfo& r, std::size_t position) {
    ClickRegion region;
    const bool quad = quad_of(r);
    bound(region, r, quad ? 4 : 2);
    region.label = r.label;
    region.link_name = r.alt_label;
    region.active = true;
    region.sprite_number = r.info;
    region.story_number = r.has_shape ? r.type : r.info;
    region.quad = quad;
    if (quad)
        for (int i = 0; i < 4; ++i) region.corners[i] = {word(r.cord[2 * i]), word(r.cord[2 * i + 1])};
    region.stock_region_index = static_cast<std::int32_t>(position);
    return region;
}

const std::string& record_key(const scene::RectInfo& r) { return r.alt_label.empty() ? r.label : r.alt_label; }
const std::string& region_key(const ClickRegion& r) { return r.link_name.empty() ? r.label : r.link_name; }

}  // namespace

const std::vector<InteriorSceneDef> kInteriorScenes = make_interior_scenes();

std::int32_t first_screen_after_interiors() {
    return kFirstInteriorScreen + static_cast<std::int32_t>(kInteriorScenes.size());
}

pal::Palette scene_palette(const scene::Scene& scene, const std::vector<pak::Leaf>& palettes) {
    if (!scene.palt) throw std::runtime_error("scene has no PALT");
    if (palettes.empty()) throw std::runtime_error("no OPTPALS.PAK palettes");
    const std::size_t index = *scene.palt < palettes.size() ? *scene.palt : 0;
    return pal::load_palette_bytes(std::span<const std::uint8_t>(palettes[index].bytes));
}

void build_back_layer(const scene::Scene& scene, const std::vector<pak::Leaf>& shapes, const pal::Palette& palette,
                      std::vector<render::CpuDrawItem>& background, std::vector<AnimatedSprite>& sprites,
                      PictureBudget* budget) {
    PictureBudget own;
    PictureBudget& b = budget ? *budget : own;
    for (const scene::BackTile& tile : scene.tiles) {
        if (b.exceeded) break;
        const std::vector<const pak::Leaf*> leaves = find_leaves_by_top_index(shapes, tile.entry);
        if (leaves.empty()) continue;
        if (leaves.size() == 1 && tile.flag != 3) {
            if (auto item = placed_leaf(*leaves.front(), palette, tile.x, tile.y, b)) background.push_back(std::move(*item));
            continue;
        }
        AnimatedSprite anim;
        for (const pak::Leaf* leaf : leaves)
            if (auto frame = placed_leaf(*leaf, palette, tile.x, tile.y, b)) anim.frames.push_back(std::move(*frame));
        if (b.exceeded) break;  // a cut animation is left out whole
        anim.kind = tile.flag == 3 ? 3 : tile.flag == 4 ? 2 : tile.flag == 5 ? 1 : 0;
        anim.values = {static_cast<std::uint16_t>(leaves.size()), tile.extra, 0, 0};
        anim.sprite_number = 0;
        anim.stock_sprite = false;
        anim.layer_top_index = tile.entry;
        sprites.push_back(std::move(anim));
    }
}

std::vector<AnimatedSprite> build_animated_sprites(const scene::Scene& scene, const std::vector<pak::Leaf>& shapes,
                                                   const pal::Palette& palette, PictureBudget* budget) {
    PictureBudget own;
    PictureBudget& b = budget ? *budget : own;
    std::vector<AnimatedSprite> out;
    for (const scene::RectInfo& r : scene.rects) {
        if (b.exceeded) break;
        if (!r.has_shape) continue;
        const std::vector<const pak::Leaf*> leaves = find_leaves_by_top_index(shapes, r.entry);
        if (leaves.empty()) continue;
        AnimatedSprite sprite;
        sprite.name = r.label;
        for (const pak::Leaf* leaf : leaves)
            if (auto frame = placed_leaf(*leaf, palette, r.x, r.y, b)) sprite.frames.push_back(std::move(*frame));
        if (b.exceeded) break;
        const auto count = static_cast<std::uint16_t>(leaves.size());
        sprite.kind = r.click_to_play ? 5 : 4;
        sprite.values = {count, 0, r.has_hover ? r.hover[0] : count, r.has_hover ? r.hover[1] : count};
        sprite.sequence = r.sequence;
        sprite.sprite_number = r.type;
        sprite.stock_sprite = true;
        sprite.layer_top_index = -1;
        out.push_back(std::move(sprite));
    }
    return out;
}

std::vector<ClickRegion> build_click_regions(const scene::Scene& scene, const LinkMap& links) {
    std::vector<ClickRegion> out;
    for (std::size_t i = 0; i < scene.rects.size(); ++i) {
        const scene::RectInfo& r = scene.rects[i];
        const auto link = links.find(record_key(r));
        if (link == links.end()) continue;
        ClickRegion region = record_region(r, i);
        region.action = kSceneLinkAction;
        region.parameter = link->second.target_screen;
        region.back = link->second.back;
        out.push_back(std::move(region));
    }
    return out;
}

void add_unimplemented_click_regions(CpuScreen& screen, const scene::Scene& scene) {
    // Only the regions the screen had before count as covering a key: records of one label
    // at different places each get their own.
    const std::size_t existing = screen.regions.size();
    std::vector<const scene::RectInfo*> chosen;
    for (std::size_t i = 0; i < scene.rects.size(); ++i) {
        const scene::RectInfo& r = scene.rects[i];
        if (r.label.empty()) continue;
        const std::string& key = record_key(r);
        const auto before = screen.regions.begin() + static_cast<std::ptrdiff_t>(existing);
        if (std::any_of(screen.regions.begin(), before,
                        [&](const ClickRegion& region) { return region_key(region) == key; }))
            continue;
        if (std::any_of(chosen.begin(), chosen.end(), [&](const scene::RectInfo* c) {
                return record_key(*c) == key && c->is_regn == r.is_regn && c->cord == r.cord;
            }))
            continue;
        chosen.push_back(&r);
        ClickRegion region = record_region(r, i);
        region.action = kSceneClickScriptAction;
        region.parameter = 0;
        screen.regions.push_back(std::move(region));
    }
}

void add_hull_purchase_click_regions(CpuScreen& screen, const scene::Scene& scene) {
    for (std::size_t i = 0; i < scene.rects.size(); ++i) {
        const scene::RectInfo& r = scene.rects[i];
        if (!r.is_regn) continue;
        const std::int32_t hull = r.info == 193 ? 1 : r.info == 99 ? 2 : r.info == 192 ? 3 : 0;
        if (hull == 0) continue;
        ClickRegion region = record_region(r, i);
        bound(region, r, 4);
        region.action = kSceneHullPurchaseAction;
        region.parameter = hull;
        screen.regions.push_back(std::move(region));
    }
}

namespace {

CpuScreen build_scene_screen(const scene::Scene& scene, const std::vector<pak::Leaf>& shapes,
                             const pal::Palette& palette, const LinkMap& links, PictureBudget& budget) {
    CpuScreen screen;
    build_back_layer(scene, shapes, palette, screen.items, screen.sprites, &budget);
    screen.regions = build_click_regions(scene, links);
    std::vector<AnimatedSprite> sprites = build_animated_sprites(scene, shapes, palette, &budget);
    for (AnimatedSprite& sprite : sprites) screen.sprites.push_back(std::move(sprite));
    return screen;
}

}  // namespace

CpuScreen build_interior_scene(const scene::Scene& scene, const std::vector<pak::Leaf>& shapes,
                               const std::vector<pak::Leaf>& palettes, const LinkMap& links, PictureBudget* budget) {
    PictureBudget own;
    return build_scene_screen(scene, shapes, scene_palette(scene, palettes), links, budget ? *budget : own);
}

ShipSceneCpu build_ship_scene(const scene::Scene& scene, std::span<const std::uint8_t> scene_file,
                              const std::vector<pak::Leaf>& shapes, const std::vector<pak::Leaf>& palettes,
                              const LinkMap& links, std::int32_t launch_target_screen, bool expansion,
                              PictureBudget* budget) {
    PictureBudget own;
    PictureBudget& b = budget ? *budget : own;
    const pal::Palette palette = scene_palette(scene, palettes);
    ShipSceneCpu out;
    out.screen = build_scene_screen(scene, shapes, palette, links, b);
    for (std::size_t i = 0; i < scene.rects.size(); ++i) {
        if (scene.rects[i].info != kLaunchRecordNumber) continue;
        ClickRegion region = record_region(scene.rects[i], i);
        region.action = kSceneLaunchAction;
        region.parameter = launch_target_screen;
        out.screen.regions.push_back(std::move(region));
        break;
    }
    if (scene.ship_offset) {
        const std::vector<shp::Image> frames = scene::decode_ship_frames(scene_file, *scene.ship_offset);
        if (frames.size() == 4) {
            CpuPadShips ships;
            ships.palette = palette;
            bool complete = true;
            for (std::size_t i = 0; i < 4 && complete; ++i) {
                std::optional<render::CpuDrawItem> ship =
                    placed_picture(frames[i], ships.palette, frames[i].left, frames[i].top, b);
                if (ship) ships.ships[i] = std::move(*ship);
                else complete = false;
            }
            ships.pad = pad_key_for_scene(scene.index, expansion);
            if (complete) out.pad_ships = std::move(ships);
        }
    }
    return out;
}

std::string pad_key_for_scene(std::int32_t scene, bool expansion) {
    switch (scene) {
        case 6: return "agricultural";
        case 15: return "mining";
        case 20: return "new_saravell";
        case 24: return "new_veldane";
        case 30: return "elmwyn";
        case 35: return "brask";
        case 38: return "pirate";
        case 44: return "pleasure";
        case 54: return "refinery";
        case 56: return expansion ? "ilvenna" : "derelict";
        default: return {};
    }
}

std::int32_t ship_screen_index_for_base(std::uint8_t base, bool expansion) {
    switch (base) {
        case 31: return 3;
        case 32: return 4;
        case 39: return 5;
        case 41: return 6;
        case 59: return 10;
        default: break;
    }
    switch (savegame::base_type(base, expansion)) {
        case 1: return 8;
        case 2: return 9;
        case 3: return 2;
        case 4: return 1;
        case 5: return 7;
        default: return 3;
    }
}

const scene::Scene* find_scene(const std::vector<scene::Scene>& scenes, std::int32_t number) {
    for (const scene::Scene& s : scenes)
        if (s.index == number) return &s;
    return nullptr;
}

void log_out_of_range_scene_palettes(const std::vector<scene::Scene>& scenes, const std::vector<pak::Leaf>& palettes) {
    for (const scene::Scene& s : scenes) {
        if (!s.palt || *s.palt < palettes.size()) continue;
        log_message(Warning, "scene", "resolve_scene_palette: scene %d PALT %d out of range (%zu palettes) -- falling back to 0",
                    s.index, static_cast<int>(*s.palt), palettes.size());
    }
}

}  // namespace voidhaul::screens
