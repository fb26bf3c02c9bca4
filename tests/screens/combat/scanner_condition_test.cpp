#include "screens/combat/scanner_condition.h"

#include <gtest/gtest.h>

#include <memory>

#include "sim/values/rng.h"

namespace voidhaul::screens {
namespace {

// Every draw from the DOS generator at a known state, so draws can be counted.
class ScannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = g_bUseDosRand.load();
        g_bUseDosRand = true;
        sim::detail::set_dos_rand_state(12345u);
    }
    void TearDown() override { g_bUseDosRand = saved_; }

    static std::uint32_t state_after(std::uint32_t start, int draws) {
        for (int i = 0; i < draws; ++i) start = start * 22695477u + 1u;
        return start;
    }
    static std::uint32_t dos_state() { return sim::detail::dos_rand_state.load(); }

    static FlightState scanner_at(float damage) {
        FlightState state;
        state.equipment_condition.scanner.fitted = true;
        state.equipment_condition.scanner.damage_percent = damage;
        return state;
    }

private:
    bool saved_ = true;
};

TEST_F(ScannerTest, DamageDecidesWhetherTheScannerWorks) {
    const struct {
        const char* name;
        bool fitted;
        float damage;
        bool works_every_time;
        bool fails_every_time;
    } kCases[] = {{"undamaged", true, 0.0f, true, false},
                  {"destroyed", true, 100.0f, false, true},
                  {"not fitted", false, 0.0f, false, true},
                  {"half", true, 50.0f, false, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FlightState state = scanner_at(c.damage);
        state.equipment_condition.scanner.fitted = c.fitted;
        int works = 0;
        for (int i = 0; i < 200; ++i) works += scanner_works_now(state) ? 1 : 0;
        if (c.works_every_time) {
            EXPECT_EQ(works, 200);
        }
        if (c.fails_every_time) {
            EXPECT_EQ(works, 0);
        }
        if (!c.works_every_time && !c.fails_every_time) {
            EXPECT_GT(works, 60);
            EXPECT_LT(works, 140);
        }
    }
}

TEST_F(ScannerTest, StaticNeverAtNoDamageAndAlwaysAtFull) {
    const struct {
        const char* name;
        float damage;
        bool static_on;
    } kCases[] = {{"damage 0", 0.0f, false}, {"damage 100", 100.0f, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FlightState state = scanner_at(c.damage);
        state.scanner_static = !c.static_on;
        for (int frame = 0; frame < 50; ++frame) {
            flight_tick_scanner_condition(state, 0.1f);
            EXPECT_EQ(state.scanner_static, c.static_on);
        }
    }
}

TEST_F(ScannerTest, OneSecondFrameRunsEightTicksAndKeepsTheFraction) {
    FlightState state = scanner_at(50.0f);
    state.static_noise_seed = 7;
    const std::uint32_t before = dos_state();
    flight_tick_scanner_condition(state, 1.0f);
    EXPECT_EQ(dos_state(), state_after(before, 8));
    EXPECT_NEAR(state.scanner_static_accum, 0.3285f, 1e-4f);
    EXPECT_EQ(state.static_noise_seed, 7u * 1664525u + 1013904223u);
}

TEST_F(ScannerTest, ShortFramesGatherTicksWithoutRolling) {
    FlightState state = scanner_at(50.0f);
    const std::uint32_t before = dos_state();
    flight_tick_scanner_condition(state, 0.03f);  // 0.61 of a tick
    EXPECT_EQ(dos_state(), before);
    EXPECT_EQ(state.static_noise_seed, 0u);
    flight_tick_scanner_condition(state, 0.03f);
    EXPECT_EQ(dos_state(), state_after(before, 1));
    flight_tick_scanner_condition(state, 0.0f);
    EXPECT_EQ(dos_state(), state_after(before, 1));
}

TEST_F(ScannerTest, RepairedScannerClearsStaticAndItsTicks) {
    FlightState state = scanner_at(0.0f);
    state.scanner_static = true;
    state.scanner_static_accum = 0.7f;
    flight_tick_scanner_condition(state, 0.01f);
    EXPECT_FALSE(state.scanner_static);
    EXPECT_EQ(state.scanner_static_accum, 0.0f);
}

struct TargetWorld {
    sim::World world;
    std::int32_t id = 0;
    TargetWorld() { id = static_cast<std::int32_t>(world.add(std::make_unique<sim::GameObject>()).id); }
    sim::GameObject& target() { return *world.find(static_cast<std::uint32_t>(id)); }
};

TEST_F(ScannerTest, IdentifyChance255IdentifiesAboutEightPercentOfTicks) {
    FlightState state = scanner_at(0.0f);
    int identified = 0;
    const int trials = 4000;
    for (int i = 0; i < trials; ++i) {
        TargetWorld w;
        state.target_id = w.id;
        state.identify_accum = 0.0f;
        flight_tick_target_identification(state, w.world, 255, 1.0f / kScannerTicksPerSecond + 1e-4f);
        identified += w.target().identified;
    }
    // 2040 / 25600 per tick
    EXPECT_GT(identified, trials * 6 / 100);
    EXPECT_LT(identified, trials * 10 / 100);
}

TEST_F(ScannerTest, IdentificationNeverSucceedsWithADeadScanner) {
    FlightState state = scanner_at(100.0f);
    TargetWorld w;
    state.target_id = w.id;
    for (int frame = 0; frame < 100; ++frame) flight_tick_target_identification(state, w.world, 255, 1.0f);
    EXPECT_EQ(w.target().identified, 0);
}

TEST_F(ScannerTest, IdentifiedTargetsAndMissingInputsCostNoDraws) {
    const struct {
        const char* name;
        bool identified;
        bool no_target;
        std::uint8_t chance;
        float frame_time;
    } kCases[] = {{"already identified", true, false, 255, 1.0f},
                  {"no target", false, true, 255, 1.0f},
                  {"chance 0", false, false, 0, 1.0f},
                  {"no time", false, false, 255, 0.0f}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FlightState state = scanner_at(0.0f);
        TargetWorld w;
        w.target().identified = c.identified;
        state.target_id = c.no_target ? 0 : w.id;
        const std::uint32_t before = dos_state();
        flight_tick_target_identification(state, w.world, c.chance, c.frame_time);
        EXPECT_EQ(dos_state(), before);
        EXPECT_EQ(state.identify_accum, 0.0f);
    }
}

TEST_F(ScannerTest, IdentificationTicksCapAtEightAndStopWithoutAScanner) {
    FlightState state = scanner_at(0.0f);
    TargetWorld w;
    state.target_id = w.id;
    // chance 1: success needs r15 < 42, unlikely in 8 draws from this state
    const std::uint32_t before = dos_state();
    flight_tick_target_identification(state, w.world, 1, 1.0f);
    if (w.target().identified == 0) {
        EXPECT_EQ(dos_state(), state_after(before, 8));
    }
    EXPECT_NEAR(state.identify_accum, 0.3285f, 1e-4f);

    FlightState unfitted;
    unfitted.target_id = w.id;
    const std::uint32_t mid = dos_state();
    flight_tick_target_identification(unfitted, w.world, 255, 1.0f);
    EXPECT_EQ(dos_state(), mid);
}

TEST_F(ScannerTest, TheLastLiveObjectWithTheIdIsIdentified) {
    FlightState state = scanner_at(0.0f);
    TargetWorld w;
    auto twin = std::make_unique<sim::GameObject>();
    twin->id = static_cast<std::uint32_t>(w.id);
    sim::GameObject& last = *twin;
    w.world.objects.push_back(std::move(twin));
    state.target_id = w.id;
    for (int frame = 0; frame < 200 && !last.identified; ++frame) {
        flight_tick_target_identification(state, w.world, 255, 1.0f);
    }
    EXPECT_EQ(last.identified, 1);
    EXPECT_EQ(w.target().identified, 0);
}

TEST(ScannerStaticPages, OnlyTargetAndViewObjectPagesShowStatic) {
    FlightState state;
    state.scanner_static = true;
    for (std::int32_t page = 0; page <= 10; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(flight_mfd_scanner_static(static_cast<MfdPage>(page), state), page == 3 || page == 7);
    }
    state.scanner_static = false;
    EXPECT_FALSE(flight_mfd_scanner_static(MfdPage::kTarget, state));
}

TEST(ViewObjectFov, TheFirstCamsPageInRangeWins) {
    auto page = [](const char* tag, std::vector<std::uint8_t> tail) {
        cockpit::SoftwarePage p;
        p.tag = tag;
        p.tail = std::move(tail);
        return p;
    };
    const struct {
        const char* name;
        std::vector<cockpit::SoftwarePage> pages;
        std::int32_t fov;
    } kCases[] = {{"none", {}, 7680},
                  {"45 degrees", {page("CAMS", {45, 0, 9})}, 45 * 256},
                  {"90 falls back", {page("CAMS", {90, 0})}, 7680},
                  {"90 then 20", {page("CAMS", {90, 0}), page("CAMS", {20, 0})}, 20 * 256},
                  {"short layout skipped", {page("CAMS", {40}), page("CAMS", {10, 0})}, 10 * 256},
                  {"negative skipped", {page("CAMS", {0xFF, 0xFF})}, 7680},
                  {"other tag", {page("CAMSX", {40, 0}), page("WEAP", {40, 0})}, 7680}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(view_object_fov_88(c.pages), c.fov);
    }
}

}  // namespace
}  // namespace voidhaul::screens
