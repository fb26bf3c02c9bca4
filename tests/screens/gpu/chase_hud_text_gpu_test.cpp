#include "screens/hud/chase_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fixtures/font_writer.h"
#include "render/glyph_cache.h"
#include "render/gpu_fixture.h"
#include "screens/space/encounter_ship_assets.h"
#include "sim/npc/ship.h"
#include "sim/world/flight_world.h"

// The chase HUD texts as cached glyph items on the software Vulkan device.
namespace voidhaul::screens {
namespace {

class ChaseHudTextGpuTest : public test::GpuTest {
protected:
    void TearDown() override {
        release_cached_glyph_textures(device);
        GpuTest::TearDown();
    }
};

TEST_F(ChaseHudTextGpuTest, GlyphItemsOfTheReadoutAndTheTargetLine) {
    std::vector<fixtures::FontGlyph> glyphs(128);
    for (std::size_t c = 33; c < 127; ++c) glyphs[c] = fixtures::font_glyph(2, 3, 5);
    glyphs['A'].top = 6;
    const Font font = shp::parse_shp(fixtures::write_font_shp(glyphs));
    const pal::Palette palette{};

    sim::World world;
    world.player = &world.add(std::make_unique<sim::GameObject>());
    auto ship = std::make_unique<sim::NpcShip>();
    ship->name = "Bo";
    ship->position = {0.0f, 0.0f, 12.5f};
    FlightState state;
    state.target_id = static_cast<std::int32_t>(world.add(std::move(ship)).id);
    state.gun_toggles.fill(0);

    const std::vector<savegame::GunMount> guns;
    const std::vector<savegame::LauncherMount> launchers;
    const std::vector<guns::GunType> gun_types;
    FlightPlayerRefs player;
    player.guns = &guns;
    player.launchers = &launchers;
    FlightRenderRefs render;
    render.device = device;
    render.mfd_font = &font;
    render.palette = &palette;
    render.gun_types = &gun_types;
    render.world = &world;

    ChaseHudTextLayout layout;
    layout.chase_hud = layout.chase_weapons_text = layout.chase_target_text = true;
    layout.chase_weapons_at = {40, 20};
    layout.weapons_box = {0, 0, 200, 40};
    rebuild_chase_hud_text(state, player, render, &layout);
    gpu::wait_for_idle(device);

    // "G: NONE" and "W: No Missiles": every character but the blanks is inked.
    ASSERT_EQ(state.chase_weapons_text.size(), 6u + 12u);
    EXPECT_EQ(state.chase_weapons_text.front().x, 40.0f);
    EXPECT_EQ(state.chase_weapons_text.front().y, 20.0f);
    EXPECT_EQ(state.chase_weapons_text[6].x, 40.0f);
    EXPECT_EQ(state.chase_weapons_text[6].y, 27.0f);
    for (const GpuDrawItem& item : state.chase_weapons_text) EXPECT_NE(item.texture, nullptr);
    // "Bo  12m" from the origin.
    ASSERT_EQ(state.chase_target_text.size(), 5u);
    EXPECT_EQ(state.chase_target_text.front().x, 0.0f);
    EXPECT_EQ(state.chase_target_text.front().y, 0.0f);
}

}  // namespace
}  // namespace voidhaul::screens
