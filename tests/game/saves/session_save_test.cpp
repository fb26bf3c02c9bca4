#include "game/saves/session_save.h"

#include "game/game_state_guard.h"
#include "game/fitting/hull_profile.h"
#include "game/saves/mod_cargo_fold.h"
#include "game/session/player_session.h"
#include "game/save_bridge_fixtures.h"
#include "game/sim_log_recorder.h"
#include "game/saves/side_mission_save.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <functional>

namespace voidhaul::game {
namespace {

using test::Bytes;

// The members the stock save keeps, template bytes aside.
void expect_same_saved_members(const PlayerSession& a, const PlayerSession& b, bool quadrant_maps = true) {
    EXPECT_EQ(a.pilot_record_flag, b.pilot_record_flag);
    EXPECT_EQ(a.pilot_name, b.pilot_name);
    EXPECT_EQ(a.callsign, b.callsign);
    EXPECT_EQ(a.base, b.base);
    EXPECT_EQ(a.mission_flags, b.mission_flags);
    EXPECT_EQ(a.rumour_brushed_off, b.rumour_brushed_off);
    EXPECT_EQ(a.route_waypoints_left, b.route_waypoints_left);
    EXPECT_EQ(a.route_legs, b.route_legs);
    EXPECT_EQ(a.flown_ship, b.flown_ship);
    EXPECT_EQ(a.credits, b.credits);
    EXPECT_EQ(a.cargo, b.cargo);
    EXPECT_EQ(a.faction_standing, b.faction_standing);
    EXPECT_EQ(a.faction_kills, b.faction_kills);
    EXPECT_EQ(a.missions_to_date, b.missions_to_date);
    EXPECT_EQ(a.kills_to_date, b.kills_to_date);
    EXPECT_EQ(a.mercenaries_guild, b.mercenaries_guild);
    EXPECT_EQ(a.merchants_guild, b.merchants_guild);
    EXPECT_EQ(a.plot_mission, b.plot_mission);
    EXPECT_EQ(a.side_missions, b.side_missions);
    if (quadrant_maps) {
        EXPECT_EQ(a.quadrant_maps, b.quadrant_maps);
    }
}

// Which of the patches a field set holds.
std::vector<std::string> fields_set(const savegame::SaveWriteFields& f) {
    std::vector<std::string> out;
    const auto add = [&](bool set, const char* name) {
        if (set) out.emplace_back(name);
    };
    add(!f.pilot_name.empty(), "pilot name");
    add(!f.callsign.empty(), "callsign");
    add(f.hull_word.has_value(), "hull word");
    add(f.docked_base.has_value(), "status base");
    add(f.missions_to_date.has_value(), "missions to date");
    add(f.drone_ambush_off.has_value(), "drone ambush");
    add(f.guild_memberships.has_value(), "guilds");
    add(f.plot_mission.has_value(), "plot mission");
    add(f.carried_missions.has_value(), "carried missions");
    add(f.reputation.has_value(), "standings");
    add(f.kills.has_value(), "kills");
    add(f.story_base_code.has_value(), "flag block base");
    add(f.rumour_brushed_off.has_value(), "rumour");
    add(f.mission_flags.has_value(), "mission flags");
    add(f.route_legs.has_value(), "route legs");
    add(f.ship_record.has_value(), "ship record");
    add(f.credits.has_value(), "credits");
    add(f.cargo.has_value(), "cargo");
    add(f.navq.has_value(), "navq");
    return out;
}

TEST(SessionSave, RoundTripOfBothGamesKeepsEveryByte) {
    test::ModCargoGuard mods({test::mod_grain()});
    const struct {
        const char* name;
        bool expansion;
        bool missions;
        bool navq;
    } kCases[] = {
        {"Tessarine .SAV", false, false, true},
        {"Tessarine .SAV with two missions", false, true, true},
        {"Vowfire .PRS", true, false, true},
        {"Vowfire .PRS with two missions", true, true, true},
        {"Vowfire .PRS without NAVQ", true, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fixtures::SaveSpec spec = test::bridge_save_spec(c.expansion, c.missions);
        if (!c.navq) spec.ship.quadrant_maps.reset();
        const Bytes file = fixtures::build_save(spec);

        PlayerSession first = test::session_from(file);
        ASSERT_EQ(first.side_missions.size(), c.missions ? 2u : 0u);
        assign_side_mission_save_names(first);
        const auto written = build_session_save(first, c.expansion);
        ASSERT_TRUE(written.has_value());
        if (c.navq) {
            EXPECT_EQ(*written, file);
        } else {
            // The ship record always carries NAVQ: the one difference is a NAVQ chunk of 0.
            EXPECT_NE(*written, file);
            fixtures::SaveSpec with_navq = spec;
            with_navq.ship.quadrant_maps = 0;
            EXPECT_EQ(*written, fixtures::build_save(with_navq));
        }

        PlayerSession adopted = first;
        adopt_written_save(adopted, *written);
        const PlayerSession second = test::session_from(*written);
        expect_same_saved_members(first, second, c.navq);
        if (!c.navq) {
            EXPECT_EQ(second.quadrant_maps, std::optional<std::uint8_t>(0));
        }

        const std::vector<std::string> always = {"status base", "missions to date", "carried missions", "standings",
                                                 "kills", "mission flags", "ship record"};
        EXPECT_EQ(fields_set(save_fields_from_session(adopted, c.expansion)), always);
        EXPECT_EQ(build_session_save(adopted, c.expansion), adopted.save_template);
    }
}

TEST(SessionSave, AdoptionMarksTheScannerInTheTemplateOnly) {
    const Bytes file = fixtures::build_save(test::bridge_save_spec(false, false));
    PlayerSession s = test::session_from(file);
    s.template_ship_id = 0;
    s.flown_ship.id = 5;
    for (const bool scanner : {true, false}) {
        SCOPED_TRACE(scanner);
        if (!scanner) s.flown_ship.scanner.reset();
        adopt_written_save(s, file);
        EXPECT_EQ(s.template_ship_id, 5);
        const auto chunks = test::chunks_of(s.save_template);
        ASSERT_FALSE(chunks.empty());
        EXPECT_EQ(chunks[0][8], scanner ? 3 : 0);
        Bytes expected = file;
        expected[4 + 4 * 9 + 8] = scanner ? 3 : 0;
        EXPECT_EQ(s.save_template, expected);
    }
    adopt_written_save(s, Bytes{1, 2, 3});
    EXPECT_EQ(s.save_template, (Bytes{1, 2, 3}));  // not a chunk table: kept as written
}

// One change to a loaded session, and what it does to the bytes written.
struct ChangeCase {
    const char* name;
    bool expansion;
    std::function<void(PlayerSession&)> change;
    std::function<void(const std::vector<Bytes>& chunks, const savegame::ShipState& ship)> check;
};

TEST(SessionSave, SingleChangesAndTheBytesTheyGive) {
    test::GameStateGuard state;
    test::ModCargoGuard mods({test::mod_grain()});
    const auto torpedo_launchers = [](PlayerSession& s) {
        s.flown_ship.launchers = {{51, 2, 0}, {51, 3, 0}};
    };
    const ChangeCase kCases[] = {
        {"Ilvenna 59 in Vowfire", true, [](PlayerSession& s) { s.base = 59; },
         [](const auto& c, const auto&) {
             EXPECT_EQ(c[0][2], 59);
             EXPECT_EQ(c[c.size() - 5][8], 60);
         }},
        {"Ilvenna 60 in Vowfire", true, [](PlayerSession& s) { s.base = 60; },
         [](const auto& c, const auto&) {
             EXPECT_EQ(c[0][2], 59);
             EXPECT_EQ(c[c.size() - 5][8], 60);
         }},
        {"base 59 in Tessarine", false, [](PlayerSession& s) { s.base = 59; },
         [](const auto& c, const auto&) {
             EXPECT_EQ(c[0][2], 59);
             EXPECT_EQ(c[c.size() - 5][8], 59);
         }},
        {"base 60 in Tessarine", false, [](PlayerSession& s) { s.base = 60; },
         [](const auto& c, const auto&) {
             EXPECT_EQ(c[0][2], 60);
             EXPECT_EQ(c[c.size() - 5][8], 60);
         }},
        {"no missions to date", false, [](PlayerSession& s) { s.missions_to_date.reset(); },
         [](const auto& c, const auto&) {
             EXPECT_EQ(c[0][3], 7);  // the template's
             EXPECT_EQ(c[0][4], 0);
         }},
        {"7 torpedoes on 2 launchers", false,
         [&](PlayerSession& s) {
             torpedo_launchers(s);
             s.flown_ship.ordnance.counts = {7, 0, 6, 0, 0};
         },
         [](const auto&, const auto& ship) {
             EXPECT_EQ(ship.missiles, (std::vector<savegame::MissileAmmo>{{2, 6}, {1, 4}, {1, 3}}));
         }},
        {"70000 heat seekers", false, [](PlayerSession& s) { s.flown_ship.ordnance.counts = {0, 0, 70000, 0, 0}; },
         [](const auto&, const auto& ship) {
             EXPECT_EQ(ship.missiles, (std::vector<savegame::MissileAmmo>{{2, 65535}}));
         }},
        {"gun 11", false, [](PlayerSession& s) { s.flown_ship.guns[0].type = 11; },
         [](const auto&, const auto& ship) {
             ASSERT_FALSE(ship.guns.empty());
             EXPECT_EQ(ship.guns[0], (savegame::GunMount{8, 2, 10}));
         }},
        {"turrets 0 and 2", false,
         [](PlayerSession& s) {
             s.flown_ship.turret_slots = {{ShipLoadout::TurretSlot::kKindRecord, 0, true, {}},
                                          {ShipLoadout::TurretSlot::kKindRecord, 2, true, {}}};
         },
         [](const auto&, const auto& ship) { EXPECT_EQ(ship.turrets, (std::vector<std::uint8_t>{3, 1})); }},
        {"shield tier 5", false, [](PlayerSession& s) { s.flown_ship.shield_tier = 5; },
         [](const auto&, const auto& ship) {
             ASSERT_TRUE(ship.shield.has_value());
             EXPECT_EQ(ship.shield->level, 94);
             EXPECT_EQ(ship.shield->damage, 4);
         }},
        {"shield tier 6", false, [](PlayerSession& s) { s.flown_ship.shield_tier = 6; },
         [](const auto&, const auto& ship) {
             ASSERT_TRUE(ship.shield.has_value());
             EXPECT_EQ(ship.shield->level, 101);
         }},
        {"capacity 75", false,
         [](PlayerSession& s) {
             s.flown_ship.hull = savegame::HullClass::zaziz;
             s.flown_ship.cargo_capacity = 75;
         },
         [](const auto& c, const auto& ship) {
             EXPECT_EQ(c[0][0], 1);  // the Zaziz hull word
             EXPECT_EQ(ship.cargo_capacity, 75);
             EXPECT_EQ(ship.crgi_extra[1], 1);
         }},
        {"capacity 65535", false,
         [](PlayerSession& s) {
             detail::hull_profile_registry().profiles[2].cargo_capacity = 50000;  // Zadave
             s.flown_ship.cargo_capacity = 60000;
         },
         [](const auto&, const auto& ship) {
             EXPECT_EQ(ship.cargo_capacity, 65535);
             EXPECT_EQ(ship.crgi_extra[1], 1);
         }},
        {"a mod stack folding 64535", false,
         [](PlayerSession& s) {
             s.cargo = {{"Grain", 3, 1000, false, 0}, {"Spelt", 50, 65000, false, -1}};
         },
         [](const auto&, const auto& ship) {
             EXPECT_EQ(ship.cargo, (std::vector<savegame::CargoRecord>{{3, 65535, 0}}));
         }},
    };
    for (const ChangeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        PlayerSession s = test::session_from(fixtures::build_save(test::bridge_save_spec(c.expansion, false)));
        c.change(s);
        const auto written = build_session_save(s, c.expansion);
        ASSERT_TRUE(written.has_value());
        c.check(test::chunks_of(*written), test::ship_of(*written));
    }
}

TEST(SessionSave, FoldRecordsWhatWasAdded) {
    test::ModCargoGuard mods({test::mod_grain()});
    const FoldedCargo folded =
        fold_mod_cargo_for_save({{"Grain", 3, 1000, false, 0}, {"Spelt", 50, 65000, false, -1}}, true);
    ASSERT_EQ(folded.mod.size(), 1u);
    EXPECT_EQ(folded.mod[0], (SavedModCargo{"farms/spelt", 65000, false, 3, 64535, 1}));
}

TEST(SessionSave, MissionsToDatePastSixteenBitsWarns) {
    test::SimLogRecorder log;
    PlayerSession s = test::session_from(fixtures::build_save(test::bridge_save_spec(false, false)));
    const struct {
        std::int32_t missions;
        std::uint16_t stored;
        bool warned;
    } kCases[] = {{9999, 9999, false}, {-3, 0xFFFD, false}, {40000, 40000, true}, {70001, 4465, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.missions);
        test::SimLogRecorder::lines().clear();
        s.missions_to_date = c.missions;
        const auto written = build_session_save(s, false);
        ASSERT_TRUE(written.has_value());
        const auto chunks = test::chunks_of(*written);
        EXPECT_EQ(chunks[0][3] | (chunks[0][4] << 8), c.stored);
        EXPECT_EQ(!test::SimLogRecorder::lines().empty(), c.warned);
    }
}

TEST(SessionSave, LongNameAndCallsignAreCutWithAWarning) {
    test::LogCapture log;
    PlayerSession s = test::session_from(fixtures::build_save(test::bridge_save_spec(false, false)));
    s.pilot_name = "Abcdefghijklmnopqrstu";
    s.callsign = "Callsign-too-long";
    const auto written = build_session_save(s, false);
    ASSERT_TRUE(written.has_value());
    const PlayerSession back = test::session_from(*written);
    EXPECT_EQ(back.pilot_name, "Abcdefghijklmnopq");
    EXPECT_EQ(back.callsign, "Callsign-too-l");
    EXPECT_TRUE(log.contains("pilot name of 21 characters cut to 17"));
    EXPECT_TRUE(log.contains("callsign of 17 characters cut to 14"));
}

TEST(SessionSave, MissionsPastTheChunkTableGiveNoBytes) {
    test::LogCapture log;
    PlayerSession s = test::session_from(fixtures::build_save(test::bridge_save_spec(false, false)));
    for (int i = 0; i < 3; ++i) {
        fixtures::MissionSpec big;
        big.text = std::string(25000, 'a' + i);
        SideMission side;
        side.blob = test::stored_mission(big);
        side.mission.text = *big.text;
        s.side_missions.push_back(side);
    }
    assign_side_mission_save_names(s);
    EXPECT_FALSE(build_session_save(s, false).has_value());
    EXPECT_TRUE(log.contains("past what the 16-bit chunk table can hold"));

    s.side_missions.pop_back();  // two fit
    const auto written = build_session_save(s, false);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(test::session_from(*written).side_missions.size(), 2u);
}

TEST(SessionSave, SidecarMissionsStayOutOfTheSave) {
    PlayerSession s = test::session_from(fixtures::build_save(test::bridge_save_spec(true, true)));
    s.side_missions[0].mod_base = "frontier/outpost";
    assign_side_mission_save_names(s);
    const auto written = build_session_save(s, true);
    ASSERT_TRUE(written.has_value());
    const PlayerSession back = test::session_from(*written);
    ASSERT_EQ(back.side_missions.size(), 1u);
    EXPECT_EQ(back.side_missions[0].save_name, "RNDM1");
}

// Two missions of one name are stored under it, in order, and both come back with it; so are
// two sidecar missions of one name.
TEST(SessionSave, MissionsOfOneNameAllComeBack) {
    PlayerSession s = test::session_from(fixtures::build_save(test::bridge_save_spec(false, true)));
    ASSERT_EQ(s.side_missions.size(), 2u);
    s.side_missions[1].save_name = "CARGO1";
    assign_side_mission_save_names(s);
    const auto written = build_session_save(s, false);
    ASSERT_TRUE(written.has_value());
    const PlayerSession back = test::session_from(*written);
    ASSERT_EQ(back.side_missions.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.side_missions[i].save_name, "CARGO1");
        EXPECT_EQ(back.side_missions[i].mission, s.side_missions[i].mission);
        EXPECT_EQ(back.side_missions[i].blob, side_mission_blob(s.side_missions[i]));
    }
    EXPECT_NE(back.side_missions[0].mission, back.side_missions[1].mission);

    for (SideMission& m : s.side_missions) m.mod_base = "frontier/outpost";
    const std::vector<SavedSideMission> sidecar = sidecar_side_missions(s);
    ASSERT_EQ(sidecar.size(), 2u);
    PlayerSession restored;
    EXPECT_TRUE(restore_sidecar_side_missions(restored, sidecar, [](const SavedSideMission&) { return true; }).empty());
    ASSERT_EQ(restored.side_missions.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(restored.side_missions[i].save_name, "CARGO1");
        EXPECT_EQ(restored.side_missions[i].mission, s.side_missions[i].mission);
    }
}

TEST(SessionSave, NothingWithoutAUsableTemplate) {
    PlayerSession s = test::session_from(fixtures::build_save(test::bridge_save_spec(false, false)));
    PlayerSession empty = s;
    empty.save_template.clear();
    EXPECT_FALSE(build_session_save(empty, false).has_value());

    fixtures::SaveSpec broken_ship = test::bridge_save_spec(false, false);
    broken_ship.ship_bytes = fixtures::stored_form(fixtures::iff_form("REAL", {fixtures::iff_chunk("JUNK", "xx")}));
    PlayerSession broken = s;
    broken.save_template = fixtures::build_save(broken_ship);
    EXPECT_FALSE(build_session_save(broken, false).has_value());

    PlayerSession not_a_save = s;
    not_a_save.save_template = Bytes(40, 7);
    EXPECT_FALSE(build_session_save(not_a_save, false).has_value());
}

TEST(SessionSave, ADifferentShipIsBuiltFromItsLoadout) {
    PlayerSession s = test::session_from(fixtures::build_save(test::bridge_save_spec(false, false)));
    s.flown_ship.id = s.next_ship_id++;  // another ship than the template's
    const auto written = build_session_save(s, false);
    ASSERT_TRUE(written.has_value());
    const savegame::ShipState ship = test::ship_of(*written);
    // Rebuilt: missiles by type, the torpedoes last split over the two launchers; the jump
    // drive with its stock constants.
    EXPECT_EQ(ship.missiles, (std::vector<savegame::MissileAmmo>{{2, 6}, {4, 3}, {1, 4}, {1, 3}}));
    EXPECT_EQ(ship.jump_drive, (savegame::JumpDriveState{{4, 6}, {400, 3}, 2}));
    // Kept: the template's control and cargo info, and its cargo records (the hold is the same).
    EXPECT_EQ(ship.ctrl, fixtures::bytes_of("PLAYPLAN"));
    EXPECT_EQ(ship.cargo.size(), 3u);
}

TEST(SessionSave, SeedingANewPilot) {
    PlayerSession s;
    s.flown_ship.id = 4;
    seed_new_pilot_from_template(s, {});
    EXPECT_EQ(s.template_ship_id, 0);
    EXPECT_FALSE(build_session_save(s, true).has_value());

    const Bytes seed = fixtures::build_save(test::bridge_save_spec(true, false));
    seed_new_pilot_from_template(s, seed);
    EXPECT_EQ(s.save_template, seed);
    EXPECT_EQ(s.template_ship_id, 4);
    EXPECT_EQ(s.route_legs, (std::vector<mission::JumpInfo>{{4, 5}, {5, 9}}));
    EXPECT_EQ(s.route_waypoints_left, std::optional<std::uint32_t>(2));
}

TEST(SessionSave, HullCodes) {
    EXPECT_FALSE(hull_code(savegame::HullClass::none).has_value());
    EXPECT_EQ(hull_code(savegame::HullClass::dozeva), std::optional<std::uint16_t>(0));
    EXPECT_EQ(hull_code(savegame::HullClass::zaziz), std::optional<std::uint16_t>(1));
    EXPECT_EQ(hull_code(savegame::HullClass::dazivazaz), std::optional<std::uint16_t>(2));
    EXPECT_EQ(hull_code(savegame::HullClass::zadave), std::optional<std::uint16_t>(3));
}

}  // namespace
}  // namespace voidhaul::game
