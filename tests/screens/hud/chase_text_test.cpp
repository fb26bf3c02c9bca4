#include "screens/hud/chase_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "screens/space/encounter_ship_assets.h"
#include "screens/mfd/pages.h"
#include "screens/weapons_readout_scene.h"
#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"
#include "sim/world/flight_world.h"

namespace voidhaul::screens {
namespace {

// The player at the origin, one forward gun (Laser on hardpoint 1), and hull 1 named "Talon".
struct ChaseScene : test::Readout {
    sim::World world;
    EncounterShipAssets ships;
    ChaseHudTextLayout layout;

    ChaseScene() {
        world.player = &world.add(std::make_unique<sim::GameObject>());
        guns = {{0, 1}};
        ships.hull_gpu.resize(2);
        ships.hull_gpu[1].stats.display_name = "Talon";
        layout.chase_hud = true;
        layout.chase_weapons_text = true;
        layout.chase_target_text = true;
        layout.chase_weapons_at = {236, 77};
        layout.weapons_box = {230, 70, 320, 100};
    }
    FlightRenderRefs render() const {
        FlightRenderRefs r = Readout::render();
        r.world = &world;
        r.encounter_ships = &ships;
        return r;
    }
    std::int32_t ship_at(float z, std::int32_t hull, bool identified) {
        auto ship = std::make_unique<sim::NpcShip>();
        ship->position = {0.0f, 0.0f, z};
        ship->hull_index = hull;
        ship->identified = identified ? 1 : 0;
        return static_cast<std::int32_t>(world.add(std::move(ship)).id);
    }
    ChaseHudTexts texts(const ChaseHudTextLayout* l) const { return chase_hud_texts(state, player(), render(), l); }
    ChaseHudTexts texts() const { return texts(&layout); }
};

TEST(ChaseHudText, ReadoutLinesAtThePenPositionOneLineApart) {
    ChaseScene scene;
    const ChaseHudTexts t = scene.texts();
    EXPECT_EQ(t.weapons, (std::vector<ChaseHudTextLine>{{"G: Las", 236.0f, 77.0f}, {"W: No Missiles", 236.0f, 84.0f}}));
    EXPECT_FALSE(t.target.has_value());
}

TEST(ChaseHudText, TargetLineIsNameTwoBlanksAndWholeMetres) {
    const struct {
        const char* name;
        float z;
        std::int32_t hull;
        bool identified;
        const char* text;
    } kCases[] = {
        {"identified hull", 1234.9f, 1, true, "Talon  1234m"},
        {"unidentified", 1234.9f, 1, false, "Unknown  1234m"},
        {"hull index outside the list", 50.5f, 7, true, "Unknown  50m"},
        {"no hull", 0.4f, -1, true, "Unknown  0m"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ChaseScene scene;
        scene.state.target_id = scene.ship_at(c.z, c.hull, c.identified);
        const ChaseHudTexts t = scene.texts();
        ASSERT_TRUE(t.target.has_value());
        EXPECT_EQ(*t.target, (ChaseHudTextLine{c.text, 0.0f, 0.0f}));
    }
}

TEST(ChaseHudText, WhatLeavesTheTextsEmpty) {
    ChaseScene scene;
    const std::int32_t ship = scene.ship_at(100.0f, 1, true);
    scene.state.target_id = ship;
    {
        SCOPED_TRACE("no layout");
        const ChaseHudTexts t = scene.texts(nullptr);
        EXPECT_TRUE(t.weapons.empty());
        EXPECT_FALSE(t.target);
    }
    {
        SCOPED_TRACE("layout without a chase HUD");
        ChaseHudTextLayout off = scene.layout;
        off.chase_hud = false;
        const ChaseHudTexts t = scene.texts(&off);
        EXPECT_TRUE(t.weapons.empty());
        EXPECT_FALSE(t.target);
    }
    {
        SCOPED_TRACE("texts switched off");
        ChaseHudTextLayout off = scene.layout;
        off.chase_weapons_text = false;
        off.chase_target_text = false;
        const ChaseHudTexts t = scene.texts(&off);
        EXPECT_TRUE(t.weapons.empty());
        EXPECT_FALSE(t.target);
    }
    {
        SCOPED_TRACE("ship lost");
        ChaseScene lost;
        lost.state.target_id = lost.ship_at(100.0f, 1, true);
        lost.world.player = nullptr;
        const ChaseHudTexts t = lost.texts();
        EXPECT_TRUE(t.weapons.empty());
        EXPECT_FALSE(t.target);
    }
}

TEST(ChaseHudText, AnEjectedPilotTargetGetsNoLine) {
    ChaseScene scene;
    auto pod = std::make_unique<sim::EjectedPilot>();
    pod->position = {0.0f, 0.0f, 300.0f};
    scene.state.target_id = static_cast<std::int32_t>(scene.world.add(std::move(pod)).id);
    EXPECT_FALSE(scene.texts().target.has_value());
    EXPECT_EQ(scene.texts().weapons.size(), 2u);
}

TEST(ChaseHudText, TheWeaponsPageOnAnMfdHidesOnlyTheReadout) {
    ChaseScene scene;
    scene.state.target_id = scene.ship_at(100.0f, 1, true);
    FlightMfdState& m = scene.state.mfd_state;
    mfd::PageDef weapons;
    weapons.side = 'l';
    weapons.allowed = {true, false, false};
    m.selector.configure({weapons}, {mfd::MfdDef{0, '[', 'l', {}}});
    m.pages = {MfdPage::kWeapons};
    m.configured_cockpit = 0;
    struct Host : mfd::PageHost {
        bool activate(int, int) override { return true; }
        void deactivate(int, int) override {}
        bool tick(int, int) override { return true; }
    } host;
    ASSERT_EQ(m.selector.request(0, host), 1);
    ASSERT_TRUE(flight_mfd_page_showing(scene.state, MfdPage::kWeapons));
    const ChaseHudTexts t = scene.texts();
    EXPECT_TRUE(t.weapons.empty());
    ASSERT_TRUE(t.target.has_value());
    EXPECT_EQ(t.target->text, "Talon  100m");
}

TEST(ChaseHudText, RebuildWithoutADeviceEmptiesBothLists) {
    ChaseScene scene;
    scene.state.target_id = scene.ship_at(100.0f, 1, true);
    scene.state.chase_weapons_text.resize(3);
    scene.state.chase_target_text.resize(2);
    rebuild_chase_hud_text(scene.state, scene.player(), scene.render(), nullptr);
    EXPECT_TRUE(scene.state.chase_weapons_text.empty());
    EXPECT_TRUE(scene.state.chase_target_text.empty());
}

}  // namespace
}  // namespace voidhaul::screens
