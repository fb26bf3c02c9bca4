#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "formats/assets/pal.h"
#include "formats/saves/savegame_cargo.h"
#include "formats/saves/savegame_ship.h"
#include "game/missions/boards.h"
#include "game/economy/piracy_ledger.h"
#include "game/session/ship_loadout.h"
#include "game/mod_records/shipstuff_mods.h"
#include "render/gpu/gpu.h"
#include "render/scene_draw.h"
#include "render/text_layout.h"
#include "screens/base/widgets.h"

namespace voidhaul::game {
struct PlayerSession;
}

// The bundles a base widget receives for one call: its view of the session (player refs) and
// what it draws with (render refs). They point into the application; valid within the call.
namespace voidhaul::screens {

struct CargoLegality {};
// Piracy at the Commodity Exchange; present only while piracy is in effect.
struct CommodityPiracyContext {
    game::PiracyLedger* ledger = nullptr;
    bool fences_here = false;
    std::uint32_t fence_permille = 0;
    std::uint32_t mission_cargo_price = 0;  // per unit of mission cargo; 0: not bought here
};

struct VendorRenderRefs {
    gpu::Device* device = nullptr;
    const Font* own_font = nullptr;
    const pal::Palette* own_font_palette = nullptr;
    const Font* base_font = nullptr;
    const pal::Palette* dealer_palette = nullptr;
};

struct CommodityRenderRefs {
    gpu::Device* device = nullptr;
    const Font* base_font = nullptr;
    const pal::Palette* dealer_palette = nullptr;
};

struct GuildBoardRenderRefs {
    gpu::Device* device = nullptr;
    const Font* base_font = nullptr;
    const pal::Palette* palette = nullptr;
    const std::vector<GpuDrawItem>* board_pictures = nullptr;
};

struct MissionTerminalRenderRefs {
    gpu::Device* device = nullptr;
    const Font* base_font = nullptr;
    const pal::Palette* palette = nullptr;
};

struct SoftwareBoothRenderRefs {
    gpu::Device* device = nullptr;
    const Font* base_font = nullptr;
    const pal::Palette* palette = nullptr;
};

struct VendorPlayerRefs {
    std::optional<savegame::Credits>* credits = nullptr;
    game::ShipLoadout* loadout = nullptr;  // the serviced ship's
    const std::optional<RepairShipAssets>* repair_art = nullptr;
    const std::optional<RepairShipGpuAssets>* repair_gpu_art = nullptr;
    const VendorHardpointPickerRegions* picker_regions = nullptr;
    const shipstuff_mods::DealerBase* dealer_base = nullptr;
    std::optional<std::uint32_t> wingman_hold_load;  // empty for the player's own ship
    std::string ship_line;
};

struct CommodityPlayerRefs {
    std::optional<savegame::Credits>* credits = nullptr;
    std::vector<savegame::CargoEntry>* cargo = nullptr;  // of the selected hold
    std::optional<std::uint16_t> hold_limit;
    std::uint8_t base_code = 0;
    bool expansion = false;
    std::uint16_t hidden_capacity = 0;
    const CargoLegality* legality = nullptr;
    bool wingman_hold = false;
    std::string hold_line;
    const CommodityPiracyContext* piracy = nullptr;
};

struct GuildBoardPlayerRefs {
    game::PlayerSession* session = nullptr;
    const misntext::MissionUniverse* universe = nullptr;
    misntext::NavPointClaims* claims = nullptr;
    std::uint8_t base_code = 0;
    bool expansion = false;
    const std::vector<std::string>* names = nullptr;
    const game::BoardOffers* board_offers = nullptr;
    bool no_jump_drive = false;
    std::optional<std::uint8_t> site_value;
    std::optional<misntext::DifficultyPilot> difficulty;
};

struct MissionTerminalPlayerRefs {
    game::PlayerSession* session = nullptr;
    const misntext::MissionUniverse* universe = nullptr;
    misntext::NavPointClaims* claims = nullptr;
    std::uint8_t base_code = 0;
    bool expansion = false;
    const std::vector<std::string>* names = nullptr;
    bool no_jump_drive = false;
    const game::BoardOffers* board_offers = nullptr;
    std::optional<std::uint8_t> site_value;
    std::optional<misntext::DifficultyPilot> difficulty;
};

struct SoftwareBoothPlayerRefs {
    std::optional<savegame::Credits>* credits = nullptr;
    std::optional<savegame::Scanner>* scanner = nullptr;
    float* scanner_damage = nullptr;
    std::optional<std::uint8_t>* map_software = nullptr;
    const std::vector<game::ShipLoadout::ModItemSlot>* mod_item_slots = nullptr;
};

VendorPlayerRefs make_vendor_player_refs(std::optional<savegame::Credits>& credits, game::ShipLoadout& loadout,
                                         const std::optional<RepairShipAssets>& repair_art,
                                         const std::optional<RepairShipGpuAssets>& repair_gpu_art,
                                         const VendorHardpointPickerRegions& picker_regions,
                                         const shipstuff_mods::DealerBase* dealer_base);
CommodityPlayerRefs make_commodity_player_refs(std::optional<savegame::Credits>& credits,
                                               std::vector<savegame::CargoEntry>& cargo,
                                               std::optional<std::uint16_t> hold_limit, std::uint8_t base_code,
                                               bool expansion, std::uint16_t hidden_capacity);
GuildBoardPlayerRefs make_guild_board_player_refs(game::PlayerSession& session, const misntext::MissionUniverse& universe,
                                                  misntext::NavPointClaims& claims, std::uint8_t base_code, bool expansion,
                                                  const std::vector<std::string>& names);
MissionTerminalPlayerRefs make_mission_terminal_player_refs(game::PlayerSession& session,
                                                            const misntext::MissionUniverse& universe,
                                                            misntext::NavPointClaims& claims, std::uint8_t base_code,
                                                            bool expansion, const std::vector<std::string>& names,
                                                            bool no_jump_drive);
SoftwareBoothPlayerRefs make_software_booth_player_refs(std::optional<savegame::Credits>& credits,
                                                        std::optional<savegame::Scanner>& scanner, float& damage,
                                                        std::optional<std::uint8_t>& map_software,
                                                        const std::vector<game::ShipLoadout::ModItemSlot>* slots);

// A UI text looked up once, on first use, and kept for the life of the process.
class LazyLabel {
public:
    constexpr LazyLabel(const char* key, const char* english) : key_(key), english_(english) {}
    const std::string& text() const;

private:
    const char* key_;
    const char* english_;
    mutable std::once_flag once_;
    mutable std::string text_;
};

inline LazyLabel kVendorLabelShip{"vendor_ship", "Ship: "};
inline LazyLabel kCommodityLabelHold{"commodityexchange_hold", "Hold: "};

}  // namespace voidhaul::screens
