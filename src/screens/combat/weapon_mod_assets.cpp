#include "screens/combat/weapon_mod_assets.h"

#include "game/fitting/hull_profile.h"

#include <algorithm>

namespace voidhaul::screens {

namespace {

using mod_media::RgbaPixels;
using weapons_mods::WeaponDef;

constexpr ModPalette kBlack{};

void warn_if_large(const RgbaPixels& pixels, const std::string& mod, const std::string& path,
                   std::vector<std::string>& warnings) {
    if (pixels.width <= 64 && pixels.height <= 64) return;
    warnings.push_back(mod + "/" + path + ": " + std::to_string(pixels.width) + "x" + std::to_string(pixels.height) +
                       " is larger than 64x64");
}

// An icon of the Weapons MFD: one colour, centred; nothing when the file does not load.
std::optional<shp::Image> load_icon(const mod_loader::ModFolderMap& folders, const std::string& mod,
                                    const std::string& path, const std::string& key,
                                    std::vector<std::string>& warnings) {
    const auto pixels = detail::load_weapon_mod_image(folders, mod, path, key + " Weapons MFD icon", warnings);
    if (!pixels) return std::nullopt;
    warn_if_large(*pixels, mod, path, warnings);
    return mod_media::to_indexed_centred(*pixels, kBlack, kMfdIconColour);
}

std::vector<shp::Image> load_frames(const std::vector<std::string>& paths, const std::string& mod,
                                    const std::string& label, const mod_loader::ModFolderMap& folders,
                                    const ModPalette& palette, std::vector<std::string>& warnings) {
    std::vector<shp::Image> frames;
    for (const std::string& path : paths) {
        const auto pixels = detail::load_weapon_mod_image(folders, mod, path, label, warnings);
        if (!pixels) return {};
        warn_if_large(*pixels, mod, path, warnings);
        frames.push_back(mod_media::to_indexed_centred(*pixels, palette, std::nullopt));
    }
    return frames;
}

std::uint8_t nearest_of_rgb(std::uint32_t rgb, const ModPalette& palette) {
    return mod_media::nearest_palette_index(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                            static_cast<std::uint8_t>(rgb), palette);
}

// Overrides under their stock type, then new guns with a runtime type under it.
template <typename Visit>
void each_gun_by_type(const weapons_mods::WeaponMods& mods, Visit visit) {
    for (const WeaponDef& gun : mods.guns) visit(gun, gun.stock_type);
    for (const WeaponDef& gun : mods.new_guns) {
        if (gun.type_id >= 0) visit(gun, gun.type_id);
    }
}

void grow_to_hold(std::vector<shp::Image>& table, std::size_t index) {
    if (table.size() <= index) table.resize(index + 1);
}

shp::Image pixel_picture(const std::vector<shp::Pixel>& pixels, std::int16_t right, std::int16_t bottom) {
    shp::Image image;
    image.right = right;
    image.bottom = bottom;
    image.pixels = pixels;
    return image;
}

}  // namespace

std::optional<std::string> weapon_mod_file(const mod_loader::ModFolderMap& folders, std::string_view mod,
                                           std::string_view relative, std::string* reason) {
    return folders.file(mod, relative, reason);
}

std::optional<RgbaPixels> detail::load_weapon_mod_image(const mod_loader::ModFolderMap& folders,
                                                        const std::string& mod, const std::string& path,
                                                        const std::string& label,
                                                        std::vector<std::string>& warnings) {
    std::string reason;
    std::optional<RgbaPixels> pixels;
    if (const std::optional<std::string> file = weapon_mod_file(folders, mod, path, &reason)) {
        pixels = mod_media::load_png_file(*file, &reason);
    }
    if (!pixels) warnings.push_back(mod + "/" + path + " (" + label + "): " + reason + "; not used");
    return pixels;
}

std::vector<shp::Image> load_mod_bolt_frames(const WeaponDef& gun, const mod_loader::ModFolderMap& folders,
                                             const ModPalette& palette, std::vector<std::string>& warnings) {
    return load_frames(gun.art.projectile_frames, gun.art_mod, gun.key + " bolt", folders, palette, warnings);
}

std::vector<shp::Image> load_mod_ordnance_frames(const weapons_mods::NewOrdnanceDef& round,
                                                 const mod_loader::ModFolderMap& folders, const ModPalette& palette,
                                                 std::vector<std::string>& warnings) {
    return load_frames(round.art.projectile_frames, round.art_mod, round.key + " round", folders, palette, warnings);
}

std::array<shp::Image, 2> generated_mine_frames(const ModPalette& palette) {
    std::array<shp::Image, 2> frames;
    const std::array<std::array<std::uint8_t, 3>, 2> centres{{{255, 40, 40}, {90, 20, 20}}};
    for (std::size_t f = 0; f < frames.size(); ++f) {
        RgbaPixels pixels;
        pixels.width = 9;
        pixels.height = 9;
        pixels.rgba.assign(9 * 9 * 4, 0);
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -4; dx <= 4; ++dx) {
                const int d = dx * dx + dy * dy;
                int grey = -1;
                if (d <= 5) grey = d <= 1 ? 150 : 110;
                else if ((dx == 0 || dy == 0) && d <= 16) grey = 170;
                if (grey < 0) continue;
                std::uint8_t* p = &pixels.rgba[static_cast<std::size_t>(((dy + 4) * 9 + dx + 4) * 4)];
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>(grey);
                p[3] = 255;
            }
        }
        std::uint8_t* centre = &pixels.rgba[(4 * 9 + 4) * 4];
        std::copy(centres[f].begin(), centres[f].end(), centre);
        centre[3] = 255;
        frames[f] = mod_media::to_indexed_centred(pixels, palette, std::nullopt);
    }
    return frames;
}

shp::Image generated_countermeasure_icon() {
    std::vector<shp::Pixel> pixels;
    const auto put = [&](int x, int y) {
        pixels.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), kMfdIconColour});
    };
    put(0, 0);
    for (int r = 1; r <= 3; ++r) {
        put(r, 0);
        put(-r, 0);
        put(0, r);
        put(0, -r);
    }
    for (int r = 1; r <= 2; ++r) {
        put(r, r);
        put(-r, r);
        put(r, -r);
        put(-r, -r);
    }
    return pixel_picture(pixels, 3, 3);
}

MfdGunIconTables build_mfd_icon_tables(const std::vector<shp::Image>& stock_icons, const weapons_mods::WeaponMods& mods,
                                       std::size_t gun_type_count, const mod_loader::ModFolderMap& folders,
                                       std::vector<std::string>& warnings) {
    MfdGunIconTables tables;
    tables.stock = stock_icons;
    if (tables.stock.size() < gun_type_count * 2) tables.stock.resize(gun_type_count * 2);
    const auto inside = [](std::int64_t type, std::size_t size) {
        return type >= 0 && static_cast<std::uint64_t>(2 * type + 1) < size;
    };
    for (const WeaponDef& gun : mods.new_guns) {
        if (!inside(gun.type_id, tables.stock.size()) || !inside(gun.base_index, stock_icons.size())) continue;
        const auto b = static_cast<std::size_t>(gun.type_id) * 2;
        const auto c = static_cast<std::size_t>(gun.base_index) * 2;
        tables.stock[b] = stock_icons[c];
        tables.stock[b + 1] = stock_icons[c + 1];
    }
    tables.mod_art = tables.stock;
    each_gun_by_type(mods, [&](const WeaponDef& gun, int type) {
        if (gun.art.mfd_forward.empty() && gun.art.mfd_turret.empty()) return;
        if (!inside(type, tables.mod_art.size())) return;
        const auto t = static_cast<std::size_t>(type) * 2;
        std::optional<shp::Image> forward;
        std::optional<shp::Image> turret;
        if (!gun.art.mfd_forward.empty()) forward = load_icon(folders, gun.art_mod, gun.art.mfd_forward, gun.key, warnings);
        if (!gun.art.mfd_turret.empty()) turret = load_icon(folders, gun.art_mod, gun.art.mfd_turret, gun.key, warnings);
        if (forward) {
            tables.mod_art[t] = *forward;
            if (!turret) tables.mod_art[t + 1] = *forward;
        }
        if (turret) tables.mod_art[t + 1] = std::move(*turret);
    });
    return tables;
}

std::vector<shp::Image> build_mfd_launcher_icons(const std::vector<shp::Image>& stock_icons,
                                                 const weapons_mods::WeaponMods& mods,
                                                 const mod_loader::ModFolderMap& folders,
                                                 std::vector<std::string>& warnings) {
    std::vector<shp::Image> icons = stock_icons;
    for (const weapons_mods::NewLauncherDef& launcher : mods.new_launchers) {
        if (launcher.runtime_id < 50) continue;  // negative: no id; below 50: outside the table
        const auto n = static_cast<std::size_t>(launcher.runtime_id - 50);
        grow_to_hold(icons, n);
        const std::size_t alias = static_cast<std::size_t>(launcher.alias) - 50;
        if (launcher.dispenser) {
            icons[n] = generated_countermeasure_icon();
        } else if (launcher.alias >= 50 && alias < stock_icons.size()) {
            icons[n] = stock_icons[alias];
        }
        if (launcher.art_mfd.empty()) continue;
        if (auto icon = load_icon(folders, launcher.art_mod, launcher.art_mfd, launcher.key, warnings)) {
            icons[n] = std::move(*icon);
        }
    }
    return icons;
}

std::vector<shp::Image> build_mfd_decoy_icons(const weapons_mods::WeaponMods& mods,
                                              const mod_loader::ModFolderMap& folders,
                                              std::vector<std::string>& warnings) {
    const auto is_decoy = [](const weapons_mods::NewOrdnanceDef& r) {
        return r.ordnance.kind == 2 && r.runtime_id >= 0;
    };
    if (std::none_of(mods.new_ordnance.begin(), mods.new_ordnance.end(), is_decoy)) return {};
    std::vector<shp::Image> icons{generated_countermeasure_icon()};
    for (const weapons_mods::NewOrdnanceDef& round : mods.new_ordnance) {
        if (!is_decoy(round) || round.runtime_id < 127) continue;
        const auto n = static_cast<std::size_t>(round.runtime_id - 127);
        grow_to_hold(icons, n);
        std::string path = round.art.mfd;
        std::string mod = round.art_mod;
        if (path.empty()) {
            const weapons_mods::NewLauncherDef* chosen = nullptr;
            for (const weapons_mods::NewLauncherDef& l : mods.new_launchers) {
                if (!l.dispenser || l.family != round.family || l.art_mfd.empty()) continue;
                if (!chosen || l.key < chosen->key) chosen = &l;
            }
            if (chosen) {
                path = chosen->art_mfd;
                mod = chosen->art_mod;
            }
        }
        if (path.empty()) continue;
        if (auto icon = load_icon(folders, mod, path, round.key, warnings)) icons[n] = std::move(*icon);
    }
    return icons;
}

std::array<std::vector<ModHardpointImage>, 4> build_mod_hardpoint_images(
    const weapons_mods::WeaponMods& mods, const mod_loader::ModFolderMap& folders, const ModPalette& palette,
    const std::array<std::vector<std::uint8_t>, 4>& gun_hardpoints, std::vector<std::string>& warnings) {
    std::array<std::vector<ModHardpointImage>, 4> out;
    each_gun_by_type(mods, [&](const WeaponDef& gun, int type) {
        for (const weapons_mods::HardpointArt& art : gun.art.hardpoints) {
            const game::HullProfile* hull = game::hull_profile_by_key(art.hull);
            if (!hull || hull->stock_slot >= out.size()) continue;
            const std::size_t slot = hull->stock_slot;
            const auto& ids = gun_hardpoints[slot];
            if (art.hardpoint < 0 || art.hardpoint > 255 ||
                std::find(ids.begin(), ids.end(), static_cast<std::uint8_t>(art.hardpoint)) == ids.end()) {
                warnings.push_back(gun.key + ": the " + art.hull + " has no gun hardpoint " +
                                   std::to_string(art.hardpoint) + "; that image is not used");
                continue;
            }
            const auto pixels =
                detail::load_weapon_mod_image(folders, gun.art_mod, art.image, gun.key + " hardpoint art", warnings);
            if (!pixels) continue;
            if (std::int64_t{pixels->width} + art.x > 320 || std::int64_t{pixels->height} + art.y > 200) {
                warnings.push_back(gun.art_mod + "/" + art.image + ": at (" + std::to_string(art.x) + ", " +
                                   std::to_string(art.y) + ") it leaves the 320x200 screen; not used");
                continue;
            }
            warn_if_large(*pixels, gun.art_mod, art.image, warnings);
            out[slot].push_back({type, static_cast<std::uint8_t>(art.hardpoint),
                                 mod_media::to_indexed(*pixels, palette, art.x, art.y, std::nullopt)});
        }
    });
    return out;
}

GunPresentationOverride& override_of(std::map<int, GunPresentationOverride>& overrides, int gun_type) {
    GunPresentationOverride& entry = overrides[gun_type];
    entry.gun = gun_type;
    return entry;
}

void add_mod_beam_lines(const weapons_mods::WeaponMods& mods, const ModPalette& palette,
                        const std::function<bool(int)>& sprite_bolt, std::map<int, GunPresentationOverride>& overrides,
                        std::vector<std::string>& warnings) {
    each_gun_by_type(mods, [&](const WeaponDef& gun, int type) {
        const weapons_mods::WeaponArt& art = gun.art;
        if (!art.beam_color && !art.beam_width && !art.beam_length) return;
        const bool hitscan = gun.fire_mode == 2;
        if (!hitscan && sprite_bolt && sprite_bolt(type)) {
            for (const auto& [given, field] : {std::pair{art.beam_color.has_value(), "beam_color"},
                                              std::pair{art.beam_width.has_value(), "beam_width"},
                                              std::pair{art.beam_length.has_value(), "beam_length"}}) {
                if (given) warnings.push_back(gun.key + ": art." + field + " has no effect on a sprite bolt");
            }
            return;
        }
        GunPresentationOverride& entry = override_of(overrides, type);
        if (art.beam_color) entry.beam_colour = nearest_of_rgb(*art.beam_color, palette);
        if (art.beam_width) entry.beam_width_scale = static_cast<float>(*art.beam_width);
        if (art.beam_length && !hitscan) entry.beam_length = static_cast<float>(*art.beam_length);
    });
}

void add_mod_itts_colors(std::vector<std::uint8_t>& itts_colours, const weapons_mods::WeaponMods& mods,
                         const ModPalette& palette, std::map<int, GunPresentationOverride>& overrides) {
    const std::size_t stock_count = itts_colours.size();
    each_gun_by_type(mods, [&](const WeaponDef& gun, int type) {
        if (gun.art.itts_color) {
            GunPresentationOverride& entry = override_of(overrides, type);
            entry.itts_slot = static_cast<int>(itts_colours.size());
            itts_colours.push_back(nearest_of_rgb(*gun.art.itts_color, palette));
        } else if (gun.stock_type == -1) {
            GunPresentationOverride& entry = override_of(overrides, type);
            if (gun.base_index >= 0 && static_cast<std::size_t>(gun.base_index) < stock_count) {
                entry.itts_slot = gun.base_index;
            }
        }
    });
}

}  // namespace voidhaul::screens
