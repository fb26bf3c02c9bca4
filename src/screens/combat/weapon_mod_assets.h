#pragma once

#include "formats/assets/shp.h"
#include "game/mod_records/weapon_defs.h"
#include "mods/media/mod_media.h"
#include "mods/media/mod_palette.h"
#include "mods/mod_folder_map.h"
#include "screens/combat/gun_presentation.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The weapons mods' art turned into game pictures once at start-up: bolt and round frames,
// Weapons MFD icons, the dealer's hardpoint pictures, beam looks and ITTS colours. Builders
// never fail: each problem is one line appended to `warnings`, naming the mod, the file, the
// owner's key and what happens instead.
namespace voidhaul::screens {

using ModPalette = mod_media::Palette;

// A gun picture on a hardpoint of the dealer's ship picture, at its screen position.
struct ModHardpointImage {
    std::int32_t gun_type = 0;
    std::uint8_t hardpoint = 0;
    shp::Image picture;
};

// Entry 2t is gun type t's forward icon, 2t + 1 its turret icon.
struct MfdGunIconTables {
    std::vector<shp::Image> stock;     // stock icons, new guns taking their alias's
    std::vector<shp::Image> mod_art;   // the same with the mods' own icons
};

// The Weapons MFD draws its icons in one colour.
inline constexpr std::uint8_t kMfdIconColour = 16;

std::optional<std::string> weapon_mod_file(const mod_loader::ModFolderMap& folders, std::string_view mod,
                                           std::string_view relative, std::string* reason);

namespace detail {
// Reads one PNG of a mod; on failure the warning "<mod>/<path> (<label>): <reason>; not used".
std::optional<mod_media::RgbaPixels> load_weapon_mod_image(const mod_loader::ModFolderMap& folders,
                                                           const std::string& mod, const std::string& path,
                                                           const std::string& label,
                                                           std::vector<std::string>& warnings);
}  // namespace detail

// All frames or none: one frame that fails drops them all, so the stock art stays.
std::vector<shp::Image> load_mod_bolt_frames(const weapons_mods::WeaponDef& gun, const mod_loader::ModFolderMap& folders,
                                             const ModPalette& palette, std::vector<std::string>& warnings);
std::vector<shp::Image> load_mod_ordnance_frames(const weapons_mods::NewOrdnanceDef& round,
                                                 const mod_loader::ModFolderMap& folders, const ModPalette& palette,
                                                 std::vector<std::string>& warnings);

// The two blinking frames of a mine that brings no art.
std::array<shp::Image, 2> generated_mine_frames(const ModPalette& palette);
// A 7 by 7 plus and diagonal cross in the icon colour.
shp::Image generated_countermeasure_icon();

MfdGunIconTables build_mfd_icon_tables(const std::vector<shp::Image>& stock_icons, const weapons_mods::WeaponMods& mods,
                                       std::size_t gun_type_count, const mod_loader::ModFolderMap& folders,
                                       std::vector<std::string>& warnings);
// Indexed by launcher id - 50.
std::vector<shp::Image> build_mfd_launcher_icons(const std::vector<shp::Image>& stock_icons,
                                                 const weapons_mods::WeaponMods& mods,
                                                 const mod_loader::ModFolderMap& folders,
                                                 std::vector<std::string>& warnings);
// Indexed by decoy id - 127; empty without a new decoy.
std::vector<shp::Image> build_mfd_decoy_icons(const weapons_mods::WeaponMods& mods,
                                              const mod_loader::ModFolderMap& folders,
                                              std::vector<std::string>& warnings);

// One list per stock hull slot; `gun_hardpoints` gives each slot's gun hardpoint ids.
std::array<std::vector<ModHardpointImage>, 4> build_mod_hardpoint_images(
    const weapons_mods::WeaponMods& mods, const mod_loader::ModFolderMap& folders, const ModPalette& palette,
    const std::array<std::vector<std::uint8_t>, 4>& gun_hardpoints, std::vector<std::string>& warnings);

// `sprite_bolt` tells whether a gun type's bolt is drawn as a sprite.
void add_mod_beam_lines(const weapons_mods::WeaponMods& mods, const ModPalette& palette,
                        const std::function<bool(int)>& sprite_bolt, std::map<int, GunPresentationOverride>& overrides,
                        std::vector<std::string>& warnings);
// Appends the mods' ITTS colours to `itts_colours` (one palette index a gun type).
void add_mod_itts_colors(std::vector<std::uint8_t>& itts_colours, const weapons_mods::WeaponMods& mods,
                         const ModPalette& palette, std::map<int, GunPresentationOverride>& overrides);

// The override of a gun type, made with every cue -1 when there is none yet.
GunPresentationOverride& override_of(std::map<int, GunPresentationOverride>& overrides, int gun_type);

}  // namespace voidhaul::screens
