#include "game/session/guild_office.h"

#include "fixtures/byte_writer.h"
#include "fixtures/iff_writer.h"
#include "game/game_state_guard.h"
#include "game/session/player_session.h"

#include <gtest/gtest.h>

#include <set>

namespace voidhaul::game {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;

PlayerSession pilot(bool member, std::optional<std::int32_t> missions, std::optional<std::uint32_t> credits) {
    PlayerSession s;
    s.merchants_guild = member;
    s.missions_to_date = missions;
    s.credits = credits;
    return s;
}

std::set<std::size_t> entries_over_rolls(const PlayerSession& s, std::size_t count) {
    std::set<std::size_t> seen;
    for (int roll = 0; roll < 200; ++roll) {
        if (const auto e = guild_office_entry(Guild::merchants, s, count, roll)) seen.insert(*e);
    }
    return seen;
}

TEST(GuildOffice, MemberEntriesGrowWithMissionsFlown) {
    const struct {
        const char* name;
        std::optional<std::int32_t> missions;
        std::size_t count;
        std::set<std::size_t> entries;
    } kCases[] = {
        {"0 missions", 0, 12, {2}},
        {"no counter", std::nullopt, 12, {2}},
        {"7 missions", 7, 12, {2, 3}},
        {"45 missions", 45, 12, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"900 missions", 900, 12, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"a table of 2", 45, 2, {}},
        {"a negative counter", -20, 12, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(entries_over_rolls(pilot(true, c.missions, 0), c.count), c.entries);
    }
    const PlayerSession seven = pilot(true, 7, 0);
    EXPECT_EQ(guild_office_entry(Guild::merchants, seven, 12, 4), std::optional<std::size_t>(2));
    EXPECT_EQ(guild_office_entry(Guild::merchants, seven, 12, 5), std::optional<std::size_t>(3));
    EXPECT_EQ(guild_office_entry(Guild::merchants, seven, 12, -1), std::optional<std::size_t>(3));
}

TEST(GuildOffice, NonMembersSeeTheFee) {
    const struct {
        const char* name;
        Guild guild;
        std::optional<std::uint32_t> credits;
        std::optional<std::size_t> entry;
    } kCases[] = {
        {"999 at the Merchants'", Guild::merchants, 999, 0},
        {"1000 at the Merchants'", Guild::merchants, 1000, 1},
        {"no credits", Guild::merchants, std::nullopt, 0},
        {"4999 at the Mercenaries'", Guild::mercenaries, 4999, 0},
        {"5000 at the Mercenaries'", Guild::mercenaries, 5000, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(guild_office_entry(c.guild, pilot(false, 0, c.credits), 12, 0), c.entry);
    }
    EXPECT_FALSE(guild_office_entry(Guild::merchants, pilot(false, 0, 5000), 1, 0).has_value());
}

TEST(GuildOffice, JoiningTakesTheFee) {
    const struct {
        const char* name;
        Guild guild;
        bool answer;
        std::optional<std::uint32_t> credits;
        std::optional<std::uint32_t> after;
        bool member;
    } kCases[] = {
        {"Mercenaries' with 3000", Guild::mercenaries, true, 3000, 0, true},
        {"Mercenaries' with 8000", Guild::mercenaries, true, 8000, 3000, true},
        {"Merchants' without credits", Guild::merchants, true, std::nullopt, 0, true},
        {"no", Guild::merchants, false, 2000, 2000, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PlayerSession s = pilot(false, 0, c.credits);
        apply_guild_office_answer(s, c.guild, c.answer);
        EXPECT_EQ(s.credits, c.after);
        EXPECT_EQ(is_guild_member(s, c.guild), c.member ? 1 : 0);
        EXPECT_EQ(is_guild_member(s, c.guild == Guild::merchants ? Guild::mercenaries : Guild::merchants), 0);
    }
}

// FORM INFO with a TABL of offsets, then CONV chunks; offsets name a chunk's place minus 4.
Bytes info_table(const std::vector<std::int64_t>& targets, const std::vector<fixtures::IffNode>& chunks) {
    // Layout: FORM header (12), TABL header (8) and its entries, then the chunks.
    const std::size_t table_end = 12 + 8 + 4 * targets.size();
    std::vector<std::size_t> starts;
    std::size_t at = table_end;
    for (const fixtures::IffNode& c : chunks) {
        starts.push_back(at);
        at += fixtures::write_iff(c).size();
    }
    ByteWriter tabl;
    for (std::int64_t t : targets) {
        tabl.u32_le(t < 0 ? static_cast<std::uint32_t>(-t) : static_cast<std::uint32_t>(starts[static_cast<std::size_t>(t)] - 4));
    }
    std::vector<fixtures::IffNode> children = {fixtures::iff_chunk("TABL", tabl.take())};
    children.insert(children.end(), chunks.begin(), chunks.end());
    return fixtures::write_iff(fixtures::iff_form("INFO", children));
}

TEST(GuildInfoTable, EntriesStayAtTheirIndexes) {
    using fixtures::iff_chunk;
    const Bytes file = info_table({0, 1, 2, -100000, 3},
                                  {iff_chunk("CONV", std::string_view("MRCHNM1\0junk", 12)),
                                   iff_chunk("TEXT", "not a conversation"), iff_chunk("CONV", "MRCHMB2"),
                                   iff_chunk("CONV", "")});
    EXPECT_EQ(parse_guild_info_table(file), (std::vector<std::string>{"MRCHNM1", "", "MRCHMB2", "", ""}));
}

TEST(GuildInfoTable, DamagedTables) {
    using fixtures::iff_chunk;
    const Bytes good = info_table({0}, {iff_chunk("CONV", "MERCNM1")});
    Bytes long_length = good;
    long_length[12 + 8 + 4 + 4 + 3] = 0xFF;  // the CONV length runs past the file
    Bytes long_name = info_table({0}, {iff_chunk("CONV", std::string(400, 'n'))});
    const struct {
        const char* name;
        Bytes file;
        std::vector<std::string> names;
    } kCases[] = {
        {"11 bytes", Bytes(good.begin(), good.begin() + 11), {}},
        {"no TABL", fixtures::write_iff(fixtures::iff_form("INFO", {iff_chunk("CONV", "X")})), {}},
        {"a TABL of 3 bytes", fixtures::write_iff(fixtures::iff_form("INFO", {iff_chunk("TABL", Bytes{1, 2, 3})})), {}},
        {"a length past the end", long_length, {"MERCNM1"}},
        {"a name cut at its limit", long_name, {std::string(kMaxGuildConversationName, 'n')}},
        {"cut inside the entry list", Bytes(good.begin(), good.begin() + 22), {}},
        {"cut after the entry list", Bytes(good.begin(), good.begin() + 24), {""}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse_guild_info_table(c.file), c.names);
    }
}

TEST(DifficultyPilot, FiguresOfTheSession) {
    test::GameStateGuard state;
    PlayerSession s;
    EXPECT_EQ(difficulty_pilot(s), (misntext::DifficultyPilot{0, 0, 0}));
    s.credits = 900;
    s.missions_to_date = 12;
    s.flown_ship.hull = savegame::HullClass::dazivazaz;
    EXPECT_EQ(difficulty_pilot(s), (misntext::DifficultyPilot{900, 12, 2}));

    misntext::MissionUniverse universe;
    misntext::NavPointClaims claims;
    const std::vector<std::string> names = {"TYPE1"};
    const misntext::MissionFileContext ctx = mission_file_context(s, universe, claims, names, true);
    EXPECT_EQ(ctx.universe, &universe);
    EXPECT_EQ(ctx.claims, &claims);
    EXPECT_EQ(ctx.type_names, &names);
    EXPECT_TRUE(ctx.expansion);
    EXPECT_EQ(ctx.pilot, difficulty_pilot(s));
}

SideMission with_cargo(std::uint8_t commodity, std::uint8_t quantity) {
    SideMission m;
    m.mission.cargo = mission::CargoInfo{17, commodity, quantity};
    return m;
}

TEST(AcceptSideMission, TheCounterWrapsAndComesBack) {
    PlayerSession s;
    s.missions_to_date = 9998;
    std::optional<std::int32_t> seen;
    const SideMissionBuilder build = [&](const PlayerSession& p) {
        seen = p.missions_to_date;
        return std::optional<SideMission>(SideMission{});
    };
    EXPECT_EQ(accept_side_mission(s, build), AcceptResult::accepted);
    EXPECT_EQ(seen, 9999);
    EXPECT_EQ(accept_side_mission(s, build), AcceptResult::accepted);
    EXPECT_EQ(s.missions_to_date, 1);
    EXPECT_EQ(seen, 1);

    PlayerSession fresh;
    EXPECT_EQ(accept_side_mission(fresh, build), AcceptResult::accepted);
    EXPECT_EQ(fresh.missions_to_date, 1);

    PlayerSession unchanged;
    unchanged.missions_to_date = 40;
    const PlayerSession before = unchanged;
    EXPECT_EQ(accept_side_mission(unchanged, [](const PlayerSession&) { return std::optional<SideMission>(); }),
              AcceptResult::nothing_built);
    EXPECT_EQ(unchanged, before);
}

TEST(AcceptSideMission, AFourthIsRefused) {
    PlayerSession s;
    s.missions_to_date = 5;
    s.side_missions.resize(3);
    bool called = false;
    EXPECT_EQ(accept_side_mission(s, [&](const PlayerSession&) {
                  called = true;
                  return std::optional<SideMission>(SideMission{});
              }),
              AcceptResult::refused);
    EXPECT_FALSE(called);
    EXPECT_EQ(s.missions_to_date, 5);
    EXPECT_EQ(s.side_missions.size(), 3u);
    EXPECT_STREQ(accept_result_label(AcceptResult::refused), "refused: three missions are carried");
}

TEST(AcceptSideMission, BothCargoesAreDeposited) {
    PlayerSession s;
    s.side_missions.push_back(with_cargo(3, 10));  // its cargo was never handed over
    EXPECT_EQ(accept_side_mission(s, [](const PlayerSession&) { return std::optional<SideMission>(with_cargo(36, 4)); }),
              AcceptResult::accepted);
    ASSERT_EQ(s.cargo.size(), 2u);
    EXPECT_EQ(s.cargo[0].type, 3);
    EXPECT_EQ(s.cargo[0].quantity, 10);
    EXPECT_EQ(s.cargo[1].type, 36);  // contraband, but no compartment and no hold limit
    EXPECT_EQ(s.cargo[1].quantity, 4);
    EXPECT_FALSE(s.cargo[1].hidden);
    EXPECT_TRUE(s.side_missions[0].cargo_loaded);
    EXPECT_TRUE(s.side_missions[1].cargo_loaded);
}

}  // namespace
}  // namespace voidhaul::game
