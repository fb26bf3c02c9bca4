#include "game/saves/ship_section.h"

#include "game/game_state_guard.h"
#include "game/saves/mod_cargo_fold.h"
#include "game/session/player_session.h"
#include "game/save_bridge_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace voidhaul::game {
namespace {

using test::Bytes;

TEST(RoundedWord, RoundsHalfAwayFromZeroAndClamps) {
    const struct {
        float in;
        std::uint16_t out;
    } kCases[] = {{-3.2f, 0},     {2.5f, 3},     {2.49f, 2},   {70000.0f, 65535}, {65534.6f, 65535},
                  {0.0f, 0},      {std::nanf(""), 0}, {std::numeric_limits<float>::infinity(), 65535}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(rounded_word(c.in), c.out);
    }
}

// The ship record a session gives against its own template.
savegame::ShipState state_of(const PlayerSession& s) {
    const auto state = ship_state_for_save(s, s.save_template);
    EXPECT_TRUE(state.has_value());
    return state.value_or(savegame::ShipState{});
}

PlayerSession loaded() { return test::session_from(fixtures::build_save(test::bridge_save_spec(false, false))); }

TEST(ShipSection, TorpedoesAreSpreadOverTheTorpedoLaunchers) {
    const struct {
        const char* name;
        std::vector<savegame::LauncherMount> launchers;
        std::int32_t torpedoes;
        std::vector<savegame::MissileAmmo> missiles;
    } kCases[] = {
        {"7 on 2", {{51, 2, 0}, {51, 3, 0}}, 7, {{1, 4}, {1, 3}}},
        {"2 on 3", {{51, 2, 0}, {51, 3, 0}, {51, 6, 0}}, 2, {{1, 2}}},
        {"5 without a torpedo launcher", {{50, 2, 0}}, 5, {{1, 5}}},
        {"none", {{51, 2, 0}}, 0, {}},
        {"a negative count", {{51, 2, 0}}, -4, {}},
        {"80000 on 2", {{51, 2, 0}, {51, 3, 0}}, 80000, {{1, 32768}, {1, 32767}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PlayerSession s = loaded();
        s.flown_ship.launchers = c.launchers;
        s.flown_ship.ordnance.counts = {c.torpedoes, 0, 0, 0, 0};
        EXPECT_EQ(state_of(s).missiles, c.missiles);
    }
}

TEST(ShipSection, MissileKindsKeepTheTemplateOrder) {
    PlayerSession s = loaded();  // the template lists dumbfire (4) before heat seekers (2)
    s.flown_ship.ordnance.counts = {0, 1, 2, 3, 4};
    EXPECT_EQ(state_of(s).missiles, (std::vector<savegame::MissileAmmo>{{4, 1}, {2, 2}, {3, 4}, {5, 3}}));
}

TEST(ShipSection, UnchangedPartsKeepTheTemplateValues) {
    fixtures::SaveSpec spec = test::bridge_save_spec(false, false);
    spec.ship.turrets = {3, 2, 2};            // an order and a repeat the loadout does not hold
    spec.ship.secret_compartment = 5;         // a stock value other than 1
    spec.ship.gun_cooler = 111;               // not the fresh value
    spec.ship.ecm = 77;
    spec.ship.repair_period = 123;
    spec.ship.shield_generator = 102;         // tier 7
    PlayerSession s = test::session_from(fixtures::build_save(spec));
    const savegame::ShipState kept = state_of(s);
    EXPECT_EQ(kept.turrets, (std::vector<std::uint8_t>{3, 2, 2}));
    EXPECT_EQ(kept.crgi_extra[0], 5);
    EXPECT_EQ(kept.cool, std::optional<std::uint16_t>(111));
    EXPECT_EQ(kept.ecms, std::optional<std::uint8_t>(77));
    EXPECT_EQ(kept.repair, std::optional<std::uint32_t>(123));
    ASSERT_TRUE(kept.shield.has_value());
    EXPECT_EQ(kept.shield->level, 102);

    s.flown_ship.turret_slots.clear();
    s.flown_ship.secret_compartment = false;
    s.flown_ship.gun_cooler = false;
    s.flown_ship.ecm_tier = 2;
    s.flown_ship.repair_droid = 1;
    s.flown_ship.shield_tier = 0;
    const savegame::ShipState changed = state_of(s);
    EXPECT_TRUE(changed.turrets.empty());
    EXPECT_EQ(changed.crgi_extra[0], 0);
    EXPECT_FALSE(changed.cool.has_value());
    EXPECT_EQ(changed.ecms, std::optional<std::uint8_t>(50));
    EXPECT_EQ(changed.repair, std::optional<std::uint32_t>(200));
    EXPECT_FALSE(changed.shield.has_value());
}

TEST(ShipSection, RebuiltEquipment) {
    PlayerSession s = loaded();
    ShipLoadout& l = s.flown_ship;
    l.armor = 1;
    l.armor_current = std::array<float, 4>{100.4f, 600.0f, -1.0f, 499.5f};
    l.scanner = savegame::Scanner{savegame::ScannerType::b_and_s, 3};
    l.scanner_damage_pct = 12.5f;
    l.jump_fuel = 9;
    l.jump_drive_damage_pct = 1.5f;
    l.thrust_enhancer = true;
    l.speed_enhancer = false;
    const savegame::ShipState st = state_of(s);
    EXPECT_EQ(st.armor, (std::array<std::uint16_t, 8>{500, 500, 500, 500, 100, 500, 0, 500}));
    ASSERT_TRUE(st.scanner.has_value());
    EXPECT_EQ(st.scanner->level, 68);
    EXPECT_EQ(st.scanner->damage, 13);
    ASSERT_TRUE(st.jump_drive.has_value());
    EXPECT_EQ(st.jump_drive->info[0], 6);  // clamped to the tank
    EXPECT_EQ(st.jump_drive->damage, 2);
    EXPECT_EQ(st.jump_drive->inner_damage, (std::array<std::uint16_t, 2>{0, 0}));  // the template's
    EXPECT_EQ(st.thru, std::optional<std::uint16_t>(300));
    EXPECT_FALSE(st.spee.has_value());

    l.jump_drive = false;
    EXPECT_FALSE(state_of(s).jump_drive.has_value());
}

TEST(ShipSection, EnergyDamageFillsEachSlotInTurn) {
    PlayerSession s = loaded();
    s.flown_ship.engine_level = 2;  // another engine: fresh slots
    s.flown_ship.generator_damage_pct = {10.0f, 20.4f};
    const savegame::ShipState st = state_of(s);
    const auto fresh = savegame::fresh_energy_slots(std::uint8_t{2});
    ASSERT_EQ(st.energy_slots.size(), fresh.size());
    std::size_t next = 0;
    const std::vector<std::uint16_t> values = {10, 20};
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(st.energy_slots[i].code, fresh[i].code);
        const std::size_t count = fresh[i].code >> 8;
        for (std::size_t k = 0; k < count; ++k, ++next) {
            EXPECT_EQ(st.energy_slots[i].damage[k], next < values.size() ? values[next] : 0);
        }
    }
}

TEST(ShipSection, QuadrantMapsAndCredits) {
    PlayerSession s = loaded();
    s.quadrant_maps = 9;
    s.credits = 77;
    savegame::ShipState st = state_of(s);
    EXPECT_EQ(st.navq, std::optional<std::uint8_t>(9));
    EXPECT_EQ(st.credits, 77u);

    s.quadrant_maps.reset();
    s.credits.reset();
    st = state_of(s);
    EXPECT_EQ(st.navq, std::optional<std::uint8_t>(0));
    EXPECT_EQ(st.credits, 12345u);  // the template's
}

TEST(ShipSection, ATemplateThatIsNoSaveGivesTheLoadoutAlone) {
    PlayerSession s = loaded();
    s.save_template = Bytes(20, 0);  // too short for a pilot header
    const auto st = ship_state_for_save(s, s.save_template);
    ASSERT_TRUE(st.has_value());
    EXPECT_EQ(st->ctrl, fixtures::bytes_of("PLAYPLAN"));
    EXPECT_EQ(st->cargo.size(), 2u);  // the stock stacks of the hold
    EXPECT_EQ(st->turrets, (std::vector<std::uint8_t>{2, 3}));
}

TEST(ModCargoFold, StacksAndFolding) {
    savegame::ModCargoType hidden_like = test::mod_grain();
    hidden_like.id = 51;
    hidden_like.key = "farms/rye";
    hidden_like.like = 35;
    test::ModCargoGuard mods({test::mod_grain(), hidden_like});
    const std::vector<savegame::CargoEntry> hold = {
        {"Grain", 3, 0, true, 0},         // an empty stock stack goes
        {"Spelt", 50, 12, false, -1},     // onto a grain stack appended for it
        {"", 60, 5, false, -1},           // unregistered: dropped
        {"Rye", 51, 4, true, -1},         // onto the hidden stack of 35
        {"Tobacco", 35, 1, true, 2},
        {"Spelt", 50, 0, false, -1},      // nothing to carry
    };
    const FoldedCargo folded = fold_mod_cargo_for_save(hold, true);
    ASSERT_EQ(folded.stock.size(), 2u);
    EXPECT_EQ(folded.stock[0].type, 35);
    EXPECT_EQ(folded.stock[0].quantity, 5);
    EXPECT_EQ(folded.stock[1].type, 3);
    EXPECT_EQ(folded.stock[1].quantity, 12);
    EXPECT_EQ(folded.stock[1].name, savegame::cargo_display_name(3));
    EXPECT_EQ(folded.mod, (std::vector<SavedModCargo>{{"farms/spelt", 12, false, 3, 12, 1},
                                                      {"farms/rye", 4, true, 35, 4, 3}}));

    const FoldedCargo split = fold_mod_cargo_for_save(hold, false);
    ASSERT_EQ(split.stock.size(), 1u);
    EXPECT_EQ(split.mod[0].folded, 0);
}

}  // namespace
}  // namespace voidhaul::game
