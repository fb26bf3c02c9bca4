#include "screens/base/refs.h"

#include "formats/texts/i18n.h"

namespace voidhaul::screens {

VendorPlayerRefs make_vendor_player_refs(std::optional<savegame::Credits>& credits, game::ShipLoadout& loadout,
                                         const std::optional<RepairShipAssets>& repair_art,
                                         const std::optional<RepairShipGpuAssets>& repair_gpu_art,
                                         const VendorHardpointPickerRegions& picker_regions,
                                         const shipstuff_mods::DealerBase* dealer_base) {
    VendorPlayerRefs refs;
    refs.credits = &credits;
    refs.loadout = &loadout;
    refs.repair_art = &repair_art;
    refs.repair_gpu_art = &repair_gpu_art;
    refs.picker_regions = &picker_regions;
    refs.dealer_base = dealer_base;
    return refs;
}

CommodityPlayerRefs make_commodity_player_refs(std::optional<savegame::Credits>& credits,
                                               std::vector<savegame::CargoEntry>& cargo,
                                               std::optional<std::uint16_t> hold_limit, std::uint8_t base_code,
                                               bool expansion, std::uint16_t hidden_capacity) {
    CommodityPlayerRefs refs;
    refs.credits = &credits;
    refs.cargo = &cargo;
    refs.hold_limit = hold_limit;
    refs.base_code = base_code;
    refs.expansion = expansion;
    refs.hidden_capacity = hidden_capacity;
    return refs;
}

namespace {

// The members the two mission boards share, set from the makers' common arguments.
template <typename Refs>
Refs board_refs(game::PlayerSession& session, const misntext::MissionUniverse& universe, misntext::NavPointClaims& claims,
                std::uint8_t base_code, bool expansion, const std::vector<std::string>& names) {
    Refs refs;
    refs.session = &session;
    refs.universe = &universe;
    refs.claims = &claims;
    refs.base_code = base_code;
    refs.expansion = expansion;
    refs.names = &names;
    return refs;
}

}  // namespace

GuildBoardPlayerRefs make_guild_board_player_refs(game::PlayerSession& session, const misntext::MissionUniverse& universe,
                                                  misntext::NavPointClaims& claims, std::uint8_t base_code, bool expansion,
                                                  const std::vector<std::string>& names) {
    return board_refs<GuildBoardPlayerRefs>(session, universe, claims, base_code, expansion, names);
}

MissionTerminalPlayerRefs make_mission_terminal_player_refs(game::PlayerSession& session,
                                                            const misntext::MissionUniverse& universe,
                                                            misntext::NavPointClaims& claims, std::uint8_t base_code,
                                                            bool expansion, const std::vector<std::string>& names,
                                                            bool no_jump_drive) {
    auto refs = board_refs<MissionTerminalPlayerRefs>(session, universe, claims, base_code, expansion, names);
    refs.no_jump_drive = no_jump_drive;
    return refs;
}

SoftwareBoothPlayerRefs make_software_booth_player_refs(std::optional<savegame::Credits>& credits,
                                                        std::optional<savegame::Scanner>& scanner, float& damage,
                                                        std::optional<std::uint8_t>& map_software,
                                                        const std::vector<game::ShipLoadout::ModItemSlot>* slots) {
    return SoftwareBoothPlayerRefs{&credits, &scanner, &damage, &map_software, slots};
}

const std::string& LazyLabel::text() const {
    std::call_once(once_, [this] { text_ = i18n::get(key_, english_); });
    return text_;
}

}  // namespace voidhaul::screens
