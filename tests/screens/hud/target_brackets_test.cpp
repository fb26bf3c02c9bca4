#include "screens/hud/target_brackets.h"

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

int texture_tag[5];
gpu::Texture* tex(int i) { return reinterpret_cast<gpu::Texture*>(&texture_tag[i]); }

TargetBoxGpuAssets boxes() {
    TargetBoxGpuAssets b;
    for (int i = 0; i < 5; ++i) b.textures[static_cast<std::size_t>(i)] = tex(i);
    return b;
}

struct Mark {
    float x, y, w, h;
    bool operator==(const Mark&) const = default;
};

std::vector<Mark> marks(const std::vector<GpuDrawItem>& items) {
    std::vector<Mark> out;
    for (const GpuDrawItem& i : items) out.push_back({i.x, i.y, i.width, i.height});
    return out;
}

TEST(TargetBrackets, CornerMarksAndFullBox) {
    struct Case {
        const char* name;
        BracketBox box;
        std::uint16_t divisor;
        bool full;
        std::vector<Mark> expected;
    };
    const Case cases[] = {
        {"a target 4 wide gets 1-unit corners",
         bracket_box(100, 50, 4, 4),
         5,
         false,
         {{98, 48, 1, 1}, {98, 48, 1, 1}, {101, 48, 1, 1}, {102, 48, 1, 1},
          {98, 52, 1, 1}, {98, 51, 1, 1}, {101, 52, 1, 1}, {102, 51, 1, 1}}},
        {"divisor 0 behaves as 5",
         bracket_box(100, 50, 20, 10),
         0,
         false,
         {{90, 45, 4, 1}, {90, 45, 1, 2}, {106, 45, 4, 1}, {110, 45, 1, 2},
          {90, 55, 4, 1}, {90, 53, 1, 2}, {106, 55, 4, 1}, {110, 53, 1, 2}}},
        {"full box: the right edge one unit taller",
         bracket_box(100, 50, 20, 10),
         5,
         true,
         {{90, 45, 20, 1}, {90, 55, 20, 1}, {90, 45, 1, 10}, {110, 45, 1, 11}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GpuDrawItem> out;
        append_bracket_marks(out, c.box, tex(0), c.divisor, c.full);
        EXPECT_EQ(marks(out), c.expected);
    }
}

TEST(TargetBrackets, BoxRoundsHalvesAwayFromZero) {
    const BracketBox b = bracket_box(10.0f, -10.0f, 5.0f, 5.0f);
    EXPECT_EQ(b.left, 8.0f);   // 7.5
    EXPECT_EQ(b.right, 13.0f);  // 12.5
    EXPECT_EQ(b.top, -13.0f);   // -12.5
    EXPECT_EQ(b.bottom, -8.0f);  // -7.5
}

EncounterShipAssets one_hull() {
    EncounterShipAssets assets;
    EncounterHullGpu e;
    e.stats.appearance_summary.size = 10;
    GpuDrawItem frame;
    frame.texture = tex(0);
    frame.width = 64;
    frame.height = 32;
    e.frames.push_back(frame);
    assets.hull_gpu.push_back(e);
    assets.hull_gpu.push_back(EncounterHullGpu{});  // a placeholder without frames
    return assets;
}

sim::NpcShip ship_at(float z, int hull) {
    sim::NpcShip s;
    s.id = 4;
    s.position = {0, 0, z};
    s.hull_index = hull;
    return s;
}

struct ShipCase {
    const char* name;
    std::uint8_t radar;  // 0: not identified; 70: identifies everything
    std::uint8_t tier;
    bool escort;
    gpu::Texture* expected;
};

TEST(TargetBrackets, ShipColourFollowsIdentificationAndHostility) {
    const ShipCase cases[] = {
        {"not identified", 0, 0, false, tex(kBoxUnidentified)},
        {"identified hostile", 70, 1, false, tex(kBoxHostileShip)},
        {"identified friendly", 70, 3, false, tex(kBoxFriendlyShip)},
        {"an escort is never hostile", 70, 0, true, tex(kBoxFriendlyShip)},
    };
    const EncounterShipAssets assets = one_hull();
    const sim::GameObject viewer;
    for (const ShipCase& c : cases) {
        SCOPED_TRACE(c.name);
        sim::NpcShip ship = ship_at(1000, 0);
        ship.relation.tier = c.tier;
        ship.player_owned = c.escort ? 1 : 0;
        std::vector<GpuDrawItem> out;
        append_target_bracket_draw_items(out, viewer, {160, 100, 160, 100}, &ship, assets, false, boxes(), c.radar,
                                         false, nullptr, nullptr);
        ASSERT_EQ(out.size(), 8u);
        EXPECT_EQ(out[0].texture, c.expected);
    }
}

TEST(TargetBrackets, NoBracketWithoutFramesTexturesOrTarget) {
    const EncounterShipAssets assets = one_hull();
    const sim::GameObject viewer;
    std::vector<GpuDrawItem> out;
    sim::NpcShip placeholder = ship_at(1000, 1);
    append_target_bracket_draw_items(out, viewer, {160, 100, 160, 100}, &placeholder, assets, false, boxes(), 70,
                                     false, nullptr, nullptr);
    sim::NpcShip ship = ship_at(1000, 0);
    append_target_bracket_draw_items(out, viewer, {160, 100, 160, 100}, &ship, assets, false, TargetBoxGpuAssets{}, 70,
                                     false, nullptr, nullptr);
    append_target_bracket_draw_items(out, viewer, {160, 100, 160, 100}, nullptr, assets, false, boxes(), 70, false,
                                     nullptr, nullptr);
    sim::NpcShip behind = ship_at(-1000, 0);
    append_target_bracket_draw_items(out, viewer, {160, 100, 160, 100}, &behind, assets, false, boxes(), 70, false,
                                     nullptr, nullptr);
    EXPECT_TRUE(out.empty());
}

TEST(TargetBrackets, HiddenReticleKeepsTheDiamondAndDropsTheBracket) {
    const EncounterShipAssets assets = one_hull();
    const sim::GameObject viewer;
    sim::NpcShip ship = ship_at(1000, 0);
    sim::LockReticle reticle;
    reticle.active = true;
    reticle.hide = true;
    reticle.target_id = ship.id;
    std::vector<GpuDrawItem> out;
    std::vector<GpuLineItem> lines;
    append_target_bracket_draw_items(out, viewer, {160, 100, 160, 100}, &ship, assets, false, boxes(), 70, true,
                                     &lines, &reticle);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(lines.size(), 4u);

    reticle.show = true;
    lines.clear();
    append_target_bracket_draw_items(out, viewer, {160, 100, 160, 100}, &ship, assets, false, boxes(), 70, true,
                                     &lines, &reticle);
    const std::size_t runs = sim::lock_reticle_pixels(0, 0).size();
    ASSERT_EQ(out.size(), runs + 8);
    EXPECT_EQ(out.front().texture, tex(kBoxHostileShip));
}

TEST(TargetBrackets, PodColourNeedsFullIdentification) {
    struct Case {
        const char* name;
        std::uint8_t radar;
        gpu::Texture* expected;
    };
    const Case cases[] = {
        {"ships only (result 1)", 63, tex(kBoxUnidentified)},
        {"all (result 2)", 70, tex(kBoxPodOrBody)},
    };
    std::vector<std::vector<GpuDrawItem>> pods(1);
    GpuDrawItem frame;
    frame.texture = tex(0);
    frame.width = 16;
    frame.height = 16;
    pods[0].push_back(frame);
    const sim::GameObject viewer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::EjectedPilot pod;
        pod.position = {0, 0, 300};
        pod.appearance_index = 0;
        pod.reference_size_px = 10;
        std::vector<GpuDrawItem> out;
        append_pilot_target_bracket_draw_items(out, viewer, {160, 100, 160, 100}, &pod, pods, false, boxes(), c.radar);
        ASSERT_EQ(out.size(), 8u);
        EXPECT_EQ(out[0].texture, c.expected);
    }
}

TEST(TargetBrackets, SpeakerBodyBoxIsTwoUnitsLarger) {
    SystemSpaceBodies bodies;
    BaseBodyGpu body;
    body.item.texture = tex(0);
    body.item.width = 40;
    body.item.height = 40;
    body.reference_size_px = 20;
    body.position = {0, 0, 1000};
    bodies.bases.push_back(body);
    sim::NavigableBody speaker;
    speaker.body_index = 0;
    speaker.position = body.position;
    const sim::GameObject viewer;
    const std::optional<ProjectedBodySprite> p =
        project_base_body_sprite(viewer, body, {160, 100, 160, 100}, ViewProjection{});
    ASSERT_TRUE(p);
    std::vector<GpuDrawItem> out;
    append_comm_speaker_bracket_draw_items(out, viewer, {160, 100, 160, 100}, &speaker, EncounterShipAssets{}, bodies,
                                           boxes());
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[0].texture, tex(kBoxSpeaker));
    const BracketBox expected = bracket_box(p->x, p->y, p->bracket_w + 2, p->bracket_h + 2);
    EXPECT_EQ(out[0].x, expected.left);
    EXPECT_EQ(out[3].x, expected.right);
}

}  // namespace
}  // namespace voidhaul::screens
