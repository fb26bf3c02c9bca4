#include "screens/front/startup_loading.h"

#include <filesystem>

#include "game/space_palette.h"
#include "platform/logging/client_log.h"
#include "platform/os/stand_in_journal.h"
#include "screens/front/title_screen.h"

namespace voidhaul::screens {

namespace {

std::vector<std::uint8_t> bytes_of(const std::vector<unsigned char>& archive, const tre::Entry* entry) {
    if (!entry) return {};
    return tre::extract(archive, *entry);
}

}  // namespace

ArchiveFiles extract_archive_files(const ExtractContext& context) {
    ArchiveFiles files;
    files.option_shapes = bytes_of(*context.archive, context.option_shapes);
    files.option_palettes = bytes_of(*context.archive, context.option_palettes);
    files.options = bytes_of(*context.archive, context.options);
    const std::vector<tre::Entry>& entries = *context.entries;
    if (context.destinations.star_systems)
        if (const tre::Entry* sectors = tre::find_entry(entries, "SECTORS.IFF"))
            *context.destinations.star_systems = sectors::iter_systems(tre::extract(*context.archive, *sectors));
    if (context.destinations.quadrants)
        if (const tre::Entry* quadrants = tre::find_entry(entries, "QUADRANT.IFF"))
            *context.destinations.quadrants = quadrant::iter_quadrants(tre::extract(*context.archive, *quadrants));
    if (context.destinations.comm_presentation) context.destinations.comm_presentation->load(entries, *context.archive);
    return files;
}

StartupMods resolve_startup_mods(const std::string& home, const std::string&) {
    StartupMods mods;
    const std::string root = home + "content/mods";
    std::error_code ec;
    for (const auto& kind : std::filesystem::directory_iterator(root, ec)) {
        if (!kind.is_directory(ec)) continue;
        for (const auto& mod : std::filesystem::directory_iterator(kind.path(), ec))
            if (mod.is_directory(ec)) mods.discovered.push_back(mod.path().filename().string());
    }
    // Reading the mods themselves arrives with the mod framework: none is loaded yet.
    log_message(Info, "mods", "load order from %s: %zu of %zu mods loaded", (home + "mods.json").c_str(),
                mods.resolved.size(), mods.discovered.size());
    return mods;
}

WeaponLayerResult load_weapon_layer(const WeaponLayerContext& context) {
    WeaponLayerResult result;
    if (context.stock_guns) result.guns = *context.stock_guns;
    stand_ins::note("screens::load_weapon_layer");
    return result;
}

// The bolt, missile, explosion and debris art, the flight tables and sounds arrive with the
// flight's combat; the star field and the palettes are read now.
pal::Palette load_flight_art_and_tables(const FlightAssetsContext& context) {
    stand_ins::note("screens::load_flight_art_and_tables");
    if (const tre::Entry* stars = tre::find_entry(context.entries, "APPEARNC\\STARS.PAK"))
        context.star_field_file = tre::extract(context.archive, *stars);
    const pal::Palette palette = game::archive_space_palette(context.entries, context.archive).value_or(pal::Palette{});
    context.space_palette = palette;
    return palette;
}
// The launch pads and interiors of the stock scene file; the title, the mission computer, the
// fonts and the rest of the base side arrive with their screens.
void build_base_screens(const ScreenBuildContext& context) {
    stand_ins::note("screens::build_base_screens");
    if (!context.files || !context.stock_scenes) return;
    *context.stock_scenes = build_stock_scene_screens(context.files->options, context.files->option_shapes,
                                                      context.files->option_palettes, context.expansion);
    // The title menu has no fallback: without its picture start-up ends (the error names it).
    const std::vector<pak::Leaf> shapes = pak::walk(context.files->option_shapes);
    const std::vector<pak::Leaf> palettes = pak::walk(context.files->option_palettes);
    if (context.stock_scenes->screens.empty()) context.stock_scenes->screens.resize(1);
    context.stock_scenes->screens[0] =
            build_title_screen(shapes, palettes, context.title_first_screen, context.title_second_screen);
}
void build_widget_regions_and_menu_screens(const ScreenBuildContext&) {
    stand_ins::note("screens::build_widget_regions_and_menu_screens");
}
void build_comm_portrait_screens(const ScreenBuildContext&) { stand_ins::note("screens::build_comm_portrait_screens"); }

}  // namespace voidhaul::screens

namespace voidhaul::screens {

namespace {
const game::JumpRegistry* g_navmap_registry = nullptr;
const game::JumpRegistry* g_mc_registry = nullptr;
const universe::UniverseData* g_mc_universe = nullptr;
}  // namespace

void set_navmap_jump_registry(const game::JumpRegistry* registry) { g_navmap_registry = registry; }
const game::JumpRegistry* navmap_jump_registry() { return g_navmap_registry; }
void set_mission_computer_universe(const game::JumpRegistry* registry, const universe::UniverseData* universe) {
    g_mc_registry = registry;
    g_mc_universe = universe;
}
const universe::UniverseData* mission_computer_universe() { return g_mc_universe; }

}  // namespace voidhaul::screens
