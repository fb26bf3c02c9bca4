#include "sim/ship/player_hardpoint_layout.h"

#include <gtest/gtest.h>

namespace voidhaul::sim {
namespace {

using L = PlayerHardpointLayout;
using Seat = std::array<std::int8_t, 3>;

std::vector<skeleton::Hardpoint> records(std::initializer_list<std::pair<int, int>> numbers_and_turrets) {
    std::vector<skeleton::Hardpoint> out;
    for (auto [n, t] : numbers_and_turrets) {
        skeleton::Hardpoint h;
        h.id = static_cast<std::uint8_t>(n);
        h.turret = static_cast<std::uint8_t>(t);
        out.push_back(h);
    }
    return out;
}

TurretSeatDevices kinds(std::initializer_list<std::int32_t> given) {
    TurretSeatDevices k;
    k.fill(-1);
    std::size_t i = 0;
    for (std::int32_t v : given) k[i++] = v;
    return k;
}

constexpr Seat kNoSeat{-1, -1, -1};

TEST(PlayerHardpointLayout, DefaultIsEmpty) {
    const L layout;
    for (std::size_t n = 0; n < 32; ++n) {
        EXPECT_EQ(layout.gun_turret[n], L::kAbsent);
        EXPECT_EQ(layout.launcher_turret[n], L::kAbsent);
        EXPECT_EQ(layout.gun_bay[n], L::kNotABay);
        EXPECT_EQ(layout.launcher_bay[n], L::kNotABay);
    }
    for (const Seat& s : layout.seats) EXPECT_EQ(s, kNoSeat);
    for (std::int32_t k : layout.seat_kinds) EXPECT_EQ(k, -1);
}

TEST(PlayerHardpointLayout, FromRecords) {
    const struct {
        const char* name;
        std::vector<skeleton::Hardpoint> guns, launchers;
        std::vector<std::pair<int, std::uint8_t>> gun_turret, gun_bay, launcher_bay;
        std::vector<std::pair<int, Seat>> seats;
    } kCases[] = {
        {"number 5 twice: the first counts", records({{5, 1}, {5, 2}, {7, 1}}), {},
         {{5, 0}, {7, 0}}, {{5, 0}, {7, 2}}, {}, {{0, {5, -1, 7}}, {1, kNoSeat}}},
        {"number 32 is ignored", records({{2, 0}, {32, 0}}), {}, {{2, L::kForward}}, {{2, L::kNotABay}}, {}, {}},
        {"three guns: no seat", records({{5, 1}, {6, 1}, {7, 1}, {8, 2}, {10, 2}}), {},
         {{6, 0}}, {{5, L::kInvalidSeat}, {6, L::kInvalidSeat}, {7, L::kInvalidSeat}, {8, 0}, {10, 2}}, {},
         {{0, kNoSeat}, {1, {8, -1, 10}}}},
        {"two guns, two launchers: no seat", records({{5, 1}, {7, 1}}), records({{6, 1}, {9, 1}}), {},
         {{5, L::kInvalidSeat}, {7, L::kInvalidSeat}}, {{6, L::kInvalidSeat}, {9, L::kInvalidSeat}},
         {{0, kNoSeat}}},
        {"two guns and no launcher", records({{5, 1}, {7, 1}}), {}, {}, {{5, 0}, {7, 2}}, {}, {{0, {5, -1, 7}}}},
        {"guns 7 then 5 are sorted", records({{7, 1}, {5, 1}}), records({{6, 1}}), {}, {{5, 0}, {7, 2}},
         {{6, 1}}, {{0, {5, 6, 7}}}},
        {"turret 9 marks its bays but makes no seat", records({{20, 9}, {22, 9}}), records({{21, 9}}),
         {{20, 8}}, {{20, 0}, {22, 2}}, {{21, 1}}, {{7, kNoSeat}}},
        {"turret 200 is skipped entirely", records({{5, 200}, {7, 200}}), records({{6, 200}}),
         {{5, L::kAbsent}, {7, L::kAbsent}}, {{5, L::kNotABay}}, {{6, L::kNotABay}}, {{0, kNoSeat}}},
        {"turrets 1 and 3 without 2", records({{5, 1}, {7, 1}, {11, 3}, {13, 3}}), records({{12, 3}}), {},
         {}, {{12, 1}}, {{0, {5, -1, 7}}, {1, kNoSeat}, {2, {11, 12, 13}}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const L layout = L::from_records(c.guns, c.launchers, kinds({0, 1, 2}));
        EXPECT_EQ(layout.seat_kinds, kinds({0, 1, 2}));
        for (auto [n, v] : c.gun_turret) EXPECT_EQ(layout.gun_turret[n], v) << n;
        for (auto [n, v] : c.gun_bay) EXPECT_EQ(layout.gun_bay[n], v) << n;
        for (auto [n, v] : c.launcher_bay) EXPECT_EQ(layout.launcher_bay[n], v) << n;
        for (auto [i, s] : c.seats) EXPECT_EQ(layout.seats[i], s) << i;
    }
}

TEST(PlayerHardpointLayout, LaunchersRecordTheirTurret) {
    const L layout = L::from_records({}, records({{0, 0}, {6, 1}, {6, 2}}), kinds({}));
    EXPECT_EQ(layout.launcher_turret[0], L::kForward);
    EXPECT_EQ(layout.launcher_turret[6], 0);
    EXPECT_EQ(layout.launcher_bay[6], L::kInvalidSeat);  // one launcher and no guns is no seat
}

}  // namespace
}  // namespace voidhaul::sim
