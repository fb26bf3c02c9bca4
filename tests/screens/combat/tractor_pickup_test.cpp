#include "screens/combat/tractor_pickup.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/fake_mixer.h"

namespace voidhaul::screens {
namespace {

// The player at the origin with one forward tractor beam on hardpoint 1.
struct Scene {
    sim::World world;
    FlightState state;
    std::vector<savegame::LauncherMount> launchers{{kTractorLauncherType, 1, 0}};
    std::vector<savegame::CargoEntry> cargo;
    voc::Sample capture{"capture", 11025, {1}};
    voc::Sample loop{"loop", 11025, {1}};
    TractorFrame frame;

    Scene() {
        world.player = &world.add(std::make_unique<sim::GameObject>());
        state.ship_radius = 40.0f;
        frame.dt = 0.05f;
        frame.launchers = &launchers;
        frame.cargo = &cargo;
        frame.capture_sample = &capture;
        frame.loop_sample = &loop;
    }
    ~Scene() { audio::stop_looping_sfx(state.tractor_loop_sfx); }
    sim::EjectedPilot& pod_at(float z, std::uint8_t type, std::uint16_t units, bool canister = true) {
        auto pod = std::make_unique<sim::EjectedPilot>();
        pod->position = {0.0f, 0.0f, z};
        pod->radius = 10.0f;
        pod->is_canister = canister;
        pod->code = type;
        pod->units = units;
        if (canister) pod->contents = {{type, units, 0}};
        return world.add(std::move(pod));
    }
    void beam_on(const sim::EjectedPilot& pod, bool paid = true) { state.tractor_beams.push_back({0, pod.id, paid}); }
    std::vector<std::uint32_t> run() { return update_tractor_beams(state, world, frame); }
    std::uint16_t units(std::uint8_t type, bool hidden) const {
        for (const auto& e : cargo) {
            if (e.type == type && e.hidden == hidden) return e.quantity;
        }
        return 0;
    }
};

TEST(TractorPull, BeamsDropBeyondRangeAndKeepPullingWithin) {
    const struct {
        const char* name;
        float distance;
        bool paid;
        bool kept;
        bool shown;
    } kCases[] = {{"10,001 away", 10001.0f, true, false, false},
                  {"10,000 away", 10000.0f, true, true, true},
                  {"near, not yet paid", 500.0f, false, true, false},
                  {"near, paid", 500.0f, true, true, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        sim::EjectedPilot& pod = scene.pod_at(c.distance, 4, 5);
        scene.beam_on(pod, c.paid);
        EXPECT_TRUE(scene.run().empty());
        EXPECT_EQ(scene.state.tractor_beams.size(), c.kept ? 1u : 0u);
        EXPECT_EQ(scene.state.tractor_beams_shown.size(), c.shown ? 1u : 0u);
        EXPECT_EQ(scene.state.tractor_loop_sfx >= 0, c.shown);
        EXPECT_EQ(pod.velocity.z < 0.0f, c.shown);
    }
}

TEST(TractorPull, AFullHoldOrAGoneTargetDropsTheBeam) {
    Scene full;
    full.frame.cargo_capacity = 10;
    full.cargo.push_back({"", 4, 8, false, 0});
    full.beam_on(full.pod_at(30.0f, 4, 5));
    EXPECT_TRUE(full.run().empty());
    EXPECT_TRUE(full.state.tractor_beams.empty());

    Scene gone;
    sim::EjectedPilot& pod = gone.pod_at(30.0f, 4, 5);
    pod.alive = 0;
    gone.beam_on(pod);
    EXPECT_TRUE(gone.run().empty());
    EXPECT_TRUE(gone.state.tractor_beams.empty());
}

TEST(TractorCapture, ContrabandGoesHiddenUpToTwentyUnits) {
    const struct {
        const char* name;
        std::uint8_t type;
        bool hidden_hold;
        std::uint16_t hidden_aboard;
        std::uint16_t marked;
        std::uint16_t unmarked;
    } kCases[] = {{"contraband, empty hold with a compartment", 35, true, 0, 20, 10},
                  {"contraband, 15 hidden already", 35, true, 15, 20, 25},
                  {"contraband, compartment full", 35, true, 20, 20, 30},
                  {"contraband, no compartment", 35, false, 0, 0, 30},
                  {"legal goods", 4, true, 0, 0, 30}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.frame.hidden_hold = c.hidden_hold;
        if (c.hidden_aboard) scene.cargo.push_back({"", c.type, c.hidden_aboard, true, 0});
        scene.beam_on(scene.pod_at(30.0f, c.type, 30));
        ASSERT_EQ(scene.run().size(), 1u);
        EXPECT_EQ(scene.units(c.type, true), c.marked);
        EXPECT_EQ(scene.units(c.type, false), c.unmarked);
    }
}

TEST(TractorCapture, LegalityTableDecidesContraband) {
    cargo_legality::CargoLegality legality(40);
    legality[4] = cargo_legality::CommodityLegality{false, {"Coalition"}};
    legality[35] = cargo_legality::CommodityLegality{false, {}};
    Scene scene;
    scene.frame.hidden_hold = true;
    scene.frame.legality = &legality;
    scene.beam_on(scene.pod_at(30.0f, 4, 5));
    scene.beam_on(scene.pod_at(-30.0f, 35, 5));
    scene.run();
    EXPECT_EQ(scene.units(4, true), 5);
    EXPECT_EQ(scene.units(35, false), 5);
}

TEST(TractorCapture, CapturingTheTargetClearsTheLockAndTheObject) {
    Scene scene;
    test::FakeMixer mixer;
    sim::EjectedPilot& pod = scene.pod_at(30.0f, 4, 3);
    scene.state.target_id = static_cast<std::int32_t>(pod.id);
    scene.state.target_locked = true;
    scene.beam_on(pod);
    EXPECT_EQ(scene.run(), (std::vector<std::uint32_t>{pod.id}));
    EXPECT_EQ(pod.alive, 0);
    EXPECT_EQ(scene.state.target_id, 0);
    EXPECT_FALSE(scene.state.target_locked);
    EXPECT_EQ(mixer.count(scene.capture), 1u);
    EXPECT_TRUE(scene.state.tractor_beams.empty());
    ASSERT_EQ(scene.cargo.size(), 1u);
    EXPECT_EQ(scene.cargo[0].name, savegame::cargo_display_name(4));
    EXPECT_EQ(scene.cargo[0].category, savegame::cargo_category_digit_for_type(4));
}

TEST(TractorCapture, APilotWithoutRecordsAndTwoBeamsOnOneCanister) {
    Scene pilot;
    pilot.frame.hidden_hold = true;
    pilot.beam_on(pilot.pod_at(30.0f, 0, 1, false));
    pilot.run();
    EXPECT_EQ(pilot.units(kPilotCargoType, false), 1);

    Scene twice;
    twice.launchers.push_back({kTractorLauncherType, 2, 0});
    sim::EjectedPilot& pod = twice.pod_at(30.0f, 4, 6);
    twice.beam_on(pod);
    twice.state.tractor_beams.push_back({1, pod.id, true});
    EXPECT_EQ(twice.run().size(), 2u);
    EXPECT_EQ(twice.units(4, false), 12);  // two captures of 6 units
}

TEST(TractorCapture, StolenMarksReturnToTheLedger) {
    Scene scene;
    game::PiracyLedger ledger;
    scene.frame.ledger = &ledger;
    scene.frame.hidden_hold = true;
    sim::EjectedPilot& pod = scene.pod_at(30.0f, 35, 30);
    pod.stolen_units = {25};
    scene.beam_on(pod);
    scene.run();
    EXPECT_EQ(scene.units(35, true), 20);
    EXPECT_EQ(ledger.stolen, (std::vector<game::StolenMark>{{35, true, 20}, {35, false, 5}}));
}

TEST(TractorToggle, TheLaunchButtonWorksTheSelectedForwardBeam) {
    const struct {
        const char* name;
        std::int32_t selected;
        float wear;
        bool pod_target;
        bool on;
    } kCases[] = {{"selected beam on a pod", 0, 0.0f, true, true},
                  {"nothing selected", -1, 0.0f, true, false},
                  {"worn out", 0, 5.0f, true, false},
                  {"a ship is no pod", 0, 0.0f, false, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.state.selected_launcher = c.selected;
        scene.state.equipment_condition.launcher_wear = {sim::MountWear{-1, c.wear, 5, false}};
        sim::EjectedPilot& pod = scene.pod_at(500.0f, 4, 1);
        if (c.pod_target) {
            scene.state.target_id = static_cast<std::int32_t>(pod.id);
        } else {
            auto ship = std::make_unique<sim::NpcShip>();
            scene.state.target_id = static_cast<std::int32_t>(scene.world.add(std::move(ship)).id);
        }
        scene.frame.launch_edge = true;
        scene.run();
        EXPECT_EQ(scene.state.tractor_beams.size(), c.on ? 1u : 0u);
        if (!c.on) continue;
        // A second press switches it off again.
        scene.run();
        EXPECT_TRUE(scene.state.tractor_beams.empty());
    }
}

TEST(TractorToggle, AMannedSeatUsesItsLauncherBay) {
    Scene scene;
    scene.launchers = {{kTractorLauncherType, 6, 0}};  // seat 0's middle bay by the stock numbering
    sim::EjectedPilot& pod = scene.pod_at(500.0f, 4, 1);
    scene.state.target_id = static_cast<std::int32_t>(pod.id);
    scene.frame.launch_edge = true;
    scene.frame.manned_seat = 1;
    scene.run();
    EXPECT_TRUE(scene.state.tractor_beams.empty());
    scene.frame.manned_seat = 0;
    scene.run();
    EXPECT_EQ(scene.state.tractor_beams.size(), 1u);
}

}  // namespace
}  // namespace voidhaul::screens
