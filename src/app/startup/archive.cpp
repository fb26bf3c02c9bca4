#include <exception>
#include <stdexcept>
#include <variant>

#include "app/client_app.h"
#include "formats/tables/energy.h"
#include "game/fitting/player_hull_flight.h"
#include "formats/assets/skeleton.h"
#include "formats/texts/archive_text.h"
#include "formats/texts/i18n.h"
#include "formats/texts/text_codec.h"
#include "game/fleet/pilot_callsigns.h"
#include "game/universe/flight_universe.h"
#include "game/fitting/vf_equipment.h"
#include "input/game_settings.h"
#include "launcher/build_id.h"
#include "mods/home_mod_folders.h"
#include "platform/locations/home_folders.h"
#include "platform/logging/client_log.h"
#include "platform/logging/startup_report.h"
#include "platform/sdl/window.h"
#include "render/common.h"
#include "screens/base/interior_scenes.h"
#include "screens/mod_layers_in_effect.h"
#include "screens/front/startup_loading.h"

using namespace voidhaul;

bool g_bAllEquipmentAvailable = false;
bool g_bAllEquipmentLocked = false;

namespace {

// One number a glyph, its set pixels: what the character-set probe compares.
std::vector<std::uint64_t> glyph_profile(const screens::Font& font) {
    std::vector<std::uint64_t> profile;
    profile.reserve(font.size());
    for (const shp::Image& glyph : font) profile.push_back(glyph.pixels.size());
    return profile;
}

}  // namespace

std::optional<int> ClientApp::startup_archive_and_tables() {
    home_folders::ensure_content_override_folder(home_folder);
    content_root.bind(home_folder + "content/" + (g_iGameMode ? "vf" : "tess"));
    tre::set_content_root(*content_root);

    home_folders::ensure_i18n_folder(home_folder);
    i18n_languages = i18n::language_choices(home_folder + "content/i18n", platform::registered_data_languages());
    i18n::load_language(home_folder + "content/i18n/voidhauler_" + g_szLanguage + ".i18n", g_szLanguage);

    home_folders::ensure_wingmen_folder(home_folder);
    home_folders::ensure_mods_folder(home_folder);
    home_folders::ensure_universe_mods_folder(home_folder);
    home_folders::ensure_weapon_mods_folder(home_folder);
    home_folders::ensure_item_mods_folder(home_folder);
    home_folders::ensure_mission_mods_folder(home_folder);
    home_folders::ensure_ship_mods_folder(home_folder);
    home_folders::ensure_interior_mods_folder(home_folder);
    home_folders::ensure_npc_mods_folder(home_folder);
    home_folders::ensure_init_mods_folder(home_folder);

    std::string callsign_error;
    if (!game::load_pilot_callsigns(home_folder + "content/wingmen/callsigns.json", callsign_error))
        screens::log_message(screens::Warning, "game", "content/wingmen/callsigns.json not used (%s), built-in callsigns instead",
                             callsign_error.c_str());

    try {
        const std::vector<std::uint8_t> bytes = screens::read_whole_file(archive_file);
        archive_bytes.assign(bytes.begin(), bytes.end());
        archive_entries = tre::read_entries(archive_bytes);

        std::vector<std::vector<std::uint64_t>> profiles;
        own_font = screens::load_font(archive_bytes, archive_entries, "OPTFONT.SHP");
        profiles.push_back(glyph_profile(own_font));
        if (tre::find_entry(archive_entries, "TESSFNT.SHP"))
            profiles.push_back(glyph_profile(screens::load_font(archive_bytes, archive_entries, "TESSFNT.SHP")));
        const text_codec::CharsetResolution charset = text_codec::resolve_charset(g_szFontCharset, profiles);
        text_codec::set_active_charset(charset.index);
        if (!charset.name_valid)
            screens::log_message(screens::Warning, "fonts", "FontCharset=%s: no such charset (auto, %s); the fonts are probed",
                                 g_szFontCharset, text_codec::charset_names().c_str());
        screens::log_message(screens::Info, "fonts", "font charset: %s (%s; the fonts look %s)",
                             text_codec::charset(charset.index).name.c_str(),
                             charset.from_probe ? "probed" : "FontCharset setting",
                             text_codec::charset(charset.probed).name.c_str());

        std::vector<std::string> text_warnings;
        const archive_text::ArchiveText texts = archive_text::read_archive(
            [this](const std::string& name) -> std::optional<std::vector<std::uint8_t>> {
                const tre::Entry* entry = tre::find_entry(archive_entries, name);
                if (!entry) return std::nullopt;
                return tre::extract(archive_bytes, *entry);
            },
            text_warnings);
        for (const std::string& warning : text_warnings)
            screens::log_message(screens::Warning, "data", "%s", warning.c_str());
        const std::size_t translated = archive_text::install(texts, g_iGameMode != 0);
        if (translated > 0)
            screens::log_message(screens::Info, "data",
                                 "%zu texts and names of the archive differ from the stock English ones (a translated "
                                 "edition); the screens show the archive's",
                                 translated);
        perf_checkpoint("TRE file read + directory parsed", "Reading game archive");

        tre::create_content_skeleton(*content_root, archive_entries);

        const tre::Entry* interface[3] = {};
        for (int i = 0; i < 3; ++i) interface[i] = tre::find_entry(archive_entries, screens::kInterfaceFiles[i]);
        if (!interface[0] || !interface[1] || !interface[2]) {
            const std::string error = "OPTSHPS.PAK, OPTPALS.PAK or OPTIONS.IFF not found in " + archive_file;
            platform::sdl::set_error(error.c_str());
            client_log::report_startup_failure("the game archive lacks the interface files",
                                               "The archive may be damaged or not a Tessarine one.",
                                               platform::sdl::window_sdl_handle(window), false);
            return 1;
        }

        screens::ExtractContext extract;
        extract.archive = &archive_bytes;
        extract.entries = &archive_entries;
        extract.option_shapes = interface[0];
        extract.option_palettes = interface[1];
        extract.options = interface[2];
        extract.destinations.star_systems = &star_systems;
        extract.destinations.quadrants = &quadrants;
        extract.destinations.comm_presentation = &comm_presentation;
        screens::ArchiveFiles archive_files = screens::extract_archive_files(extract);
        perf_checkpoint("archive files extracted, comms decoded", "Reading game data");

        std::optional<game::vf_equipment::VfEquipmentFiles> vf_files;
        const platform::FileMatch& vf_archive = (*game_data)[platform::DataFile::kExpansionArchive];
        if (g_iGameMode == 0 && vf_archive.entry >= 0) {
            auto read = game::vf_equipment::read_vf_equipment_files(vf_archive.path);
            if (auto* files = std::get_if<game::vf_equipment::VfEquipmentFiles>(&read)) {
                vf_files = std::move(*files);
                g_bAllEquipmentAvailable = true;
                screens::log_message(screens::Info, "engine", "All Equipment: Vowfire's equipment read from %s",
                                     vf_archive.path.c_str());
            } else {
                screens::log_message(screens::Warning, "engine", "All Equipment unavailable: %s",
                                     std::get<std::string>(read).c_str());
            }
        }

        if (const tre::Entry* entry = tre::find_entry(archive_entries, "TYPES\\GUNS.IFF"))
            guns = guns::parse_guns_catalog(tre::extract(archive_bytes, *entry));
        stock_guns = guns;
        if (const tre::Entry* entry = tre::find_entry(archive_entries, "TYPES\\WEAPONS.IFF")) {
            stock_weapons = guns::parse_weapons_catalog(tre::extract(archive_bytes, *entry));
            if (const tre::Entry* skeleton_entry = tre::find_entry(archive_entries, "SKELETON.IFF")) {
                skeletons = skeleton::parse_skeletons(tre::extract(archive_bytes, *skeleton_entry));
                guns::fill_ordnance_flight_models(stock_weapons.missiles, [this](const std::string& name, float& a,
                                                                                 float& b) {
                    return skeleton::flight_model_for_appearance(archive_entries, archive_bytes, skeletons, name, a, b);
                });
            }
            missiles = stock_weapons.missiles;
            launchers = stock_weapons.launchers;
        }
        // The energy generators and the player hulls' flight table, which a launch needs.
        if (const tre::Entry* entry = tre::find_entry(archive_entries, "TYPES\\ENERGY.IFF"))
            generators = energy::parse_generator_components(tre::extract(archive_bytes, *entry));
        std::string flight_note;
        if (!game::load_player_hull_flight_table(archive_entries, archive_bytes, skeletons, player_hull_flight,
                                                 flight_note))
            screens::log_message(screens::Warning, "flight", "player hull flight table: %s", flight_note.c_str());

        const screens::StartupMods mods = screens::resolve_startup_mods(home_folder, voidhaul_build_label());
        startup_mod_texts = mods.texts;

        g_bAllEquipmentLocked = !connect_address.empty();
        std::optional<guns::GunType> fusion;
        if (vf_files) fusion = game::vf_equipment::fusion_cannon_record(*vf_files);
        bool fusion_placed = false;
        if (fusion && (connect_address.empty() || screens::all_equipment_in_effect_now())) {
            game::vf_equipment::place_fusion_cannon(stock_guns, *fusion);
            fusion_placed = true;
        }
        screens::WeaponLayerContext weapon_context;
        weapon_context.weapons_mod_dir = weapons_mod_dir;
        weapon_context.mods = &mods;
        weapon_context.stock_guns = &stock_guns;
        weapon_context.stock_weapons = &stock_weapons;
        weapon_context.report = weapons_report;
        screens::WeaponLayerResult layer = screens::load_weapon_layer(weapon_context);
        weapon_mods = std::move(layer.weapon_mods);
        guns = std::move(layer.guns);
        if (!layer.missiles.empty() || !layer.launchers.empty()) {
            missiles = std::move(layer.missiles);
            launchers = std::move(layer.launchers);
        }
        if (fusion && !fusion_placed) {
            if (!stock_guns.empty()) game::vf_equipment::place_fusion_cannon(stock_guns, *fusion);
            if (!guns.empty()) game::vf_equipment::place_fusion_cannon(guns, *fusion);
        }
        // The rounds' art records, one a gun of the catalogue in effect; their pictures arrive
        // with the flight art.
        projectile_art = {};
        for (std::size_t i = 0; i < guns.size(); ++i) {
            sim::ProjectileArtEntry entry;
            entry.name = guns[i].appearance_name;
            projectile_art.entries.push_back(entry);
            projectile_art.gun_art.push_back(static_cast<std::int32_t>(i));
        }
        perf_checkpoint("gun catalogs + weapon mods loaded", "Loading weapon mods");

        screens::ScreenBuildContext screens_context{&archive_bytes, &archive_entries};
        screens_context.files = &archive_files;
        screens_context.stock_scenes = &stock_scene_screens;
        screens_context.expansion = g_iGameMode != 0;
        screens_context.title_first_screen = screens::ship_screen_index_for_base(session.base, g_iGameMode != 0);
        screens_context.title_second_screen = options_screen;
        space_palette = screens::load_flight_art_and_tables({archive_bytes, archive_entries, star_field_file, space_palette});
        screens::build_base_screens(screens_context);
        perf_checkpoint("interior scenes built (CPU)", "Loading interior scenes");
        screens::build_widget_regions_and_menu_screens(screens_context);
        load_cockpit_slots();
        perf_checkpoint("ships/radar/cockpit/guild-board/misc scenes built (CPU)", "Loading ships and stations");
        screens::build_comm_portrait_screens(screens_context);
        perf_checkpoint("comm-portrait preview screens built (CPU)", "Loading character portraits");
    } catch (const std::exception& e) {
        platform::sdl::set_error(e.what());
        screens::log_message(screens::Warning, "engine", "%s: %s", archive_file.c_str(), e.what());
        client_log::report_startup_failure("the game's screens could not be loaded", e.what(),
                                           platform::sdl::window_sdl_handle(window), false);
        return 1;
    }

    universe_built.bind(true);
    universe_in_effect = universe::load_universe(quadrants, star_systems);
    game::register_real_system_keys(jump_registry, universe_in_effect);
    jump_registry.set_extensions_in_effect([] { return screens::open_universe_in_effect_now(); });
    screens::set_navmap_jump_registry(&jump_registry);
    screens::set_mission_computer_universe(&jump_registry, &universe_in_effect);
    // Which system each base stands in, for launches and landings (the first record wins).
    for (std::size_t system = 0; system < star_systems.size() && system < 256; ++system)
        for (const sectors::BaseRecord& base : star_systems[system].bases)
            base_to_system.emplace(base.code, static_cast<std::uint8_t>(system));
    screens::log_message(screens::Info, "engine", "archive %s: %zu entries, %zu systems", archive_file.c_str(),
                         archive_entries.size(), star_systems.size());
    perf_checkpoint("universe + jump registry built", "Building the universe");
    return std::nullopt;
}
