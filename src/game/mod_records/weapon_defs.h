#pragma once

#include "formats/tables/guns.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The weapons mods in effect: gun, round and launcher definitions as the readers of the mods'
// art, sounds, registries and dealer rows see them. Paths are relative to the folder of the
// mod named beside them; empty for none.
namespace voidhaul::weapons_mods {

struct Price {
    std::optional<std::int64_t> buy;
    std::optional<std::int64_t> sell;
    std::optional<std::int64_t> repair;

    bool operator==(const Price&) const = default;
};

using Names = std::vector<std::pair<std::string, std::string>>;  // (language, text)

// One gun picture on a hardpoint of the dealer's ship picture, top-left at (x, y).
struct HardpointArt {
    std::string hull;  // "dozeva", "zaziz", "dazivazaz", "zadave"
    std::int32_t hardpoint = 0;
    std::string image;
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const HardpointArt&) const = default;
};

struct WeaponArt {
    std::vector<std::string> projectile_frames;
    std::string mfd_forward;
    std::string mfd_turret;
    std::string shop;
    std::string shop_broken;
    std::optional<std::uint32_t> itts_color;  // 0xRRGGBB
    std::optional<std::uint32_t> beam_color;  // 0xRRGGBB
    std::optional<double> beam_width;
    std::optional<double> beam_length;
    std::vector<HardpointArt> hardpoints;

    bool operator==(const WeaponArt&) const = default;
};

struct WeaponSound {
    std::string fire;
    std::string fire_far;
    std::string charge_loop;
    std::string charged;
    std::string beam_loop;
    std::string overheat;
    std::string empty;
    std::string detonate;

    bool operator==(const WeaponSound&) const = default;
};

struct GunAmmo {
    std::int32_t rounds = 0;  // rounds a mount carries; 0 needs none
    std::optional<std::int32_t> pack;
    std::optional<std::int64_t> pack_price;
    Names names;

    bool operator==(const GunAmmo&) const = default;
};

struct GunHeat {
    double capacity = 0.0;  // above 0 when the gun can overheat

    bool operator==(const GunHeat&) const = default;
};

struct WeaponDef {
    std::string key;  // a stock key, or "<mod>/<key>" of a new gun
    std::int32_t base_index = 0;  // catalogue index of the stock gun it stands in for
    std::int32_t type_id = -1;    // runtime gun type of a new gun; -1 for none
    Names names;
    Price price;  // a new gun's own price parts
    std::int32_t stock_type = -1;  // the stock gun an override changes; -1 for a new gun
    std::int32_t fire_mode = 0;    // 0 single shot, 1 charge, 2 hitscan
    bool warhead = false;
    bool wear_exempt = false;
    bool sellable = true;
    std::vector<std::string> hulls;
    std::optional<GunAmmo> ammo;
    std::optional<GunHeat> heat;
    WeaponArt art;
    std::string art_mod;
    WeaponSound sound;
    std::string sound_mod;

    bool operator==(const WeaponDef&) const = default;
};

// For a phase-decoding torpedo the three lock slots hold decode_loop, decoded, decode_lost.
struct OrdnanceSound {
    std::string acquiring;
    std::string locked;
    std::string lock_lost;
    std::string detonate;
    std::string launch;

    bool operator==(const OrdnanceSound&) const = default;
};

// A stock round or launcher override, and the round part of a new round.
struct OrdnanceDef {
    std::string key;
    bool launcher = false;
    std::int32_t id = -1;
    std::int32_t kind = 0;  // 0 missile, 1 torpedo, 2 decoy, 3 mine
    bool phase_decode = false;
    bool acquire = false;
    bool warhead = false;
    std::string short_name;
    OrdnanceSound sound;
    std::string sound_mod;

    bool operator==(const OrdnanceDef&) const = default;
};

struct OrdnanceArt {
    std::vector<std::string> projectile_frames;
    std::string shop;
    std::string mfd;

    bool operator==(const OrdnanceArt&) const = default;
};

struct NewOrdnanceDef {
    std::string key;
    std::string like;  // the stock round it is like: "torpedo", "dumbfire", ...
    std::string family;
    std::int32_t runtime_id = -1;
    Names names;
    Price price;
    std::optional<std::vector<std::string>> hulls;
    OrdnanceDef ordnance;
    OrdnanceArt art;
    std::string art_mod;

    bool operator==(const NewOrdnanceDef&) const = default;
};

struct NewLauncherDef {
    std::string key;
    std::uint8_t alias = 50;  // the stock launcher it stands in for: 50 or 51
    std::string family;
    std::int32_t runtime_id = -1;
    Names names;
    Price price;
    std::optional<std::vector<std::string>> hulls;
    std::int64_t wear_limit = 0;
    std::optional<std::int32_t> rounds;
    std::optional<std::vector<std::int32_t>> hardpoints;
    Names empty_text;
    bool dispenser = false;
    bool internal = false;  // a dispenser with no launcher position
    std::int32_t max_live = 6;
    std::string art_shop;
    std::string art_shop_broken;
    std::string art_mfd;
    std::string art_mod;

    bool operator==(const NewLauncherDef&) const = default;
};

struct WeaponMods {
    std::vector<WeaponDef> guns;      // the stock guns, in catalogue order
    std::vector<WeaponDef> new_guns;  // guns the mods add
    std::int32_t fusion_type = 8;     // the gun type catalogue entry 11 stands for
    std::vector<OrdnanceDef> ordnance;  // stock round and launcher overrides
    std::vector<NewOrdnanceDef> new_ordnance;
    std::vector<NewLauncherDef> new_launchers;
    std::vector<guns::LauncherType> launcher_types;  // the stock launcher types
};

// The text of the language (empty languages passed over), else of the first entry without a
// language, else of "en", else of the first entry; empty for no entries.
std::string display_name(const Names& names, std::string_view language);
std::string display_name(const WeaponDef& gun, std::string_view language);

// The text with every byte the game font cannot draw (control bytes) replaced by '?'.
std::string font_safe_text(std::string_view text);

// The stock gun type a type stands for at the dealer and in the stock save: 11 becomes the
// mods' substitute for it, and the result is clamped to 0-255.
std::int32_t alias_stock_type(const WeaponMods& mods, std::int32_t type);

// The gun's heat settings (capacity 0 without a heat block) and ammunition (0 rounds without
// an ammo block).
GunHeat gun_heat_of(const WeaponDef& gun);
GunAmmo gun_ammo_of(const WeaponDef& gun);

}  // namespace voidhaul::weapons_mods
