#include "screens/hud/twins.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace voidhaul::screens {
namespace {

TEST(IttsCrosshair, HostileColourOrDefaultAtTheCrosshairsPlace) {
    pal::Palette palette{};
    palette[7] = {200, 0, 0};
    palette[kDefaultIttsColour] = {0, 90, 0};
    render::CpuDrawItem crosshair;
    crosshair.image = render::blank_rgba(2, 1);
    crosshair.image.pixels = {1, 2, 3, 255, 4, 5, 6, 0};
    crosshair.x = 158;
    crosshair.y = 87;
    cockpit::TargetBoxGauge box;
    box.color_hostile_ship = 7;
    box.color_default = 9;

    struct Case {
        const char* name;
        bool crosshair;
        std::optional<cockpit::TargetBoxGauge> target_box;
        std::optional<std::vector<std::uint8_t>> pixels;  // none: no ITTS crosshair
    };
    const Case cases[] = {
        {"hostile colour of the target box", true, box, std::vector<std::uint8_t>{200, 0, 0, 255, 4, 5, 6, 0}},
        {"no target box: colour 41", true, std::nullopt, std::vector<std::uint8_t>{0, 90, 0, 255, 4, 5, 6, 0}},
        {"no crosshair: an earlier one is dropped", false, box, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CockpitHullAssets assets;
        if (c.crosshair) assets.crosshair = crosshair;
        assets.target_box = c.target_box;
        assets.itts_crosshair = render::CpuDrawItem{};
        add_itts_crosshair(assets, palette);
        if (!c.pixels) {
            EXPECT_FALSE(assets.itts_crosshair);
            continue;
        }
        ASSERT_TRUE(assets.itts_crosshair);
        EXPECT_EQ(assets.itts_crosshair->image.pixels, *c.pixels);
        EXPECT_EQ(assets.itts_crosshair->x, 158.0f);
        EXPECT_EQ(assets.itts_crosshair->y, 87.0f);
        EXPECT_EQ(assets.crosshair->image.pixels, crosshair.image.pixels);  // the crosshair itself is kept
    }
}

CockpitSlots own_slots(std::size_t n) {
    CockpitSlots slots(n);
    for (std::size_t i = 0; i < n; ++i) {
        slots[i].emplace();
        slots[i]->projection_offsets = {std::int16_t(i)};
        slots[i]->damage_decals.resize(i);
    }
    return slots;
}

struct TwinWorld {
    pal::Palette palette{};
    Font font;
    std::array<RadarScopeRadii, kRadarTypes> radar{};
};

TEST(GenericHudTwins, AppendsGenericThenChaseTwinsAndIsIdempotent) {
    TwinWorld w;
    CockpitSlots slots = own_slots(3);
    slots[2].reset();  // an empty own slot gets no twins
    slots[1]->mfd_slots.push_back({cockpit::GaugeBox{10, 120, 90, 190}, 0, 59, 'l'});
    slots[0]->mfd_slots.push_back({cockpit::GaugeBox{1, 2, 3, 4}, 1, 61, 'r'});
    slots[0]->parked_mfd_slots.push_back({cockpit::GaugeBox{1, 2, 3, 4}, 2, 62, 'r'});
    GenericHudStyles styles;
    styles.hull_styles.push_back({"hauler", 1, {}});
    styles.hull_styles.push_back({"beyond", 7, {}});  // slot beyond the own slots: no twins

    add_generic_hud_twins(slots, w.palette, w.font, w.radar, styles);
    // generic 0, 1, styled 1, then chase 0, 1, styled 1
    ASSERT_EQ(slots.size(), 9u);
    struct Expect {
        std::size_t index;
        std::uint64_t source;
        bool chase;
        const char* key;
    };
    const Expect expects[] = {{3, 0, false, ""}, {4, 1, false, ""}, {5, 1, false, "hauler"},
                              {6, 0, true, ""},  {7, 1, true, ""},  {8, 1, true, "hauler"}};
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.index);
        ASSERT_TRUE(slots[e.index]);
        const CockpitHullAssets& twin = *slots[e.index];
        EXPECT_TRUE(twin.twin_layout);
        EXPECT_TRUE(twin.transparent);
        EXPECT_EQ(twin.twin_source_slot, e.source);
        EXPECT_EQ(twin.twin_chase, e.chase);
        EXPECT_EQ(twin.twin_layout->chase, e.chase);
        EXPECT_EQ(twin.twin_style_key, e.key);
    }
    // The reference box (the Dazivazaz's first front MFD) sizes the panels.
    const cockpit::GaugeBox left = slots[3]->twin_layout->left_mfd;
    EXPECT_EQ(left.x2 - left.x1, 80);
    EXPECT_EQ(left.y2 - left.y1, 70);
    // Turret seats show their MFD in the left MFD's place, keeping their cycle key.
    const std::vector<cockpit::MfdSlot> mfds = slots[3]->mfd_slots;
    ASSERT_EQ(mfds.size(), 4u);
    EXPECT_EQ(mfds[0], (cockpit::MfdSlot{left, 0, 26, 'l'}));
    EXPECT_EQ(mfds[1], (cockpit::MfdSlot{slots[3]->twin_layout->right_mfd, 0, 27, 'r'}));
    EXPECT_EQ(mfds[2], (cockpit::MfdSlot{left, 1, 61, 'l'}));
    EXPECT_EQ(mfds[3], (cockpit::MfdSlot{left, 2, 62, 'l'}));

    add_generic_hud_twins(slots, w.palette, w.font, w.radar, styles);
    ASSERT_EQ(slots.size(), 9u);
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.index);
        EXPECT_EQ(slots[e.index]->twin_source_slot, e.source);
        EXPECT_EQ(slots[e.index]->twin_chase, e.chase);
        EXPECT_EQ(slots[e.index]->twin_style_key, e.key);
    }
}

TEST(GenericHudTwins, OneTwinTakesTheLayoutsArtAndTheOwnGeometry) {
    TwinWorld w;
    CockpitHullAssets own;
    own.projection_offsets = {5, 6};
    own.has_projection_offsets = true;
    own.turret_mounts.resize(2);
    own.damage_decals.resize(3);
    own.views[0].emplace();
    render::CpuDrawItem cross;
    cross.x = 150;
    own.crosshair = cross;
    cockpit::TargetBoxGauge box;
    box.color_hostile_ship = 9;
    own.target_box = box;

    EXPECT_FALSE(build_generic_hud_twin(nullptr, {}, own, 0).transparent);

    auto layout = std::make_shared<GenericHudLayout>(default_generic_hud_layout(std::nullopt));
    resolve_generic_hud_colours(*layout, w.palette);
    const GenericHudPictures pictures = build_generic_hud_pictures(*layout, w.palette, w.font, w.radar);
    const CockpitHullAssets twin = build_generic_hud_twin(layout, pictures, own, 2);
    EXPECT_EQ(twin.projection_offsets, own.projection_offsets);
    EXPECT_FALSE(twin.has_projection_offsets);
    EXPECT_EQ(twin.turret_mounts.size(), 2u);
    EXPECT_TRUE(twin.damage_decals.empty());
    EXPECT_FALSE(twin.views[0]);
    EXPECT_EQ(twin.target_box, own.target_box);
    EXPECT_EQ(twin.radar_box, (cockpit::GaugeBox{144, 161, 176, 193}));
    EXPECT_EQ(twin.set_speed_label, (CanvasPoint16{124, 17}));
    EXPECT_EQ(twin.actual_speed_label, (CanvasPoint16{166, 17}));
    ASSERT_TRUE(twin.crosshair);  // no generated crosshair: the own one
    EXPECT_EQ(twin.crosshair->x, 150.0f);
    EXPECT_TRUE(twin.nav_marker);
    EXPECT_TRUE(twin.autopilot_frames[0] && twin.autopilot_frames[1]);
    EXPECT_TRUE(twin.twin_lock_lights[0] && twin.twin_lock_lights[1]);
    EXPECT_TRUE(twin.twin_palette_atlas);
    EXPECT_EQ(twin.energy_bars, 16);
    EXPECT_EQ(twin.own_energy_bars[0], 16);
    EXPECT_EQ(twin.own_energy_bars[1], 16);
    EXPECT_TRUE(twin.transparent);
    EXPECT_EQ(twin.twin_source_slot, 2u);

    layout->show_radar = false;
    layout->show_lock = false;
    const CockpitHullAssets bare = build_generic_hud_twin(layout, pictures, own, 2);
    EXPECT_FALSE(bare.radar_box);
    EXPECT_FALSE(bare.twin_lock_lights[0]);
    for (const auto& scope : bare.twin_radar_scopes) EXPECT_FALSE(scope);
}

CockpitSlots with_twin(CockpitSlots slots, std::uint64_t source, bool chase, std::string key) {
    CockpitHullAssets twin;
    twin.twin_layout = std::make_shared<const GenericHudLayout>();
    twin.twin_source_slot = source;
    twin.twin_chase = chase;
    twin.twin_style_key = std::move(key);
    slots.emplace_back(std::move(twin));
    return slots;
}

TEST(GenericHudTwins, LookupPrefersTheKeysStyledTwin) {
    CockpitSlots slots = own_slots(2);
    slots = with_twin(slots, 0, false, "");      // 2
    slots = with_twin(slots, 0, false, "hull");  // 3
    slots = with_twin(slots, 0, true, "");       // 4
    slots = with_twin(slots, 0, true, "hull");   // 5
    struct Case {
        std::size_t source;
        const char* key;
        std::int64_t generic;
        std::int64_t chase;
    };
    const Case cases[] = {{0, "hull", 3, 5}, {0, "other", 2, 4}, {0, "", 2, 4}, {1, "hull", -1, -1}, {9, "", -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + c.key);
        EXPECT_EQ(generic_twin_slot(slots, c.source, c.key), c.generic);
        EXPECT_EQ(chase_twin_slot(slots, c.source, c.key), c.chase);
    }
}

TEST(CockpitChoice, LaunchEffectiveIndexAndToggle) {
    CockpitSlots slots = own_slots(2);
    slots = with_twin(slots, 0, false, "");  // 2
    slots = with_twin(slots, 0, true, "");   // 3

    EXPECT_EQ(cockpit_choice_at_launch(slots, 0, true, false, ""), (FlightCockpitChoice{0, 2, true, 3}));
    EXPECT_EQ(cockpit_choice_at_launch(slots, 0, true, true, ""), (FlightCockpitChoice{0, 2, false, 3}));
    EXPECT_EQ(cockpit_choice_at_launch(slots, 0, false, false, ""), (FlightCockpitChoice{0, 2, false, 3}));
    EXPECT_EQ(cockpit_choice_at_launch(slots, 1, true, false, ""), (FlightCockpitChoice{1, -1, false, -1}));

    EXPECT_TRUE(generic_hud_at_launch(true, 3));
    EXPECT_FALSE(generic_hud_at_launch(true, 4));
    EXPECT_FALSE(generic_hud_at_launch(false, 0));

    struct Case {
        const char* name;
        FlightCockpitChoice choice;
        bool forced;
        bool chase_view;
        std::uint64_t want;
    };
    const Case cases[] = {
        {"forced wins even in the chase view", {0, 2, true, 3}, true, true, 0},
        {"chase view takes the chase twin", {0, 2, false, 3}, false, true, 3},
        {"chase view without a chase twin", {0, 2, true, -1}, false, true, 2},
        {"generic HUD on", {0, 2, true, 3}, false, false, 2},
        {"generic HUD off", {0, 2, false, 3}, false, false, 0},
        {"on without a twin", {1, -1, true, -1}, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(effective_cockpit_index(c.choice, c.forced, c.chase_view), c.want);
    }

    FlightCockpitChoice none{1, -1, false, -1};
    EXPECT_FALSE(toggle_generic_hud(none, false));
    EXPECT_EQ(none, (FlightCockpitChoice{1, -1, false, -1}));
    FlightCockpitChoice some{0, 2, false, 3};
    EXPECT_FALSE(toggle_generic_hud(some, true));
    EXPECT_FALSE(some.generic_hud_on);
    EXPECT_TRUE(toggle_generic_hud(some, false));
    EXPECT_TRUE(some.generic_hud_on);
}

TEST(CockpitChoice, ChaseEntryAndDamageCounts) {
    CockpitSlots slots = own_slots(3);
    slots[2].reset();
    slots = with_twin(slots, 0, false, "");  // 3
    slots = with_twin(slots, 0, true, "");   // 4
    struct Case {
        std::int64_t old_slot;
        std::int64_t new_slot;
        bool started;
        bool ended;
    };
    const Case cases[] = {{0, 4, true, false},  {3, 4, true, false},  {-1, 4, true, false}, {2, 4, true, false},
                          {4, 4, false, false}, {4, 0, false, true},  {4, 3, false, true},  {4, 99, false, true},
                          {4, 2, false, true},  {0, 3, false, false}, {0, 99, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.old_slot) + " -> " + std::to_string(c.new_slot));
        EXPECT_EQ(chase_entry_started(slots, c.old_slot, c.new_slot), c.started);
        EXPECT_EQ(chase_entry_ended(slots, c.old_slot, c.new_slot), c.ended);
    }
    EXPECT_EQ(cockpit_damage_slot_count(slots, 1), 1u);
    EXPECT_EQ(cockpit_damage_slot_count(slots, 2), 0u);
    EXPECT_EQ(cockpit_damage_slot_count(slots, -1), 0u);
    EXPECT_EQ(cockpit_damage_slot_count(slots, 50), 0u);
}

TEST(Itts, TogglePlaqueAndRedHold) {
    EXPECT_EQ(itts_toggle_plaque(true, false), std::optional<std::string>("ITTS Engaged"));
    EXPECT_EQ(itts_toggle_plaque(false, false), std::optional<std::string>("ITTS Disabled"));
    EXPECT_EQ(itts_toggle_plaque(true, true), std::nullopt);

    struct Case {
        float timer;
        bool red;
        float elapsed;
        float left;
        bool holding;
    };
    const Case cases[] = {{0.3f, false, 0.5f, 0.0f, false}, {0.3f, false, 0.0f, 0.3f, true},
                          {0.3f, false, -1.0f, 0.3f, true}, {0.3f, true, 0.5f, 0.5f, true},
                          {0.0f, true, 0.0f, 0.5f, true},   {0.3f, false, 0.1f, 0.2f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.timer) + " " + std::to_string(c.elapsed) + (c.red ? " red" : ""));
        const auto [left, holding] = itts_red_hold_update(c.timer, c.red, c.elapsed);
        EXPECT_FLOAT_EQ(left, c.left);
        EXPECT_EQ(holding, c.holding);
    }
}

}  // namespace
}  // namespace voidhaul::screens
