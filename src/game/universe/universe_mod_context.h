#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/mod_records/ship_mods.h"
#include "game/mod_records/shipstuff_mods.h"
#include "game/universe/comm_profile.h"

// What the universe-mod readers check documents against: facts of the stock archive and of the
// session that the documents themselves cannot know.
namespace voidhaul::universe {

// A ship type (or ships-mod key) and a class it flies as, that encounter rows may name.
struct KnownShip {
    std::string ship;
    std::string ship_class;

    bool operator==(const KnownShip&) const = default;
};

// A ships-mod ship that may host a base.
struct KnownHostShip {
    std::string key;
    std::string name;
    bool station = false;
    std::int32_t radius = 0;
    bool has_base = false;
    std::int32_t dock_x = 0;
    std::int32_t dock_y = 0;
    std::int32_t dock_z = 0;
    std::optional<comm_profile_mods::CommProfile> comm;
};

// An interior a mod base may borrow.
struct KnownInterior {
    std::string key;  // "<mod>/<key>"
    std::optional<std::uint8_t> stock_base;
    bool extends_self = false;
};

struct RealBaseName {
    std::uint8_t code = 0;
    std::string name;

    bool operator==(const RealBaseName&) const = default;
};

// A stock base the story needs, which no mod may take over.
struct PlotBase {
    std::uint8_t code = 0;
    std::string reasons;  // sentences joined by "; "

    bool operator==(const PlotBase&) const = default;
};

struct NavPointHostContext {
    std::vector<KnownHostShip> host_ships;
    std::vector<std::string> pilot_templates;
    std::vector<KnownInterior> interiors;
    std::vector<std::string> base_appearances;
};

struct UniverseModsContext {
    bool builtin_content = false;  // the built-in documents load before the mods' own
    std::vector<RealBaseName> real_bases;
    std::vector<KnownShip> known_ships;
    std::vector<std::string> pilot_templates;
    std::vector<KnownHostShip> host_ships;
    std::vector<KnownInterior> interiors;
    std::vector<std::string> base_appearances;
    std::string language;
    std::vector<shipstuff_mods::DealerBase> dealer_bases;
    std::vector<PlotBase> plot_bases;
};

struct BasesModContext {
    std::vector<shipstuff_mods::DealerBase> dealer_bases;
    std::vector<PlotBase> plot_bases;
    NavPointHostContext host;
};

// The ships-mod variant as a possible base host.
KnownHostShip known_host_ship(const ship_mods::ShipVariant& variant);

}  // namespace voidhaul::universe
