#include "screens/mfd/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/tables/weapon_blocks.h"
#include "game/mod_records/mod_ordnance.h"
#include "screens/weapons_readout_scene.h"

namespace voidhaul::screens {
namespace {

using test::missile;
using test::Readout;

std::vector<std::string> row_names(const FlightState& state) {
    std::vector<std::string> names;
    for (const DamageReportRow& row : damage_report_rows(state)) names.emplace_back(row.english);
    return names;
}

std::int32_t row_percent(const FlightState& state, const std::string& name) {
    for (const DamageReportRow& row : damage_report_rows(state))
        if (name == row.english) return row.percent;
    ADD_FAILURE() << "no row " << name;
    return -1;
}

TEST(DamageReport, RowsFollowTheFittedEquipment) {
    FlightState bare;
    EXPECT_EQ(row_names(bare), (std::vector<std::string>{"Generators", "Maneuvering Jets", "Thrusters"}));

    FlightState full;
    full.afterburner_fitted = 1;
    full.jump_drive_fitted = 1;
    full.shields.has_shield = 1;
    full.equipment_condition.scanner.fitted = true;
    EXPECT_EQ(row_names(full), (std::vector<std::string>{"Afterburners", "Generators", "Jump Drive", "Maneuvering Jets",
                                                         "Shields", "Targeting", "Thrusters"}));

    const std::vector<DamageReportRow> rows = damage_report_rows(full);
    EXPECT_STREQ(rows[0].key, "spaceflight_subsystem_afterburners");
    EXPECT_STREQ(rows[3].key, "spaceflight_subsystem_maneuveringjets");
    EXPECT_STREQ(rows[5].key, "spaceflight_subsystem_targeting");
}

TEST(DamageReport, GeneratorAverageTruncatesEachGenerator) {
    const struct {
        const char* name;
        std::vector<float> damages;
        std::int32_t percent;
    } kCases[] = {
        {"no generators", {}, 0},
        {"0.9 and 0.5 truncate to nothing", {0.9f, 0.5f}, 0},
        {"a sum below the count shows 1", {1.0f, 0.0f}, 1},
        {"50 and 51", {50.0f, 51.0f}, 50},
        {"one wrecked", {100.0f}, 100},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FlightState state;
        for (const float d : c.damages) {
            sim::EnergyGenerator g;
            g.damage_percent = d;
            state.equipment_condition.generators.push_back(g);
        }
        EXPECT_EQ(row_percent(state, "Generators"), c.percent);
    }
}

TEST(DamageReport, PercentsOfTheOtherRows) {
    FlightState state;
    state.afterburner_fitted = 1;
    state.jump_drive_fitted = 1;
    state.jump_drive_damage = 33.9f;
    state.shields.has_shield = 1;
    state.shields.shield_damage_percent = 12.7f;
    state.equipment_condition.scanner.fitted = true;
    state.equipment_condition.scanner.damage_percent = 99.9f;
    sim::EquipmentCondition& eq = state.equipment_condition;
    eq.maxima.value = {1.0f, 3.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    eq.mobility.damage = {100, 100, 0, 0, 60, 60, 50, 0, 25};
    EXPECT_EQ(row_percent(state, "Afterburners"), 25);
    EXPECT_EQ(row_percent(state, "Jump Drive"), 33);
    EXPECT_EQ(row_percent(state, "Shields"), 12);
    EXPECT_EQ(row_percent(state, "Targeting"), 99);
    // Pitch weighs 1 (fully damaged), yaw 3 (sound), roll 0: 100 - trunc(6 x 100 / 8).
    EXPECT_EQ(row_percent(state, "Maneuvering Jets"), 25);
    // Speed 50 percent and acceleration sound, both of weight 1.
    EXPECT_EQ(row_percent(state, "Thrusters"), 25);
}

TEST(MfdTextPages, LinesOfThePlainTextPages) {
    FlightState state;
    state.mfd_notice_text = "No target selected.";
    EXPECT_EQ(mfd_lines_for_page(MfdPage::kDamageReport, state),
              (std::vector<std::string>{"DAMAGE REPORT", "Generators", "Maneuvering Jets", "Thrusters"}));
    EXPECT_EQ(mfd_lines_for_page(MfdPage::kNotAvailable, state),
              (std::vector<std::string>{"NOT AVAILABLE", "No target selected."}));
    EXPECT_TRUE(mfd_lines_for_page(MfdPage::kTarget, state).empty());
    EXPECT_TRUE(mfd_lines_for_page(MfdPage::kNone, state).empty());
}

cockpit::SoftwarePage software(const char* tag, std::vector<std::uint8_t> tail) {
    cockpit::SoftwarePage p;
    p.tag = tag;
    p.tail = std::move(tail);
    return p;
}

TEST(MfdTextPages, DamageRowColours) {
    const std::vector<cockpit::SoftwarePage> none;
    // Bytes 6-9 of the first "DMGD" page: sound 10, ramp 60 down to 20, wrecked 200.
    const std::vector<cockpit::SoftwarePage> falling{software("CRGO", {0, 0, 0, 0, 0, 0, 1, 2, 3, 4}),
                                                     software("DMGD", {0, 0, 0, 0, 0, 0, 10, 60, 20, 200}),
                                                     software("DMGD", {0, 0, 0, 0, 0, 0, 11, 61, 21, 201})};
    const struct {
        const char* name;
        const std::vector<cockpit::SoftwarePage>* pages;
        std::int32_t percent;
        std::uint8_t colour;
    } kCases[] = {
        {"sound", &none, 0, 107},       {"1 percent", &none, 1, 34},     {"50 percent", &none, 50, 37},
        {"99 percent", &none, 99, 40},  {"wrecked", &none, 100, 175},    {"page: sound", &falling, 0, 10},
        {"page: 1", &falling, 1, 60},   {"page: 50", &falling, 50, 41},  {"page: 99", &falling, 99, 21},
        {"page: 100", &falling, 100, 200},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mfd_damage_row_colour(*c.pages, c.percent), c.colour);
    }
}

TEST(MfdTextPages, Prefixes) {
    EXPECT_EQ(mfd_guns_prefix(), "G: ");
    EXPECT_EQ(mfd_weapons_prefix(), "W: ");
}

TEST(HardpointOwnership, GunsAndLaunchersBySeat) {
    sim::PlayerHardpointLayout layout;
    layout.gun_turret[2] = sim::PlayerHardpointLayout::kForward;
    layout.gun_turret[7] = sim::PlayerHardpointLayout::kForward;
    layout.gun_turret[9] = 1;  // turret 2, seat 1
    layout.launcher_turret[6] = sim::PlayerHardpointLayout::kForward;
    layout.launcher_turret[10] = 0;
    const struct {
        const char* name;
        bool launcher;
        std::int32_t hardpoint;
        std::int32_t seat;
        bool owned;
    } kCases[] = {
        {"gun 1 no entry: pilot", false, 1, -1, true},
        {"gun 0 no entry: nobody's", false, 0, -1, false},
        {"gun 5 no entry: not the pilot's", false, 5, -1, false},
        {"gun 5 no entry: seat 0", false, 5, 0, true},
        {"gun 8 no entry: seat 1", false, 8, 1, true},
        {"gun 8 no entry: not seat 0", false, 8, 0, false},
        {"gun 7 pilot entry", false, 7, -1, true},
        {"gun 7 pilot entry: no seat", false, 7, 0, false},
        {"gun 9 seat entry 1", false, 9, 1, true},
        {"gun 9 seat entry: not seat 1's default", false, 9, 0, false},
        {"gun 9 seat entry: not the pilot", false, 9, -1, false},
        {"gun 40: seat 11", false, 40, 11, true},
        {"gun 40: not the pilot", false, 40, -1, false},
        {"launcher 0 no entry: pilot", true, 0, -1, true},
        {"launcher 4 no entry: pilot", true, 4, -1, true},
        {"launcher 5 no entry: seat 0", true, 5, 0, true},
        {"launcher 6 pilot entry", true, 6, -1, true},
        {"launcher 6 pilot entry: no seat", true, 6, 0, false},
        {"launcher 10 seat 0", true, 10, 0, true},
        {"launcher 10 seat entry: not seat 1", true, 10, 1, false},
        {"launcher 35: seat 10", true, 35, 10, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const bool owned = c.launcher ? launcher_hardpoint_in_seat(layout, c.hardpoint, c.seat)
                                      : gun_hardpoint_in_seat(layout, c.hardpoint, c.seat);
        EXPECT_EQ(owned, c.owned);
    }
}

TEST(WeaponsReadout, GunLineOfThePilotAndOfATurretSeat) {
    Readout r;
    r.guns = {{0, 1}, {1, 2}, {2, 5}};
    r.state.gun_toggles[1] = 0;
    EXPECT_EQ(r.lines(-1).first, "Las");
    EXPECT_EQ(r.lines(0).first, "Neu");

    r.state.gun_toggles.fill(0);
    EXPECT_EQ(r.lines(-1).first, "NONE");
    EXPECT_EQ(r.lines(3).first, "NONE");
}

TEST(WeaponsReadout, OrdnanceLineCases) {
    const struct {
        const char* name;
        std::int32_t seat;
        std::int32_t selected;
        bool available;
        std::vector<savegame::LauncherMount> launchers;
        std::int32_t selected_launcher;
        const char* line;
    } kCases[] = {
        {"nothing selected, no launchers", -1, 0, false, {}, -1, "No Missiles"},
        {"nothing selected, torpedo launcher", -1, 0, false, {{51, 0, 0}}, -1, "No Torpedoes"},
        {"nothing selected, missile launcher", -1, 0, false, {{50, 0, 0}}, -1, "No Missiles"},
        {"turret launcher does not count", -1, 0, false, {{51, 5, 0}}, -1, "No Missiles"},
        {"selected but not aboard", -1, 2, false, {{50, 0, 0}}, -1, "No Missiles"},
        {"heat seekers in the hold", -1, 2, true, {{50, 0, 0}}, -1, "Heat Seeker (3)"},
        {"torpedoes used up", -1, 1, true, {{51, 0, 0}}, -1, "No Torpedoes"},
        {"dumbfires used up", -1, 4, true, {{50, 0, 0}}, -1, "No Missiles"},
        {"forward tractor beam selected", -1, 2, true, {{50, 0, 0}, {52, 1, 0}}, 1, "Tractor Beam"},
        {"turret seat with a tractor beam", 0, 2, true, {{52, 5, 0}}, -1, "Tractor Beam"},
        {"turret seat without one", 0, 2, true, {{50, 5, 0}}, -1, "NONE"},
        {"turret seat, beam of another seat", 1, 2, true, {{52, 5, 0}}, -1, "NONE"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Readout r;
        r.hold.counts = {0, 0, 3, 0, 0};  // ids 1, 4, 2, 5, 3
        r.launchers = c.launchers;
        r.state.selected_ordnance = c.selected;
        r.state.selected_launcher = c.selected_launcher;
        if (c.available) r.state.available_ordnance.set(static_cast<std::size_t>(c.selected));
        EXPECT_EQ(r.lines(c.seat).second, c.line);
    }
}

TEST(WeaponsReadout, LauncherFamilyTextDecidesTorpedoLaunchers) {
    Readout r;
    r.state.selected_ordnance = 0;
    r.launchers = {{51, 0, 0}};
    guns::LauncherType renamed;
    renamed.id = 51;
    renamed.family = "missile";
    r.launcher_types = {renamed};
    EXPECT_EQ(r.lines(-1).second, "No Missiles");
    r.launchers = {{140, 0, 0}};
    r.launcher_types[0].id = 140;
    r.launcher_types[0].family = "torpedo";
    EXPECT_EQ(r.lines(-1).second, "No Torpedoes");
}

TEST(WeaponsReadout, FamilyEmptyTextAndModRoundCounts) {
    Readout r;
    guns::MissileType mine = missile(140, "Spider Mine");
    mine.has_family = true;
    mine.family = guns::kFamilyMine;
    r.missile_types.push_back(mine);
    r.launchers = {{50, 0, 0}};
    r.state.selected_ordnance = 140;
    r.state.available_ordnance.set(140);
    game::ModOrdnanceRegistry registry;
    registry.family_texts = {{"decoy", "No Flares"}, {"mine", "No Mines"}};
    game::set_mod_ordnance_registry(registry);
    EXPECT_EQ(r.lines(-1).second, "No Mines");
    r.hold.mod_rounds = {{140, 2}};
    EXPECT_EQ(r.lines(-1).second, "Spider Mine (2)");
    game::set_mod_ordnance_registry({});
}

TEST(WeaponsReadout, GunLineFitsTheWidthAfterThePrefix) {
    Readout r;
    r.gun_types[0].ammo_key = "LASR";
    r.gun_types[0].rounds_per_mount = 1000;
    r.guns = {{0, 1}, {0, 2}};
    const std::string full = r.lines(-1).first;
    ASSERT_EQ(full, "Las(2000),Las");
    const std::int32_t full_width = mfd_text_width("G: " + full, r.font);
    EXPECT_EQ(r.lines(-1, full_width).first, full);
    EXPECT_EQ(r.lines(-1, full_width - 1).first, "Las(2000)");
    EXPECT_EQ(r.lines(-1, mfd_text_width("G: Las(2k)", r.font)).first, "Las(2k)");
}

TEST(TargetName, OwnNameThenIdentifiedHullThenUnknown) {
    EncounterHullGpu hull;
    hull.stats.display_name = "Talon";
    EncounterHullGpu unnamed;
    const struct {
        const char* name;
        const char* ship_name;
        bool identified;
        const EncounterHullGpu* hull;
        const char* shown;
    } kCases[] = {
        {"own name even unidentified", "Miggs", false, &hull, "Miggs"},
        {"identified hull", "", true, &hull, "Talon"},
        {"unidentified, unnamed", "", false, &hull, "Unknown"},
        {"identified without art", "", true, nullptr, "Unknown"},
        {"identified hull without a name", "", true, &unnamed, "Unknown"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        sim::NpcShip ship;
        ship.name = c.ship_name;
        ship.identified = c.identified ? 1 : 0;
        EXPECT_EQ(target_readout_name(ship, c.hull), c.shown);
    }
}

}  // namespace
}  // namespace voidhaul::screens
