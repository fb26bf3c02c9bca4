#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/archive/tre.h"
#include "formats/assets/pal.h"
#include "formats/tables/guns.h"
#include "formats/tables/quadrant.h"
#include "formats/tables/sectors.h"
#include "game/mod_records/weapon_defs.h"
#include "screens/dialogue/comm_presentation_assets.h"
#include "screens/base/stock_scene_screens.h"

// Start-up loading: what the client takes from the stock archive and the mods at start-up,
// before the GPU uploads. The records are held by the archive phase and released at its end.
namespace voidhaul::screens {

// The three interface files every stock archive has.
inline constexpr const char* kInterfaceFiles[] = {"OPTSHPS.PAK", "OPTPALS.PAK", "OPTIONS.IFF"};

// The tables and art extracted from the archive, and where they go in the application.
struct ArchiveFiles {
    std::vector<std::uint8_t> option_shapes;    // OPTSHPS.PAK
    std::vector<std::uint8_t> option_palettes;  // OPTPALS.PAK
    std::vector<std::uint8_t> options;          // OPTIONS.IFF
};
struct ArchiveDestinations {
    std::vector<sectors::System>* star_systems = nullptr;
    std::vector<quadrant::Quadrant>* quadrants = nullptr;
    CommPresentationAssets* comm_presentation = nullptr;  // loaded with the in-flight faces and voices
};
struct ExtractContext {
    const std::vector<unsigned char>* archive = nullptr;
    const std::vector<tre::Entry>* entries = nullptr;
    const tre::Entry* option_shapes = nullptr;
    const tre::Entry* option_palettes = nullptr;
    const tre::Entry* options = nullptr;
    ArchiveDestinations destinations;
};
// Extracts the interface files and the tables; the star map's SECTORS.IFF and QUADRANT.IFF
// fill the star systems and quadrants (a missing one leaves its list empty). Throws a standard
// exception on bytes it cannot take.
ArchiveFiles extract_archive_files(const ExtractContext& context);

// The mods found under content/mods with the load order of mods.json, resolved.
struct StartupMods {
    std::vector<std::string> discovered;  // folder names, every kind
    std::vector<std::string> resolved;    // in load order
    std::vector<std::string> texts;       // texts the resolution gathered
};
StartupMods resolve_startup_mods(const std::string& home, const std::string& build_label);

struct WeaponLayerContext {
    std::string weapons_mod_dir;
    const StartupMods* mods = nullptr;
    const std::vector<guns::GunType>* stock_guns = nullptr;
    const guns::WeaponsCatalog* stock_weapons = nullptr;
    bool report = false;
    const std::vector<std::string>* session_entries = nullptr;  // the session's, when it has a set
};
struct WeaponLayerResult {
    weapons_mods::WeaponMods weapon_mods;
    std::vector<guns::GunType> guns;  // the gun list the layer selected
    std::vector<guns::MissileType> missiles;
    std::vector<guns::LauncherType> launchers;
};
WeaponLayerResult load_weapon_layer(const WeaponLayerContext& context);

// The CPU side of the screens: flight art and tables, base screens, interior stock art, the
// widget regions and menu screens, and the comm-portrait screens. They arrive with their
// screens; each may throw a standard exception.
struct ScreenBuildContext {
    const std::vector<unsigned char>* archive = nullptr;
    const std::vector<tre::Entry>* entries = nullptr;
    // The base screens: the interface files in, the pad and interior screens out (kept until
    // the uploads).
    const ArchiveFiles* files = nullptr;
    StockSceneScreens* stock_scenes = nullptr;
    bool expansion = false;
    // The title menu's New Game value (the launch pad of the start base) and the screen of its
    // third button; -1 where there is none.
    std::int32_t title_first_screen = -1;
    std::int32_t title_second_screen = -1;
};
// What the flight screen, the space scene and the cockpits take from the archive: the star
// field's pictures and the space palette, kept until the uploads.
struct FlightAssetsContext {
    const std::vector<unsigned char>& archive;
    const std::vector<tre::Entry>& entries;
    std::vector<std::uint8_t>& star_field_file;  // APPEARNC\STARS.PAK, untouched when missing
    pal::Palette& space_palette;                 // receives a copy of the result
};
// Returns the cockpit HUD palette: SPACE.PAL, all black when the archive lacks it.
pal::Palette load_flight_art_and_tables(const FlightAssetsContext& context);
void build_base_screens(const ScreenBuildContext& context);
void build_widget_regions_and_menu_screens(const ScreenBuildContext& context);
void build_comm_portrait_screens(const ScreenBuildContext& context);

}  // namespace voidhaul::screens

namespace voidhaul::game {
class JumpRegistry;
}
namespace voidhaul::universe {
struct UniverseData;
}

namespace voidhaul::screens {

// The jump registry the navigation map reads, and the registry and universe of the mission
// computer's status page; set once at start-up, null before.
void set_navmap_jump_registry(const game::JumpRegistry* registry);
const game::JumpRegistry* navmap_jump_registry();
void set_mission_computer_universe(const game::JumpRegistry* registry, const universe::UniverseData* universe);
const universe::UniverseData* mission_computer_universe();

}  // namespace voidhaul::screens
