#include "game/economy/hold_cargo.h"

#include "game/game_state_guard.h"
#include "game/session/player_session.h"

#include <gtest/gtest.h>

namespace voidhaul::game {
namespace {

savegame::CargoEntry stack(std::uint8_t type, std::uint16_t quantity, bool hidden) {
    savegame::CargoEntry e;
    e.type = type;
    e.quantity = quantity;
    e.hidden = hidden;
    return e;
}

// A Dozeva (hold 100) whose recorded hold is `capacity`.
PlayerSession ship_with(std::optional<std::uint16_t> capacity, bool compartment, std::vector<savegame::CargoEntry> hold) {
    PlayerSession s;
    s.flown_ship.hull = savegame::HullClass::dozeva;
    s.flown_ship.cargo_capacity = capacity;
    s.flown_ship.secret_compartment = compartment;
    s.cargo = std::move(hold);
    return s;
}

std::pair<std::int64_t, std::int64_t> units_of(const PlayerSession& s, std::uint8_t type) {
    std::int64_t normal = 0;
    std::int64_t hidden = 0;
    for (const auto& e : s.cargo) {
        if (e.type == type) (e.hidden ? hidden : normal) += e.quantity;
    }
    return {normal, hidden};
}

TEST(DepositMissionCargo, OverflowBetweenTheHolds) {
    test::GameStateGuard state;
    const struct {
        const char* name;
        PlayerSession session;
        mission::CargoInfo cargo;
        std::uint32_t placed;
        std::pair<std::int64_t, std::int64_t> units;  // of the cargo's type: normal, hidden
    } kCases[] = {
        {"slaves into the compartment first", ship_with(50, true, {stack(3, 40, false), stack(36, 15, true)}),
         {0, 37, 8}, 8, {3, 5}},
        {"slaves with one unit of normal room", ship_with(50, true, {stack(3, 49, false), stack(36, 15, true)}),
         {0, 37, 8}, 8, {1, 7}},
        {"slaves without a compartment", ship_with(50, false, {stack(3, 47, false)}), {0, 37, 8}, 3, {3, 0}},
        {"ordinary cargo past the normal room", ship_with(50, true, {stack(3, 40, false), stack(36, 12, true)}),
         {0, 5, 30}, 30, {22, 8}},
        {"no hold limit", ship_with(std::nullopt, false, {stack(3, 4000, false)}), {0, 5, 200}, 200, {200, 0}},
        {"a stack saturates", ship_with(std::nullopt, false, {stack(5, 65530, false)}), {0, 5, 10}, 10, {65535, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PlayerSession s = c.session;
        EXPECT_EQ(deposit_mission_cargo(s, c.cargo, nullptr), c.placed);
        EXPECT_EQ(units_of(s, c.cargo.commodity), c.units);
    }
}

TEST(DepositMissionCargo, LegalityDecidesWhatIsContraband) {
    test::GameStateGuard state;
    cargo_legality::CargoLegality legality(40);
    legality[37] = cargo_legality::CommodityLegality{};  // legal everywhere
    legality[5] = cargo_legality::CommodityLegality{false, {"border"}};
    PlayerSession s = ship_with(50, true, {});
    deposit_mission_cargo(s, {0, 37, 4}, &legality);
    deposit_mission_cargo(s, {0, 5, 4}, &legality);
    EXPECT_EQ(units_of(s, 37), (std::pair<std::int64_t, std::int64_t>{4, 0}));
    EXPECT_EQ(units_of(s, 5), (std::pair<std::int64_t, std::int64_t>{0, 4}));
    EXPECT_EQ(s.cargo[0].name, savegame::cargo_display_name(37));
}

}  // namespace
}  // namespace voidhaul::game
