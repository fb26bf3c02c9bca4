#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "formats/assets/navmap.h"
#include "formats/tables/comodtyp.h"
#include "formats/tables/quadrant.h"
#include "formats/tables/sectors.h"
#include "game/universe/universe_data.h"
#include "render/gpu_screen.h"
#include "screens/base/refs.h"
#include "screens/base/widgets.h"
#include "screens/nav/map.h"

// What a click does on the base widgets and the nav map. Each handler gets the region's
// action and parameter first, then its screen's state and the refs made for the call. The
// screens behind them arrive with their subsystems; until then each notes its call.
namespace voidhaul::screens {

void vendor_handle_click(std::int32_t action, std::int32_t parameter, VendorWidgetState& vendor,
                         std::vector<VendorItem>& items, const VendorPlayerRefs& player,
                         const VendorRenderRefs& render);
// Places the item waiting in the picker on the hardpoint and closes the picker.
void vendor_commit_placement(std::uint8_t hardpoint, VendorWidgetState& vendor, std::vector<VendorItem>& items,
                             const VendorPlayerRefs& player, const VendorRenderRefs& render);
void vendor_rebuild(VendorWidgetState& vendor, std::vector<VendorItem>& items, const VendorPlayerRefs& player,
                    const VendorRenderRefs& render);
// The dealer's localised "TRANSACTION ABORTED", looked up once.
const std::string& kVendorMsgTransactionAborted();

void commodity_handle_click(std::int32_t action, std::int32_t parameter, CommodityWidgetState& commodity,
                            std::vector<comodtyp::CommodityEntry>& commodities, const CommodityPlayerRefs& player,
                            const CommodityRenderRefs& render);
// The exchange's bulk pick on its current selection.
void commodity_select_item_bulk(CommodityWidgetState& commodity, std::vector<comodtyp::CommodityEntry>& commodities,
                                const CommodityPlayerRefs& player, const CommodityRenderRefs& render);

void guild_board_handle_click(std::int32_t action, std::int32_t parameter, bool merchants, std::uint64_t now_ns,
                              GuildBoardWidgetState& board, std::vector<comodtyp::CommodityEntry>& commodities,
                              const GuildBoardPlayerRefs& player, const GuildBoardRenderRefs& render);
// The board's selected slot (0 to 3) holds an offer, so its activation region is dead.
bool guild_board_selected_slot_holds_offer(const GuildBoardWidgetState& board);

void mission_terminal_handle_click(std::int32_t action, std::int32_t parameter, MissionTerminalState& terminal,
                                   std::vector<comodtyp::CommodityEntry>& commodities,
                                   const MissionTerminalPlayerRefs& player, const MissionTerminalRenderRefs& render);
// Whether a region of that action takes clicks on the terminal now.
bool mission_terminal_region_enabled(const MissionTerminalState& terminal, std::int32_t action);

void software_booth_handle_click(std::int32_t action, std::int32_t parameter, SoftwareBoothState& booth,
                                 std::array<SoftwareBoothPricing, kSoftwareBoothRows>& pricing,
                                 const SoftwareBoothPlayerRefs& player, const SoftwareBoothRenderRefs& render);

void navmap_handle_click(std::int32_t action, std::int32_t parameter, bool ctrl, bool shift, NavMapState& navmap,
                         GpuScreen& screen, navmap::NavMap& data, std::map<std::uint8_t, std::uint8_t>& system_map,
                         std::vector<sectors::System>& systems, std::vector<quadrant::Quadrant>& quadrants,
                         universe::UniverseData& universe, const NavPlayerRefs& player, const NavRenderRefs& render);
// The map's zoom-out, as a Shift-click on it.
void navmap_handle_shift_click(NavMapState& navmap, GpuScreen& screen, navmap::NavMap& data,
                               std::vector<sectors::System>& systems, universe::UniverseData& universe,
                               std::vector<quadrant::Quadrant>& quadrants, const NavPlayerRefs& player,
                               const NavRenderRefs& render);

}  // namespace voidhaul::screens
