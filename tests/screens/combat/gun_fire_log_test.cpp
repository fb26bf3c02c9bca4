#include "screens/combat/gun_fire_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/logging/log_gates.h"
#include "support/log_capture.h"

namespace voidhaul::screens {
namespace {

constexpr std::uint64_t kSecond = 1'000'000'000;

class GunFireLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_level_ = g_iLogLevel;
        g_iLogLevel = 2;
        types_.resize(3);
        types_[0].name = "Laser";
        types_[0].energy = 4;
        types_[2].name = "Mass Driver";
        types_[2].energy = 7;
    }
    void TearDown() override { g_iLogLevel = saved_level_; }

    // The text after the stamp, severity and category.
    std::vector<std::string> bodies() const {
        std::vector<std::string> out;
        for (const std::string& line : capture_.lines()) {
            const std::size_t at = line.find("] ");
            out.push_back(at == std::string::npos ? line : line.substr(at + 2));
        }
        return out;
    }

    static sim::GunFireResult fired(std::vector<std::pair<std::int32_t, std::int32_t>> slots_and_types) {
        sim::GunFireResult r;
        for (const auto& [slot, type] : slots_and_types) {
            const auto e = static_cast<std::size_t>(r.guns_fired++);
            r.mount_indices[e] = slot;
            r.gun_types[e] = type;
        }
        return r;
    }

    std::vector<guns::GunType> types_;
    std::vector<savegame::GunMount> mounts_ = {{0, 1, 0}, {2, 2, 0}, {5, 5, 0}};
    GunRefusalLog refusals_;
    test::LogCapture capture_;

private:
    int saved_level_ = 0;
};

TEST_F(GunFireLogTest, FireLineListsGunsAndMisfires) {
    sim::GunFireResult misfire;
    misfire.jammed_mask = 1u << 1;
    sim::GunFireResult both = fired({{0, 0}, {1, 2}});
    both.jammed_mask = (1u << 2) | (1u << 9);
    const struct {
        const char* name;
        sim::GunFireResult fire;
        float capacity;
        std::vector<std::string> lines;
    } kCases[] = {
        {"one gun", fired({{0, 0}}), 200.0f,
         {"player guns fired=1 pool 50.0% -> 48.0% (100.00 -> 96.00 units) [hp1 Laser cost=4]"}},
        {"two guns and two misfires, one without a mount", both, 200.0f,
         {"player guns fired=2 pool 50.0% -> 48.0% (100.00 -> 96.00 units) [hp1 Laser cost=4] [hp2 Mass Driver "
          "cost=7] [hp5 misfire] [hp-1 misfire]"}},
        {"a gun without a type, a capacity of 1 or less counts as 1", fired({{2, 5}, {7, 9}}), 0.5f,
         {"player guns fired=2 pool 50.0% -> 48.0% (0.50 -> 0.48 units) [hp5 ? cost=0] [hp-1 ? cost=0]"}},
        {"a misfire alone", misfire, 100.0f,
         {"player guns fired=0 pool 50.0% -> 48.0% (50.00 -> 48.00 units) [hp2 misfire]"}},
        {"nothing fired", sim::GunFireResult{}, 100.0f, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        capture_.clear();
        log_player_gun_fire(refusals_, c.fire, mounts_, types_, 50.0f, 48.0f, c.capacity, 10 * kSecond);
        EXPECT_EQ(bodies(), c.lines);
    }
}

TEST_F(GunFireLogTest, LinesAreTraceOnly) {
    for (const int level : {0, 1}) {
        SCOPED_TRACE(level);
        g_iLogLevel = level;
        capture_.clear();
        sim::GunFireResult fire = fired({{0, 0}});
        fire.no_energy_mask = 1u;
        log_player_gun_fire(refusals_, fire, mounts_, types_, 50.0f, 48.0f, 100.0f, 10 * kSecond);
        EXPECT_TRUE(capture_.lines().empty());
    }
}

TEST_F(GunFireLogTest, RefusalsAreReportedAboutEveryQuarterSecond) {
    sim::GunFireResult refused;
    refused.no_energy_mask = 1u << 1;
    const std::uint64_t start = 10 * kSecond;
    const std::uint64_t frame = kSecond / 60 + 1;  // a 60 Hz frame, rounded up
    std::vector<std::pair<int, std::string>> reports;
    for (int f = 0; f < 60; ++f) {
        capture_.clear();
        log_player_gun_fire(refusals_, refused, mounts_, types_, 1.0f, 1.0f, 200.0f, start + f * frame);
        for (const std::string& body : bodies()) reports.emplace_back(f, body);
    }
    const std::string one = "player gun refused: energy hp2 Mass Driver cost=7 units, pool 2.00 units (1.0%), 1 refused "
                            "frame since last report";
    const std::string fifteen = "player gun refused: energy hp2 Mass Driver cost=7 units, pool 2.00 units (1.0%), 15 "
                                "refused frames since last report";
    const std::vector<std::pair<int, std::string>> expected = {{0, one}, {15, fifteen}, {30, fifteen}, {45, fifteen}};
    EXPECT_EQ(reports, expected);
    EXPECT_EQ(refusals_.count[1], 14);
}

TEST_F(GunFireLogTest, SlotsCountApartAndAQuietSlotReportsItsBacklog) {
    sim::GunFireResult first;
    first.no_energy_mask = 1u;
    sim::GunFireResult second;
    second.no_energy_mask = 1u << 2;
    const std::uint64_t t = 10 * kSecond;
    log_player_gun_fire(refusals_, first, mounts_, types_, 1.0f, 1.0f, 100.0f, t);  // reported at once
    log_player_gun_fire(refusals_, first, mounts_, types_, 1.0f, 1.0f, 100.0f, t + kSecond / 10);
    capture_.clear();
    log_player_gun_fire(refusals_, second, mounts_, types_, 1.0f, 1.0f, 100.0f, t + kSecond / 10);
    ASSERT_EQ(bodies().size(), 1u);
    EXPECT_NE(bodies()[0].find("hp5 ? cost=0"), std::string::npos) << bodies()[0];
    // Slot 0 was refused once more but nothing since; its count goes out once it is due.
    capture_.clear();
    log_player_gun_fire(refusals_, sim::GunFireResult{}, mounts_, types_, 1.0f, 1.0f, 100.0f, t + kSecond / 4);
    ASSERT_EQ(bodies().size(), 1u);
    EXPECT_NE(bodies()[0].find("hp1 Laser cost=4 units, pool 1.00 units (1.0%), 1 refused frame"), std::string::npos)
        << bodies()[0];
}

TEST_F(GunFireLogTest, GunNamesGoInAsText) {
    types_[0].name = "100%s %n";
    capture_.clear();
    log_player_gun_fire(refusals_, fired({{0, 0}}), mounts_, types_, 50.0f, 48.0f, 100.0f, 10 * kSecond);
    ASSERT_EQ(bodies().size(), 1u);
    EXPECT_NE(bodies()[0].find("[hp1 100%s %n cost=4]"), std::string::npos) << bodies()[0];
}

}  // namespace
}  // namespace voidhaul::screens
