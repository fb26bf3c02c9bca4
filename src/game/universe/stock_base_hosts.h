#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/tables/sectors.h"
#include "game/bases/destroyed_base.h"
#include "game/universe/base_hosts.h"
#include "game/universe/comm_profile.h"
#include "game/universe/universe_mod_records.h"

// Stock bases that a bases mod moved onto host ships: such a base can be destroyed with its
// host, and is then listed as "base:#<code>" among the destroyed bases. The list is built when
// the mods load and only read afterwards.
namespace voidhaul::game {

struct StockBaseHost {
    std::uint8_t code = 0;
    std::string name;
    std::string variant;
    std::string hull;
    std::string pilot;
    std::array<std::int32_t, 3> dock_offset{};
    std::optional<comm_profile_mods::CommProfile> comm;
    // Its cause is 1 when only the player's kill destroys the base, else 0; its radius 0.
    std::optional<universe::ModNavDestructible> destructible;
    std::string source;  // "<document file> <entry path>"
};

std::vector<StockBaseHost> stock_base_hosts(const universe::BasesMod& bases);
const StockBaseHost* stock_base_host(const std::vector<StockBaseHost>& hosts, std::uint8_t code);
bool stock_base_destroyed_now(const std::vector<StockBaseHost>& hosts, const std::vector<DestroyedBase>& destroyed,
                              std::uint8_t code);
// The hosted bases of a stock system: the host stands so that its dock lies on the base.
std::vector<HostedBase> real_system_hosted_bases(const sectors::System& record, const std::vector<StockBaseHost>& hosts);

}  // namespace voidhaul::game
