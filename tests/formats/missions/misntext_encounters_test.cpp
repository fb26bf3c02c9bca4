#include "formats/missions/misntext_encounters.h"

#include "support/rand_mode.h"

#include <gtest/gtest.h>

namespace voidhaul::misntext {
namespace {

EncounterGroup group(std::string key, std::uint8_t max, GroupPlace at = {}) {
    EncounterGroup g;
    g.key = std::move(key);
    g.count = {1, max};
    g.at = at;
    return g;
}

WaveTrigger trigger(std::uint8_t kind, std::int32_t count = 0, std::vector<std::string> groups = {}) {
    WaveTrigger t;
    t.kind = kind;
    t.count = count;
    t.groups = std::move(groups);
    return t;
}

EncounterWave wave(std::vector<WaveTrigger> when, std::vector<EncounterGroup> groups) {
    EncounterWave w;
    w.when = std::move(when);
    w.groups = std::move(groups);
    return w;
}

TEST(EncounterVariant, PeakLiveShips) {
    EncounterVariant plain;
    plain.groups = {group("a", 2), group("b", 3)};
    EncounterVariant kills = plain;
    kills.waves = {wave({trigger(0, 3)}, {group("w", 4)})};
    EncounterVariant timed = plain;
    timed.waves = {wave({trigger(2)}, {group("w", 4)})};
    EncounterVariant destroyed = plain;
    destroyed.waves = {wave({trigger(1, 0, {"b"})}, {group("w", 4)})};
    EncounterVariant no_key = plain;
    no_key.waves = {wave({trigger(1, 0, {})}, {group("w", 4)}), wave({trigger(1, 0, {"zz"})}, {group("v", 1)})};
    const struct {
        const char* name;
        const EncounterVariant& v;
        std::int32_t peak;
    } kCases[] = {
        {"no waves", plain, 5},
        {"wave after 3 kills", kills, 6},
        {"timed wave arrives at once", timed, 9},
        {"destroyed trigger counts the group's max", destroyed, 6},
        {"destroyed without a known key adds nothing", no_key, 10},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.v.peak_live_ships(), c.peak);
    }
    EXPECT_TRUE(plain.wave_navs().empty());
}

TEST(EncounterVariant, NavsAndNeeds) {
    EncounterVariant v;
    v.groups = {group("a", 1, {1, 4}), group("b", 1, {1, 4})};
    v.groups[1].role = 2;
    v.groups[1].guard = {1, 6};
    v.groups[0].route = {{1, 7}, {2, 0}};
    WaveTrigger reach = trigger(3);
    reach.nav = 9;
    EncounterWave w = wave({reach}, {group("c", 1)});
    w.at = {1, 2};
    v.waves = {w};
    EXPECT_EQ(v.wave_navs(), (std::vector<std::uint8_t>{2, 9}));
    EXPECT_EQ(v.named_navs(), (std::vector<std::uint8_t>{2, 9, 4, 7, 6}));
    EXPECT_TRUE(v.needs_jump());
    EXPECT_FALSE(v.needs_base());
    v.groups[0].route.clear();
    v.waves[0].groups[0].flee = FleeRule{{}, 3};
    EXPECT_FALSE(v.needs_jump());
    EXPECT_TRUE(v.needs_base());
}

TEST(EncounterVariant, PickByWeightAndBand) {
    const test::RandModeGuard twister(false);
    std::vector<EncounterVariant> vs(3);
    vs[0].weight = 0;
    vs[1].weight = 10;
    vs[1].difficulty = {0, 40};
    vs[2].weight = 30;
    vs[2].difficulty = {30, 100};
    sim::Rng rng(3);
    sim::Rng untouched(3);
    EXPECT_EQ(pick_encounter_variant(vs, 10, rng), 1u);
    EXPECT_EQ(pick_encounter_variant(vs, 90, rng), 2u);
    EXPECT_EQ(rng.next(), untouched.next());  // one candidate: no draw
    EXPECT_EQ(pick_encounter_variant(vs, 101, rng), std::nullopt);
    std::vector<EncounterVariant> zero(2);
    zero[0].weight = zero[1].weight = 0;
    EXPECT_EQ(pick_encounter_variant(zero, std::nullopt, rng), std::nullopt);
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 4000; ++i) ++seen[*pick_encounter_variant(vs, 35, rng)];
    EXPECT_EQ(seen[0], 0);
    EXPECT_GT(seen[2], 2 * seen[1]);
}

}  // namespace
}  // namespace voidhaul::misntext
