#include "screens/base/widget_clicks.h"

#include "formats/texts/i18n.h"
#include "platform/os/stand_in_journal.h"

namespace voidhaul::screens {

void vendor_handle_click(std::int32_t, std::int32_t, VendorWidgetState& vendor, std::vector<VendorItem>&,
                         const VendorPlayerRefs&, const VendorRenderRefs&) {
    stand_ins::note_with("screens::vendor_handle_click", &vendor);
}

void vendor_commit_placement(std::uint8_t, VendorWidgetState& vendor, std::vector<VendorItem>&,
                             const VendorPlayerRefs&, const VendorRenderRefs&) {
    stand_ins::note_with("screens::vendor_commit_placement", &vendor);
}

void vendor_rebuild(VendorWidgetState& vendor, std::vector<VendorItem>&, const VendorPlayerRefs&,
                    const VendorRenderRefs&) {
    stand_ins::note_with("screens::vendor_rebuild", &vendor);
}

const std::string& kVendorMsgTransactionAborted() {
    static const std::string text = i18n::get("vendor_transactionaborted", "TRANSACTION ABORTED");
    return text;
}

void commodity_handle_click(std::int32_t, std::int32_t, CommodityWidgetState& commodity,
                            std::vector<comodtyp::CommodityEntry>&, const CommodityPlayerRefs&,
                            const CommodityRenderRefs&) {
    stand_ins::note_with("screens::commodity_handle_click", &commodity);
}

void commodity_select_item_bulk(CommodityWidgetState& commodity, std::vector<comodtyp::CommodityEntry>&,
                                const CommodityPlayerRefs&, const CommodityRenderRefs&) {
    stand_ins::note_with("screens::commodity_select_item_bulk", &commodity);
}

void guild_board_handle_click(std::int32_t, std::int32_t, bool, std::uint64_t, GuildBoardWidgetState& board,
                              std::vector<comodtyp::CommodityEntry>&, const GuildBoardPlayerRefs&,
                              const GuildBoardRenderRefs&) {
    stand_ins::note_with("screens::guild_board_handle_click", &board);
}

bool guild_board_selected_slot_holds_offer(const GuildBoardWidgetState&) { return false; }

void mission_terminal_handle_click(std::int32_t, std::int32_t, MissionTerminalState& terminal,
                                   std::vector<comodtyp::CommodityEntry>&, const MissionTerminalPlayerRefs&,
                                   const MissionTerminalRenderRefs&) {
    stand_ins::note_with("screens::mission_terminal_handle_click", &terminal);
}

bool mission_terminal_region_enabled(const MissionTerminalState&, std::int32_t) { return true; }

void software_booth_handle_click(std::int32_t, std::int32_t, SoftwareBoothState& booth,
                                 std::array<SoftwareBoothPricing, kSoftwareBoothRows>&,
                                 const SoftwareBoothPlayerRefs&, const SoftwareBoothRenderRefs&) {
    stand_ins::note_with("screens::software_booth_handle_click", &booth);
}

void navmap_handle_click(std::int32_t, std::int32_t, bool, bool, NavMapState& navmap, GpuScreen&, navmap::NavMap&,
                         std::map<std::uint8_t, std::uint8_t>&, std::vector<sectors::System>&,
                         std::vector<quadrant::Quadrant>&, universe::UniverseData&, const NavPlayerRefs&,
                         const NavRenderRefs&) {
    stand_ins::note_with("screens::navmap_handle_click", &navmap);
}

void navmap_handle_shift_click(NavMapState& navmap, GpuScreen&, navmap::NavMap&, std::vector<sectors::System>&,
                               universe::UniverseData&, std::vector<quadrant::Quadrant>&, const NavPlayerRefs&,
                               const NavRenderRefs&) {
    stand_ins::note_with("screens::navmap_handle_shift_click", &navmap);
}

}  // namespace voidhaul::screens
