#include "formats/saves/savegame_write.h"

#include "formats/missions/mission_blob.h"
#include "formats/saves/savegame_entry.h"
#include "formats/saves/savegame_layout.h"
#include "formats/saves/savegame_ship_state.h"
#include "formats/saves/savegame_tree.h"

#include "fixtures/byte_writer.h"
#include "fixtures/mission_writer.h"
#include "fixtures/save_builder.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace voidhaul::savegame {
namespace {

using fixtures::Bytes;
using fixtures::iff_chunk;
using fixtures::iff_form;

fixtures::MissionSpec scripted_mission() {
    fixtures::MissionSpec m = fixtures::mission_with_save_markers();
    m.text = "Escort the convoy to Dresh.";
    return m;
}

// A base-game pilot with one carried mission, a route, odd chunks and non-zero flags.
fixtures::SaveSpec base_game_spec() {
    fixtures::SaveSpec s;
    s.hull_word = 1;
    s.base_code = 3;
    s.missions_to_date = 12;
    s.mercenaries_guild = 1;
    s.plot_name = "S1MA";
    s.plot_flags = 2;
    s.missions.push_back({"CARGO1", fixtures::stored_form(fixtures::mission_tree(scripted_mission()))});
    s.standings = fixtures::FactionArray{10, -20, 30, -40, 50, -60, 70, -80, 90};
    s.kills = fixtures::FactionArray{1, 2, 3, 4, 5, 6, 7, 8, 9};
    s.flag_head = {1, 2, 3, 4, 5, 6, 7, 8};
    s.flag_base_code = 3;
    s.rumour = 1;
    for (int i = 0; i < 256; ++i) s.mission_flags.push_back(static_cast<std::uint8_t>(i * 7));
    s.route_remaining = std::vector<std::array<std::uint8_t, 2>>{{1, 2}, {2, 5}};
    s.route_original = std::vector<std::array<std::uint8_t, 2>>{{1, 2}, {2, 5}, {5, 9}};
    s.ship.guns = {{3, 1, 10}};
    s.ship.launchers = {{50, 2, 0}};
    s.ship.missiles = {{1, 4}};
    s.ship.shield_generator = 91;
    s.ship.credits = 4000;
    s.ship.cargo = {{4, 10, 0}};
    s.ship.ecm = 25;  // odd last leaf
    return s;
}

// An expansion pilot docked at its temple base, without carried missions.
fixtures::SaveSpec expansion_spec() {
    fixtures::SaveSpec s;
    s.hull_word = 3;
    s.base_code = 60;
    s.missions_to_date = 300;
    s.merchants_guild = 1;
    s.drone_ambush = 1;
    s.plot_name = "VOWS3B";
    s.route_remaining = std::vector<std::array<std::uint8_t, 2>>{};
    s.route_original = std::vector<std::array<std::uint8_t, 2>>{{7, 8}};
    s.ship.energy = {{1, 2}, {2, 4}, {3, 1}, {4, 1}, {5, 1}, {6, 2}};
    s.ship.energy_damage = std::vector<std::uint16_t>(42, 0);
    s.ship.energy_damage[8] = 55;
    s.ship.scanner = 66;
    s.ship.jump_drive = fixtures::SaveJumpDrive{};
    s.ship.turrets = {1, 3};
    s.ship.repair_period = 400;
    s.ship.afterburner = true;
    s.ship.quadrant_maps = 15;
    s.pilot_name = "Seska Dorn";
    s.callsign = "Thorn";
    return s;
}

// Everything the readers give back, handed to the writers again.
SaveWriteFields fields_read_from(const Bytes& file) {
    SaveWriteFields f;
    const auto entry = read_save_entry(file);
    const auto chunks = split_save_chunks(file);
    const auto m = chunks ? save_chunk_layout(*chunks) : std::nullopt;
    if (!entry || !m) return f;
    f.pilot_name = entry->pilot_name;
    f.callsign = entry->callsign;
    f.hull_word = static_cast<std::uint16_t>(static_cast<int>(entry->hull) - 1);
    f.docked_base = static_cast<std::uint8_t>(entry->base_code);
    f.missions_to_date = static_cast<std::uint32_t>(*entry->missions_to_date);
    f.drone_ambush_off = entry->drone_ambush_off ? 1 : 0;
    f.guild_memberships = static_cast<std::uint16_t>((entry->mercenaries_guild ? 1 : 0) | (entry->merchants_guild ? 0x100 : 0));
    f.plot_mission = entry->plot_mission;
    std::vector<SideMissionChunk> missions;
    for (std::size_t i = 0; i < *m; ++i) {
        const Bytes& blob = (*chunks)[4 + 2 * i];
        const auto tree = parse_iff_blob(blob);
        missions.push_back({read_save_text((*chunks)[3 + 2 * i], 0, 9),
                            tree ? serialize_iff_blob(*tree) : serialize_mission_blob(*mission::read_mission(blob))});
    }
    f.carried_missions = missions;
    f.reputation = entry->faction_reputation;
    f.kills = entry->faction_kills;
    f.rumour_brushed_off = entry->rumour_brushed_off ? 1 : 0;
    f.mission_flags = entry->mission_flags;
    f.route_legs = entry->route_legs;
    const Bytes& previous = (*chunks)[6 + 2 * *m];
    if (const auto ship = read_ship_state(previous)) f.ship_record = write_ship_state(*ship, &previous);
    f.credits = entry->credits;
    f.cargo = entry->cargo;
    f.navq = entry->owned_quadrant_maps;
    return f;
}

TEST(SaveWrite, ReadThenWriteUnchangedGivesTheSameBytes) {
    fixtures::SaveSpec two = base_game_spec();
    two.missions.push_back({"PATROL", fixtures::write_mission({})});  // stored with its final pad byte
    fixtures::SaveSpec carrying_expansion = expansion_spec();
    carrying_expansion.missions.push_back({"VOWPATRL", fixtures::stored_form(fixtures::mission_tree(scripted_mission()))});
    fixtures::SaveSpec bare_base = base_game_spec();
    bare_base.missions.clear();
    const struct {
        const char* name;
        fixtures::SaveSpec spec;
    } cases[] = {
        {"base game with a carried mission", base_game_spec()},
        {"base game with two carried missions, one keeping its final pad byte", two},
        {"base game without carried missions", bare_base},
        {"expansion without carried missions", expansion_spec()},
        {"expansion with a carried mission", carrying_expansion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = fixtures::build_save(c.spec);
        EXPECT_EQ(build_save_from_template(file, {}), file);
        const SaveWriteFields f = fields_read_from(file);
        ASSERT_TRUE(f.ship_record);
        ASSERT_TRUE(f.carried_missions);
        EXPECT_EQ(f.carried_missions->size(), c.spec.missions.size());
        const auto rewritten = build_save_from_template(file, f);
        ASSERT_TRUE(rewritten);
        // A mission stored with its final pad byte comes back without it, as the stock records
        // are kept; nothing else changes.
        fixtures::SaveSpec stock = c.spec;
        for (auto& mission : stock.missions) mission.blob = serialize_iff_blob(*parse_iff_blob(mission.blob));
        EXPECT_EQ(*rewritten, fixtures::build_save(stock));
    }
}

TEST(SaveWrite, EmptyFieldsCorrectAWrongSizeWord) {
    fixtures::SaveSpec spec = base_game_spec();
    const Bytes good = fixtures::build_save(spec);
    spec.declared_length = 5;
    EXPECT_EQ(build_save_from_template(fixtures::build_save(spec), {}), good);
}

// Each case sets one field; the expected file is the fixture built with that value.
TEST(SaveWrite, SingleFieldPatchesGiveExactlyTheExpectedBytes) {
    const fixtures::SaveSpec base = base_game_spec();
    const Bytes template_file = fixtures::build_save(base);
    const fixtures::ShipSpec other_ship = expansion_spec().ship;

    struct Case {
        const char* name;
        SaveWriteFields fields;
        fixtures::SaveSpec expected;
    };
    std::vector<Case> cases;
    auto add = [&](const char* name, auto set_field, auto set_spec) {
        Case c{name, {}, base};
        set_field(c.fields);
        set_spec(c.expected);
        cases.push_back(std::move(c));
    };
    add("pilot name", [](auto& f) { f.pilot_name = "Ana Vey"; }, [](auto& s) { s.pilot_name = "Ana Vey"; });
    add("pilot name of 20 characters", [](auto& f) { f.pilot_name = "ABCDEFGHIJKLMNOPQRST"; },
        [](auto& s) { s.pilot_name = "ABCDEFGHIJKLMNOPQ"; });
    add("callsign of 14 characters", [](auto& f) { f.callsign = "ABCDEFGHIJKLMN"; },
        [](auto& s) { s.callsign = "ABCDEFGHIJKLMN"; });
    add("hull word", [](auto& f) { f.hull_word = 2; }, [](auto& s) { s.hull_word = 2; });
    add("docked base", [](auto& f) { f.docked_base = 17; }, [](auto& s) { s.base_code = 17; });
    add("missions to date past 16 bits", [](auto& f) { f.missions_to_date = 70'000; },
        [](auto& s) { s.missions_to_date = 4464; });
    add("drone ambush off", [](auto& f) { f.drone_ambush_off = 1; }, [](auto& s) { s.drone_ambush = 1; });
    add("guild memberships", [](auto& f) { f.guild_memberships = 0x0100; },
        [](auto& s) { s.mercenaries_guild = 0, s.merchants_guild = 1; });
    add("plot mission of 9 characters", [](auto& f) { f.plot_mission = PlotMission{"ABCDEFGHI", 7}; },
        [](auto& s) { s.plot_name = "ABCDEFGHI", s.plot_flags = 7; });
    add("plot mission cut to 9", [](auto& f) { f.plot_mission = PlotMission{"ABCDEFGHIJKL", 0}; },
        [](auto& s) { s.plot_name = "ABCDEFGHI", s.plot_flags = 0; });
    add("no carried missions", [](auto& f) { f.carried_missions = std::vector<SideMissionChunk>{}; },
        [](auto& s) { s.missions.clear(); });
    add("two carried missions, one name cut to 8",
        [](auto& f) { f.carried_missions = std::vector<SideMissionChunk>{{"TWELVECHARSX", {1, 2}}, {"B", {3}}}; },
        [](auto& s) { s.missions = {{"TWELVECH", {1, 2}}, {"B", {3}}}; });
    add("reputation", [](auto& f) { f.reputation = FactionValues{-1, -2, -3, -4, -5, -6, -7, -8, -9}; },
        [](auto& s) { s.standings = fixtures::FactionArray{-1, -2, -3, -4, -5, -6, -7, -8, -9}; });
    add("kills", [](auto& f) { f.kills = FactionValues{9, 8, 7, 6, 5, 4, 3, 2, 1}; },
        [](auto& s) { s.kills = fixtures::FactionArray{9, 8, 7, 6, 5, 4, 3, 2, 1}; });
    add("story base code", [](auto& f) { f.story_base_code = 44; }, [](auto& s) { s.flag_base_code = 44; });
    add("rumour brushed off", [](auto& f) { f.rumour_brushed_off = 0; }, [](auto& s) { s.rumour = 0; });
    add("ten mission flags",
        [](auto& f) { f.mission_flags = std::vector<std::uint8_t>(10, 0xEE); },
        [](auto& s) { std::fill_n(s.mission_flags.begin(), 10, 0xEE); });
    add("300 mission flags",
        [](auto& f) { f.mission_flags = std::vector<std::uint8_t>(300, 0x42); },
        [](auto& s) { s.mission_flags.assign(256, 0x42); });
    add("route legs",
        [](auto& f) { f.route_legs = std::vector<mission::JumpInfo>{{4, 6}, {6, 7}, {7, 1}}; },
        [](auto& s) { s.route_remaining = std::vector<std::array<std::uint8_t, 2>>{{4, 6}, {6, 7}, {7, 1}}; });
    add("ship record",
        [&](auto& f) { f.ship_record = fixtures::ship_record(other_ship); },
        [&](auto& s) { s.ship = other_ship; });
    add("credits", [](auto& f) { f.credits = 0xA1B2C3D4; }, [](auto& s) { s.ship.credits = 0xA1B2C3D4; });
    add("cargo",
        [](auto& f) {
            CargoEntry hidden;
            hidden.type = 37, hidden.quantity = 300, hidden.hidden = true;
            CargoEntry plain;
            plain.type = 2, plain.quantity = 5;
            f.cargo = std::vector<CargoEntry>{hidden, plain};
        },
        [](auto& s) { s.ship.cargo = {{37, 300, 1}, {2, 5, 0}}; });
    add("cargo emptied", [](auto& f) { f.cargo = std::vector<CargoEntry>{}; }, [](auto& s) { s.ship.cargo.clear(); });
    add("quadrant maps 0 without NAVQ", [](auto& f) { f.navq = 0; }, [](auto&) {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(build_save_from_template(template_file, c.fields), fixtures::build_save(c.expected));
    }
}

TEST(SaveWrite, PatchesThatAddChunksPlaceThemLast) {
    fixtures::SaveSpec base = base_game_spec();
    base.route_remaining.reset();
    base.ship.ecm.reset();
    const Bytes template_file = fixtures::build_save(base);

    SaveWriteFields route;
    route.route_legs = std::vector<mission::JumpInfo>{{3, 4}};
    fixtures::SaveSpec expected = base;
    expected.replace_chunk[5 + 2] = fixtures::stored_form(
        iff_form("SSSS", {iff_chunk("ORIG", Bytes{1, 2, 2, 5, 5, 9}), iff_chunk("SECT", Bytes{3, 4})}));
    EXPECT_EQ(build_save_from_template(template_file, route), fixtures::build_save(expected));

    SaveWriteFields navq;
    navq.navq = 1;
    expected = base;
    expected.ship.quadrant_maps = 1;
    EXPECT_EQ(build_save_from_template(template_file, navq), fixtures::build_save(expected));

    base.ship.quadrant_maps = 3;
    navq.navq = 9;
    expected = base;
    expected.ship.quadrant_maps = 9;
    EXPECT_EQ(build_save_from_template(fixtures::build_save(base), navq), fixtures::build_save(expected));
}

TEST(SaveWrite, FailedPatchesGiveNoSaveAtAll) {
    const fixtures::SaveSpec base = base_game_spec();
    const Bytes template_file = fixtures::build_save(base);
    auto broken = [&](auto change) {
        fixtures::SaveSpec s = base;
        change(s);
        return fixtures::build_save(s);
    };
    fixtures::ShipSpec short_crgi_ship;
    auto fite = fixtures::ship_fite(short_crgi_ship);
    for (auto& c : fite.children) {
        if (c.is_form && c.form_type == "CRGO") c.children[1].data.resize(3);
    }
    const Bytes short_crgi = fixtures::stored_form(fixtures::ship_real(fite));
    auto fite_empty_navq = fixtures::ship_fite({});
    fite_empty_navq.children.push_back(iff_chunk("NAVQ", Bytes{}));
    auto fite_no_data = fixtures::ship_fite({});
    for (auto& c : fite_no_data.children) {
        if (c.is_form && c.form_type == "CRGO") c.children.erase(c.children.begin() + 2);
    }

    SaveWriteFields name_and_credits;
    name_and_credits.pilot_name = "Applied First";
    name_and_credits.credits = 5;
    SaveWriteFields credits;
    credits.credits = 5;
    SaveWriteFields reputation;
    reputation.reputation = FactionValues{};
    SaveWriteFields kills;
    kills.kills = FactionValues{};
    SaveWriteFields route;
    route.route_legs = std::vector<mission::JumpInfo>{};
    SaveWriteFields navq;
    navq.navq = 2;
    SaveWriteFields cargo;
    cargo.cargo = std::vector<CargoEntry>{};
    SaveWriteFields fite_on_top;
    fite_on_top.ship_record = fixtures::stored_form(fixtures::ship_fite({}));

    const struct {
        const char* name;
        Bytes file;
        SaveWriteFields fields;
    } cases[] = {
        {"template that does not split", Bytes(40, 0), {}},
        {"template without the save layout", *join_save_chunks({Bytes(9, 0), Bytes(10, 0)}), {}},
        {"credits into a CRGI of 3 bytes, after a name", broken([&](auto& s) { s.ship_bytes = short_crgi; }),
         name_and_credits},
        {"credits into a ship record that does not parse", broken([](auto& s) { s.ship_bytes = Bytes{1, 2, 3}; }), credits},
        {"reputation without SCOR", broken([](auto& s) { s.standings.reset(); }), reputation},
        {"kills without KILL", broken([](auto& s) { s.kills.reset(); }), kills},
        {"reputation into a damaged PLAY", broken([](auto& s) { s.replace_chunk[3 + 2] = Bytes(20, 'X'); }), reputation},
        {"route into a record of another form",
         broken([](auto& s) { s.replace_chunk[5 + 2] = fixtures::stored_form(iff_form("PLAY", {})); }), route},
        {"quadrant maps into an empty NAVQ", broken([&](auto& s) { s.ship_bytes = fixtures::stored_form(fixtures::ship_real(fite_empty_navq)); }),
         navq},
        {"cargo without DATA", broken([&](auto& s) { s.ship_bytes = fixtures::stored_form(fixtures::ship_real(fite_no_data)); }),
         cargo},
        {"a FORM FITE as the ship record", template_file, fite_on_top},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(build_save_from_template(c.file, c.fields));
    }
}

TEST(SaveWrite, SaveTooLargeForTheChunkTableIsNotWritten) {
    test::LogCapture log;
    const Bytes template_file = fixtures::build_save(base_game_spec());
    SaveWriteFields f;
    f.carried_missions = std::vector<SideMissionChunk>{{"BIG", Bytes(70'000, 1)}};
    EXPECT_FALSE(build_save_from_template(template_file, f));
    EXPECT_TRUE(log.contains("WARNING"));
    // Just small enough: the last chunk starts at byte 65,535.
    std::size_t others = 4 + 4 * 11;
    const auto chunks = *split_save_chunks(template_file);
    for (std::size_t k = 0; k + 1 < chunks.size(); ++k) {
        if (k != 4) others += chunks[k].size();
    }
    const std::size_t room = 65'535 - others;
    f.carried_missions = std::vector<SideMissionChunk>{{"BIG", Bytes(room, 1)}};
    const auto fits = build_save_from_template(template_file, f);
    ASSERT_TRUE(fits);
    EXPECT_EQ(split_save_chunks(*fits)->at(4), Bytes(room, 1));
}

TEST(SaveWrite, TruncationsAreLoggedAsWarnings) {
    const Bytes template_file = fixtures::build_save(base_game_spec());
    const struct {
        const char* name;
        SaveWriteFields fields;
        bool warns;
    } cases[] = {
        {"pilot name of 18", [] { SaveWriteFields f; f.pilot_name = std::string(18, 'a'); return f; }(), true},
        {"pilot name of 17", [] { SaveWriteFields f; f.pilot_name = std::string(17, 'a'); return f; }(), false},
        {"callsign of 15", [] { SaveWriteFields f; f.callsign = std::string(15, 'a'); return f; }(), true},
        {"plot mission of 10", [] { SaveWriteFields f; f.plot_mission = PlotMission{std::string(10, 'a'), 0}; return f; }(), true},
        {"mission name of 9",
         [] { SaveWriteFields f; f.carried_missions = std::vector<SideMissionChunk>{{std::string(9, 'a'), {}}}; return f; }(), true},
        {"missions to date of 65,536", [] { SaveWriteFields f; f.missions_to_date = 65'536; return f; }(), true},
        {"missions to date of 65,535", [] { SaveWriteFields f; f.missions_to_date = 65'535; return f; }(), false},
        {"257 mission flags", [] { SaveWriteFields f; f.mission_flags = std::vector<std::uint8_t>(257, 1); return f; }(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        EXPECT_TRUE(build_save_from_template(template_file, c.fields));
        EXPECT_EQ(log.contains("WARNING"), c.warns);
        if (c.warns) {
            EXPECT_TRUE(log.contains("[save"));
        }
    }
}

}  // namespace
}  // namespace voidhaul::savegame
