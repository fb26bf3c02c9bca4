#include "screens/mfd/weapons_geometry.h"

#include <gtest/gtest.h>

#include "game/fitting/hull_profile.h"
#include "game/mod_records/mod_hull.h"

namespace voidhaul::screens {
namespace {

skeleton::Hardpoint point(std::uint8_t id, std::int16_t x, std::int16_t y) {
    skeleton::Hardpoint h;
    h.id = id;
    h.has_mfd_point = true;
    h.mfd_x = x;
    h.mfd_y = y;
    return h;
}

skeleton::Entry entry_with_points() {
    skeleton::Entry e;
    e.gun_hardpoints = {point(1, -10, 4), point(3, 10, 4)};
    e.gun_hardpoints.push_back(skeleton::Hardpoint{2});  // no point
    e.launcher_hardpoints = {point(0, 0, -3)};
    return e;
}

TEST(WeaponsMfdPoints, CollectsAndOverrides) {
    EXPECT_EQ(weapons_mfd_points(nullptr), WeaponsMfdPoints{});
    const skeleton::Entry entry = entry_with_points();
    const WeaponsMfdPoints plain = weapons_mfd_points(&entry);
    EXPECT_EQ(plain.guns, (std::vector<WeaponsMfdPoint>{{1, -10, 4}, {3, 10, 4}}));
    EXPECT_EQ(plain.launchers, (std::vector<WeaponsMfdPoint>{{0, 0, -3}}));

    const WeaponsMfdPoints moved = weapons_mfd_points(&entry, {point(3, 12, 6), point(9, 1, 1)}, {});
    EXPECT_EQ(moved.guns, (std::vector<WeaponsMfdPoint>{{1, -10, 4}, {3, 12, 6}, {9, 1, 1}}));
}

TEST(WeaponsMfdOffsets, FallbackTable) {
    const struct {
        const char* name;
        MfdOffset got, want;
    } kCases[] = {
        {"gun 6", weapons_mfd_hardpoint_offset(6, 34.0f), {-14.5f, 4.0f}},
        {"gun 1", weapons_mfd_hardpoint_offset(1, 34.0f), {-25.0f, 3.0f}},
        {"gun 4", weapons_mfd_hardpoint_offset(4, 34.0f), {25.0f, 3.0f}},
        {"gun 0", weapons_mfd_hardpoint_offset(0, 34.0f), {14.5f, -2.0f}},
        {"launcher 0", weapons_mfd_launcher_offset(0, 34.0f), {0.0f, -2.0f}},
        {"launcher -1", weapons_mfd_launcher_offset(-1, 34.0f), {8.0f, -2.0f}},
        {"launcher 7", weapons_mfd_launcher_offset(7, 34.0f), {8.0f, 4.0f}},
        {"launcher 2", weapons_mfd_launcher_offset(2, 34.0f), {-8.0f, -2.0f}},
        {"turret 7", weapons_mfd_turret_offset(7, 34.0f), {5.0f, 22.0f}},
        {"turret 5", weapons_mfd_turret_offset(5, 34.0f), {-5.0f, 22.0f}},
        {"turret 3", weapons_mfd_turret_offset(3, 34.0f), {0.0f, 0.0f}},
        {"bay -1", weapons_mfd_turret_bay_offset(-1, 34.0f), {0.0f, 0.0f}},
        {"bay 2", weapons_mfd_turret_bay_offset(2, 34.0f), {5.0f, 22.0f}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.got.first, c.want.first, 1e-5f);
        EXPECT_NEAR(c.got.second, c.want.second, 1e-5f);
    }
}

TEST(WeaponsMfdIconOffset, PointThenLayoutThenStockRule) {
    const skeleton::Entry entry = entry_with_points();
    const WeaponsMfdPoints points = weapons_mfd_points(&entry);
    sim::PlayerHardpointLayout layout;
    EXPECT_EQ(weapons_mfd_icon_offset(points, false, false, 3, 34.0f, false, layout), MfdOffset(10.0f, 4.0f));
    // The debug switch ignores the ship file's points.
    EXPECT_EQ(weapons_mfd_icon_offset(points, false, false, 3, 34.0f, true, layout).second, -2.0f);
    layout.gun_turret[6] = 0;
    layout.gun_bay[6] = 2;
    EXPECT_EQ(weapons_mfd_icon_offset(points, false, true, 6, 34.0f, false, layout), MfdOffset(5.0f, 22.0f));
    layout.gun_bay[6] = sim::PlayerHardpointLayout::kInvalidSeat;
    EXPECT_EQ(weapons_mfd_icon_offset(points, false, true, 6, 34.0f, false, layout).first,
              weapons_mfd_turret_offset(6, 34.0f).first);
    layout.gun_bay[6] = sim::PlayerHardpointLayout::kNotABay;
    EXPECT_EQ(weapons_mfd_icon_offset(points, false, true, 6, 34.0f, false, layout), MfdOffset(0.0f, 0.0f));
}

TEST(WeaponsMfdLaunchPoints, StockHullAndScaledModSilhouette) {
    const skeleton::Entry entry = entry_with_points();
    game::HullProfile stock;
    const WeaponsMfdLaunch plain = weapons_mfd_for_flown_hull(stock, &entry, nullptr);
    EXPECT_EQ(plain.picture, nullptr);
    EXPECT_EQ(plain.points, weapons_mfd_points(&entry));

    auto picture = std::make_shared<shp::Image>();
    picture->left = picture->right = 39;   // 79 wide
    picture->top = picture->bottom = 9;    // 19 high
    shp::Image stock_picture;
    stock_picture.left = 20;
    stock_picture.top = 10;
    auto mod = std::make_shared<game::ModHull>();
    mod->weapons_mfd_picture = picture;
    mod->weapons_mfd_scale_stock_points = true;
    mod->weapons_mfd_launcher_points = {point(4, 7, 7)};
    game::HullProfile modded;
    modded.mod_hull = mod;
    const WeaponsMfdLaunch scaled = weapons_mfd_for_flown_hull(modded, &entry, &stock_picture);
    EXPECT_EQ(scaled.picture, picture);
    // x by 79 x 0.5 / 20 = 1.975, y by 19 x 0.5 / 10 = 0.95; overrides are not scaled.
    EXPECT_EQ(scaled.points.guns, (std::vector<WeaponsMfdPoint>{{1, -20, 4}, {3, 20, 4}}));
    EXPECT_EQ(scaled.points.launchers, (std::vector<WeaponsMfdPoint>{{0, 0, -3}, {4, 7, 7}}));
    EXPECT_TRUE(weapons_mfd_for_flown_hull(modded, &entry, nullptr).points.guns.empty());
}

TEST(DecoyIcon, RightAlignedUnlessTheAvoidBoxIsInTheWay) {
    const MfdRect box{0, 0, 100, 60};
    const DecoyIconPlacement free = decoy_icon_placement(box, std::nullopt, 8, 6, 10, 8, 2);
    EXPECT_TRUE(free.at_default);
    EXPECT_EQ(free.icon_x, 100 - 2 - 19 + 4);
    EXPECT_EQ(free.icon_y, 2 + 4);
    EXPECT_EQ(free.text_x, 100 - 2 - 19 + 9);
    EXPECT_EQ(free.text_y, 2);

    const DecoyIconPlacement moved = decoy_icon_placement(box, MfdRect{70, 0, 100, 20}, 8, 6, 10, 8, 2);
    EXPECT_FALSE(moved.at_default);
    EXPECT_EQ(moved.icon_x, 2 + 4);

    const DecoyIconPlacement blocked = decoy_icon_placement(box, MfdRect{0, 0, 100, 20}, 8, 6, 10, 8, 2);
    EXPECT_TRUE(blocked.at_default);
    EXPECT_EQ(blocked.icon_x, free.icon_x);
}

}  // namespace
}  // namespace voidhaul::screens
