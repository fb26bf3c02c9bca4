#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/universe/comm_profile.h"

// The records that universe mods are read into and the universe model registers. The universe
// model owns them; the mod readers in src/mods convert their documents into them.
namespace voidhaul::universe {

// The destructible block of a nav point or a bases row.
struct ModNavDestructible {
    std::optional<std::uint32_t> respawn_landings;  // 1-1000; absent for "never"
    // Standing change per pilot faction: merchant, hunter, coalition, vorrakin, militia,
    // pirate, quennari_drone, quennari_scout, purist.
    std::array<std::int8_t, 9> reputation{};
    std::string ruin;         // picture drawn where the base stood; empty for none
    std::uint8_t cause = 0;   // 0 any, 1 player
    std::int32_t radius = 0;  // planets only
};

// A (language, text) pair list; one pair with an empty language is one text for all.
using LocalizedText = std::vector<std::pair<std::string, std::string>>;

// The kinds of the navpoints document. The jump registry numbers the non-jump kinds one lower
// (game::registry_nav_kind).
enum class NavPointType : std::int32_t { jump = 0, base = 1, planet = 2, station = 3, nav = 4 };

// The ship that hosts a nav point's base.
struct ModNavHost {
    std::string ship;  // ships-mod key of the host
    std::string hull;  // its ship type
    std::string pilot;
    std::int32_t dock_x = 0;  // dock position on the hull, in the host model's axes
    std::int32_t dock_y = 0;
    std::int32_t dock_z = 0;
    std::optional<comm_profile_mods::CommProfile> comm;
};

// One nav point of the navpoints documents.
struct ModNavPoint {
    std::uint16_t system = 0;  // universe system id
    std::string system_key;
    std::string key;
    std::string name;
    NavPointType type = NavPointType::nav;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::uint16_t to = 0;       // jumps only: the destination system id
    std::int32_t category = 0;  // 0 none, 1 pleasure, 2 refinery, 3 mining, 4 agricultural, 5 pirate, 6 special
    std::optional<std::uint8_t> like;  // stock base code whose interior and music it reuses
    std::vector<std::string> services;
    bool start = false;
    bool no_fire = false;
    std::optional<ModNavHost> host;
    std::optional<ModNavDestructible> destructible;
    std::string interior;
    LocalizedText comm_name;
    LocalizedText type_label;
    std::optional<comm_profile_mods::CommProfile> comm;
};

// The navpoints documents, the built-in one first, then the mods in load order.
struct NavPointsMod {
    std::vector<ModNavPoint> nav_points;
};

// One system of the systems documents.
struct ModSystem {
    std::string key;  // full key
    std::uint16_t id = 0;  // 10000 or more
    std::string name;
    std::uint16_t quadrant = 0;
    std::uint16_t faction = 5;
};

struct SystemsMod {
    std::vector<ModSystem> systems;
};

// One zone (an asteroid field) of the zones documents.
struct ModZone {
    std::uint16_t system = 0;
    std::string system_key;
    std::string key;
    float x = 0.0f;  // the nav point's position when it sits on one
    float y = 0.0f;
    float z = 0.0f;
    std::int32_t radius = 12000;
    std::int32_t density = 4;  // rock cap
    std::string nav;           // key of the nav point it sits on; empty for its own position
};

struct ZonesMod {
    std::vector<ModZone> zones;
};

// One row of a table's "rolls".
struct ModEncounterShip {
    std::int32_t count = 1;    // 1 to 8
    std::int32_t faction = 0;  // pilot faction number
    std::string ship;
    std::string ship_class;
    std::string pilot;
    // Upper end of the row's share of the 1-100 roll; a "with_previous" row repeats the value
    // of the row before it.
    std::int32_t bucket = 0;
    bool strike_player = false;
    std::string faction_key;  // both empty unless the row names a mod faction
    std::string faction_name;
};

// One "modify" item: the squad as it is after the change.
struct ModStockChange {
    std::uint16_t record = 0;
    std::int32_t count = 0;
    std::string ship;
    std::string ship_class;
    std::string pilot;
    bool pilot_changed = false;
};

// One encounter table of the encounters documents.
struct ModEncounterTable {
    std::uint16_t system = 0;
    std::string system_key;  // "Quadrant/System" for a real system
    std::string key;         // "<mod>/<key>", or the bare key
    std::string nav;         // nav point it names ("Nav <n>" in a real system); empty for a zone
    std::string zone;        // zone it names; empty for a nav point
    std::string shared_zone;  // zone whose field it shares: the one it names, or the one on its nav point
    std::int32_t radius = 12000;
    float x = 0.0f;  // the place's centre
    float y = 0.0f;
    float z = 0.0f;
    std::vector<ModEncounterShip> rows;
    std::string source;  // label of the document that defined it
    std::string label;   // "<source> encounters[<i>]"
    std::optional<std::uint8_t> flight_index;  // set exactly for a table of a real system
    std::uint8_t tag = 0;  // sphere tag of its stock nav zone (real systems)
    bool replace = false;
    std::vector<std::uint16_t> taken_out;  // by "replace" or "remove"
    std::vector<std::uint16_t> removed;    // named under "remove"
    std::vector<std::uint16_t> kept;       // scripted squads "replace" leaves
    std::vector<ModStockChange> changes;
};

struct EncountersMod {
    std::vector<ModEncounterTable> tables;
    std::vector<std::string> warnings;
};

// One row of the bases document: a stock base moved onto a host ship.
struct ModBaseHost {
    std::uint8_t code = 0;
    std::string name;
    std::string ship;  // ships-mod key of the host
    std::string hull;
    std::string pilot;
    std::array<std::int32_t, 3> dock_offset{};  // in the host model's axes
    std::optional<comm_profile_mods::CommProfile> comm;
    std::optional<ModNavDestructible> destructible;
    std::string file;  // the document file the row came from
    std::string path;  // the row's entry path in it
};

// The bases document after loading: one row per hosted stock base, in document order.
struct BasesMod {
    std::vector<ModBaseHost> rows;
};

// The universe mods in effect.
struct UniverseMods {
    SystemsMod systems;
    NavPointsMod navpoints;
    ZonesMod zones;
    EncountersMod encounters;
};

}  // namespace voidhaul::universe
