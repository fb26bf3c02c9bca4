#include "screens/flight/update.h"

#include <gtest/gtest.h>

#include <cmath>

#include "input/flight_frame_settings.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "screens/combat/mining.h"
#include "screens/flight/update_steps.h"
#include "sim/values/rng.h"
#include "support/fake_mixer.h"
#include "support/flight_rig.h"
#include "support/log_capture.h"
#include "support/rand_mode.h"

namespace voidhaul::screens {
namespace {

namespace sc = platform::sdl::scancode;
using test::FlightRig;

constexpr std::uint64_t kMs = 1'000'000ull;

class FrameSettings {
public:
    explicit FrameSettings(bool ai_tick)
        : experience_(g_iExperienceMode), device_(g_iOptionsInputDevice), ai_tick_(g_bAiTick35ms) {
        g_iExperienceMode = 1;
        g_iOptionsInputDevice = 1;
        g_bAiTick35ms = ai_tick;
    }
    ~FrameSettings() {
        g_iExperienceMode = experience_;
        g_iOptionsInputDevice = device_;
        g_bAiTick35ms = ai_tick_;
    }

private:
    int experience_, device_;
    bool ai_tick_;
};

// A drifting object of the world: it moves by exactly its velocity times the frame time.
sim::GameObject& add_drifter(FlightRig& rig) {
    auto o = std::make_unique<sim::GameObject>();
    o->position = {100.0f, 0.0f, 0.0f};
    o->velocity = {0.0f, 0.0f, 200.0f};
    return rig.w.world.add(std::move(o));
}

TEST(FlightUpdate, TheFirstCallOnlyRecordsTheClockAndTheNextMovesByItsElapsedTime) {
    FrameSettings settings(false);
    test::RandModeGuard dos(false);
    sim::global_rng() = sim::Rng(5);
    FlightRig rig(0);
    sim::GameObject& drifter = add_drifter(rig);
    EXPECT_FALSE(rig.frame(0));
    EXPECT_EQ(rig.state->last_update_ns, rig.now);
    EXPECT_EQ(drifter.position, (sim::Vector3{100.0f, 0.0f, 0.0f}));
    EXPECT_EQ(rig.state->sim_step_accum, 0.0f);

    EXPECT_FALSE(rig.frame(10 * kMs));
    EXPECT_FLOAT_EQ(drifter.position.z, 2.0f);
    EXPECT_FLOAT_EQ(rig.state->sim_step_accum, 0.01f);
}

TEST(FlightUpdate, AFrameCountsAtMostAQuarterSecond) {
    const struct {
        const char* name;
        std::uint64_t step;
        float z;
    } kCases[] = {
        {"a 2 s hitch", 2000 * kMs, 50.0f},
        {"a clock that went back", static_cast<std::uint64_t>(-static_cast<std::int64_t>(5 * kMs)), 50.0f},
        {"an ordinary frame", 20 * kMs, 4.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FrameSettings settings(false);
        FlightRig rig(0);
        sim::GameObject& drifter = add_drifter(rig);
        rig.frame(0);
        rig.frame(c.step);
        EXPECT_NEAR(drifter.position.z, c.z, 1e-3f);
    }
}

TEST(FlightUpdate, TwoCallsWithOneClockValueChangeNothing) {
    FrameSettings settings(false);
    test::RandModeGuard dos(false);
    sim::global_rng() = sim::Rng(5);
    FlightRig rig(1);
    rig.frame(0);
    for (int i = 0; i < 4; ++i) rig.frame(16 * kMs);
    rig.state->sim_step_due = 1;
    const std::string before = rig.digest();
    EXPECT_FALSE(rig.frame(0));
    EXPECT_EQ(rig.state->sim_step_due, 0);
    rig.state->sim_step_due = 1;
    EXPECT_EQ(rig.digest(), before);
}

TEST(FlightUpdate, PausedOrInactiveFramesOnlyKeepTheClock) {
    for (const bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "paused" : "inactive");
        FrameSettings settings(false);
        FlightRig rig(0);
        sim::GameObject& drifter = add_drifter(rig);
        rig.frame(0);
        rig.state->paused = paused ? 1 : 0;
        rig.now += 500 * kMs;
        EXPECT_FALSE(update_flight_state(*rig.state, rig.w.world, rig.autopilot, rig.now, paused, rig.player_refs(),
                                         rig.render_refs(), rig.systems));
        EXPECT_EQ(drifter.position.z, 0.0f);
        rig.state->paused = 0;
        rig.frame(10 * kMs);
        EXPECT_FLOAT_EQ(drifter.position.z, 2.0f);  // one frame's time only
    }
}

TEST(FlightUpdate, OriginalAiTimingStepsTheAiAboutEveryFourthFrameAt60Fps) {
    for (const bool ai_tick : {true, false}) {
        SCOPED_TRACE(ai_tick ? "on" : "off");
        FrameSettings settings(ai_tick);
        FlightRig rig(0);
        rig.frame(0);
        int resets = 0;
        for (int i = 0; i < 60; ++i) {
            const float before = rig.state->ai_step_accum;
            rig.frame(16'666'667);
            if (ai_tick && rig.state->ai_step_accum < before) ++resets;
            if (!ai_tick) {
                EXPECT_EQ(rig.state->ai_step_accum, 0.0f);
            }
        }
        if (ai_tick) {
            EXPECT_EQ(resets, 15);
        }
    }
}

TEST(FlightUpdate, AShipThatNoLongerFliesStillSeesRoundsAndDestructionsResolved) {
    FrameSettings settings(false);
    test::RandModeGuard dos(false);
    sim::global_rng() = sim::Rng(9);
    test::FakeMixer mixer;
    FlightRig rig(1);
    sim::NpcShip& target = *sim::as_npc(rig.w.world.objects[1].get());
    target.position = {0.0f, 0.0f, 600.0f};
    target.flight.max_speed = 0.0f;
    target.defence.armour.fill(1.0f);
    rig.state->set_speed = 0.0f;
    rig.frame(0);
    // One frame of the trigger while the ship flies, then its life ends with the round out.
    rig.press(sc::kSpace, true);
    rig.frame(16 * kMs);
    int rounds = 0;
    for (const sim::Projectile& r : rig.state->fire_state.projectiles) rounds += r.active && r.player_round ? 1 : 0;
    ASSERT_GT(rounds, 0);
    rig.state->ship_alive = 0;
    rig.press(sc::kUp, true);
    const sim::Matrix3x3 heading = rig.w.world.player->orientation;
    bool destroyed = false;
    for (int i = 0; i < 40 && !destroyed; ++i) {
        rig.frame(16 * kMs);
        destroyed = target.destroyed || !target.alive;
        EXPECT_EQ(rig.state->last_control_input.pitch, 0.0f);
        EXPECT_EQ(rig.state->last_control_input.flag_a, 0);
    }
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(rig.w.world.player->orientation, heading);
}

TEST(FlightUpdate, TheSpeedReadoutIsRebuiltOnlyWhenItsTextChanges) {
    FlightState state;
    const FlightRenderRefs render;
    state.set_speed = 250.0f;
    state.current_speed = 248.7f;
    EXPECT_TRUE(refresh_flight_speed_readout(state, render));
    EXPECT_EQ(state.speed_readout_text, "SET 250  KPS 248");
    EXPECT_FALSE(refresh_flight_speed_readout(state, render));
    state.current_speed = 249.0f;
    EXPECT_TRUE(refresh_flight_speed_readout(state, render));
}

TEST(FlightUpdate, HeldKeysTurnTheShipAndTheTriggerFiresItsGun) {
    FrameSettings settings(false);
    test::RandModeGuard dos(false);
    sim::global_rng() = sim::Rng(5);
    test::FakeMixer mixer;
    FlightRig rig(0);
    rig.frame(0);
    const sim::Matrix3x3 heading = rig.w.world.player->orientation;
    rig.press(sc::kLeft, true);
    rig.press(sc::kSpace, true);
    for (int i = 0; i < 10; ++i) rig.frame(16 * kMs);
    EXPECT_NE(rig.w.world.player->orientation, heading);
    int rounds = 0;
    for (const sim::Projectile& r : rig.state->fire_state.projectiles) rounds += r.active ? 1 : 0;
    EXPECT_GT(rounds, 0);
    EXPECT_GT(rig.state->current_speed, 0.0f);
}

TEST(FlightUpdate, AMannedTurretSeatFiresItsGunsInsteadOfThePilots) {
    const struct {
        const char* name;
        std::int32_t view;
        bool turret_rounds;
    } kCases[] = {
        {"the pilot's view: forward guns", 0, false},
        {"seat 0 manned: its turret guns", 4, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FrameSettings settings(false);
        test::RandModeGuard dos(false);
        sim::global_rng() = sim::Rng(5);
        test::FakeMixer mixer;
        FlightRig rig(0);
        rig.guns = {{0, 1, 0}, {0, 5, 0}};  // a forward gun and one of seat 0
        rig.gun_rounds.resize(rig.guns.size());
        sim::Turret& seat = rig.state->turrets[0];
        seat.kind = 1;
        seat.offset = {0.0f, 0.0f, -20.0f};
        seat.traverse_dps = 90.0f;
        seat.yaw_free = true;
        seat.pitch_min = -80.0f;
        seat.pitch_max = 80.0f;
        rig.state->turret_seat_count = 1;
        rig.state->turret_charge_capacity = 100.0f;
        rig.state->camera_view = c.view;
        rig.frame(0);
        rig.press(sc::kSpace, true);
        for (int i = 0; i < 3; ++i) rig.frame(16 * kMs);
        int turret = 0;
        int forward = 0;
        for (const sim::Projectile& r : rig.state->fire_state.projectiles) {
            if (!r.active) continue;
            (r.mount == 1 ? turret : forward) += 1;  // mount 1 sits on seat 0
        }
        EXPECT_EQ(turret > 0, c.turret_rounds);
        EXPECT_EQ(forward > 0, !c.turret_rounds);
    }
}


// A beam gun appended to the rig's guns: 40 damage, reaching 2000 units; its catalogue index.
std::uint8_t add_beam_gun(FlightRig& rig) {
    guns::GunType beam;
    beam.name = "Beam";
    beam.beam = true;
    beam.beam_range = 2000.0f;
    beam.damage = 40;
    rig.weapons.guns.push_back(beam);
    rig.weapons.art.gun_art.push_back(-1);
    return static_cast<std::uint8_t>(rig.weapons.guns.size() - 1);
}

float armour_left(const sim::NpcShip& ship) {
    float sum = 0.0f;
    for (const float a : ship.defence.armour) sum += a;
    return sum;
}

// A present top turret seat 0 behind the pilot, resting along the nose.
void fit_turret_seat(FlightRig& rig) {
    sim::Turret& seat = rig.state->turrets[0];
    seat.kind = 2;
    seat.offset = {0.0f, 0.0f, -20.0f};
    seat.traverse_dps = 90.0f;
    seat.yaw_free = true;
    seat.pitch_min = -80.0f;
    seat.pitch_max = 80.0f;
    rig.state->turret_seat_count = 1;
}

TEST(FlightUpdate, ABeamThatFiredHitsItsTargetShowsItsReachAndEnds) {
    FrameSettings settings(false);
    test::RandModeGuard dos(false);
    sim::global_rng() = sim::Rng(5);
    test::FakeMixer mixer;
    FlightRig rig(1);
    const std::uint8_t beam_gun = add_beam_gun(rig);
    rig.guns = {{beam_gun, 1, 0}};  // forward hardpoint 1: muzzle 24 left and 24 ahead
    rig.gun_rounds.resize(rig.guns.size());
    sim::NpcShip& target = *sim::as_npc(rig.w.world.objects[1].get());
    target.position = {0.0f, 0.0f, 600.0f};
    target.flight.max_speed = 0.0f;
    rig.state->set_speed = 0.0f;
    rig.frame(0);
    const float before = armour_left(target);

    // The energy steps counted two fired steps, the second at half damage.
    PlayerBeamSlot& slot = rig.state->beam_slots[0];
    slot.fired = 1;
    slot.fired_steps = 2;
    slot.damage_scales = {1.0f, 0.5f};
    rig.frame(16 * kMs);
    EXPECT_LT(armour_left(target), before);
    EXPECT_EQ(slot.fired_steps, 0);
    EXPECT_TRUE(slot.damage_scales.empty());
    const BeamMark& mark = rig.state->beam_marks[0];
    EXPECT_TRUE(mark.firing);
    EXPECT_TRUE(mark.hit);
    EXPECT_EQ(mark.gun, beam_gun);
    EXPECT_EQ(mark.last_fire_ns, rig.now);
    EXPECT_NEAR(mark.muzzle.x, -24.0f, 1e-3f);
    EXPECT_NEAR(mark.muzzle.z, 24.0f, 1e-3f);
    EXPECT_NEAR(mark.direction.z, 1.0f, 1e-5f);
    // Where the line 24 units aside meets the 50-unit hull at 600.
    EXPECT_NEAR(mark.strength, 600.0f - std::sqrt(50.0f * 50.0f - 24.0f * 24.0f) - 24.0f, 1.0f);
    const HitscanBeamSlot& shown = rig.state->fire_state.hitscan_beams[0];
    EXPECT_TRUE(shown.active);
    EXPECT_EQ(shown.length, mark.strength);
    EXPECT_EQ(shown.gun, beam_gun);

    // The beam stops firing: no more damage, and it shows no more.
    slot.fired = 0;
    const float after = armour_left(target);
    rig.frame(16 * kMs);
    EXPECT_EQ(armour_left(target), after);
    EXPECT_FALSE(rig.state->beam_marks[0].firing);
    EXPECT_FALSE(rig.state->fire_state.hitscan_beams[0].active);
    EXPECT_EQ(rig.state->beam_marks[0].last_fire_ns, rig.now - 16 * kMs);
}

TEST(FlightUpdate, ABeamOnASeatNotFittedIsClearedUnfired) {
    FrameSettings settings(false);
    test::FakeMixer mixer;
    FlightRig rig(0);
    const std::uint8_t beam_gun = add_beam_gun(rig);
    rig.guns = {{beam_gun, 5, 0}};  // hardpoint 5 belongs to seat 0, which is not fitted
    rig.gun_rounds.resize(rig.guns.size());
    rig.frame(0);
    rig.state->beam_slots[0].fired = 1;
    rig.state->beam_slots[0].fired_steps = 3;
    rig.state->beam_slots[0].damage_scales = {1.0f};
    rig.state->beam_marks[0].last_fire_ns = 5;
    rig.frame(16 * kMs);
    EXPECT_EQ(rig.state->beam_slots[0].fired, 0);
    EXPECT_EQ(rig.state->beam_slots[0].fired_steps, 0);
    EXPECT_TRUE(rig.state->beam_slots[0].damage_scales.empty());
    EXPECT_FALSE(rig.state->beam_marks[0].firing);
    EXPECT_EQ(rig.state->beam_marks[0].last_fire_ns, 0u);
    EXPECT_FALSE(rig.state->fire_state.hitscan_beams[0].active);
}

class MiningSettings {
public:
    MiningSettings()
        : mining_(g_iTurretMining), feedback_(g_bShowMissionFeedback), hold_(g_bTurretsHoldFire),
          no_collision_(g_bNoAsteroidCollision) {
        g_iTurretMining = 1;
        g_bShowMissionFeedback = true;
        g_bTurretsHoldFire = false;
        g_bNoAsteroidCollision = false;
    }
    ~MiningSettings() {
        g_iTurretMining = mining_;
        g_bShowMissionFeedback = feedback_;
        g_bTurretsHoldFire = hold_;
        g_bNoAsteroidCollision = no_collision_;
    }

private:
    int mining_;
    bool feedback_, hold_, no_collision_;
};

// A still ship in the asteroid field of system 0 (zone 0), a rock 400 ahead, and a beam on
// turret seat 0 that fired one step at it.
struct MiningFlight {
    FrameSettings settings{false};
    MiningSettings mining;
    test::FakeMixer mixer;
    FlightRig rig{0};
    AsteroidFieldState field;

    explicit MiningFlight(std::uint16_t gear) {
        rig.mining_allowed = true;
        rig.asteroid_field = &field;
        field.control = true;
        field.bodies[0] = {40.0f, 30.0f, 7};
        field.rocks[2].active = true;
        field.rocks[2].position = {0.0f, 0.0f, 400.0f};
        sectors::ScenRecord scene;
        scene.nav_key = 0;
        scene.deactivate_section = 4;
        rig.systems[0].spheres = {sectors::SphrRecord{0, 0, 0, 0, 0, 20000}};
        rig.systems[0].scenes = {scene};
        if (gear > 0) rig.cargo = {{"Mining Eqpmnt", 14, gear, false, -1}};
        // The ore canisters (raw materials) have art.
        rig.canisters.class_of_type = savegame::stock_cargo_canister_classes();
        rig.canisters.classes[1].appearance_index = 0;
        rig.canisters.classes[1].frame_count = 1;
        const std::uint8_t beam_gun = add_beam_gun(rig);
        rig.guns = {{beam_gun, 5, 0}};
        rig.gun_rounds.resize(rig.guns.size());
        fit_turret_seat(rig);
        rig.state->set_speed = 0.0f;
        rig.frame(0);
        field.rocks[2].spawn_ns = rig.now;
    }

    void fire_beam() {
        rig.state->beam_slots[0].fired = 1;
        rig.state->beam_slots[0].fired_steps = 1;
    }

    std::size_t canisters() const {
        std::size_t n = 0;
        for (const auto& o : rig.w.world.objects) n += o->kind == sim::ObjectKind::kEjectedPilot ? 1 : 0;
        return n;
    }
};

TEST(FlightUpdate, ATurretBeamOnARockMinesItByTheRulesAndShowsTheReadyText) {
    MiningFlight flight(1);
    // The same burst worked out apart: the field's first shot at rock 2.
    game::MiningFlightTally apart;
    const game::MiningOutcome expected = game::mine_turret_burst(
        game::default_mining_rules(), {}, flight.rig.cargo, apart, {0, 0}, 2, game::localized_mining_texts());
    flight.fire_beam();
    flight.rig.frame(16 * kMs);
    EXPECT_TRUE(flight.rig.state->beam_marks[0].hit);
    const game::MiningFieldTally* worked = flight.rig.state->mining_tally.find({0, 0});
    ASSERT_NE(worked, nullptr);
    EXPECT_EQ(worked->shots, 1);
    EXPECT_EQ(worked->pods, expected.pod ? 1 : 0);
    EXPECT_EQ(flight.canisters(), expected.pod ? 1u : 0u);
    const std::string left = expected.pod ? "11" : "12";
    EXPECT_EQ(flight.rig.state->message_line_text, "Mining ready: " + left + " pods left");
    EXPECT_TRUE(worked->ready_noted);

    // Once per field: the next frame leaves the line alone.
    flight.rig.state->message_line_text.clear();
    flight.rig.state->message_line_timer = 0.0f;
    flight.rig.frame(16 * kMs);
    EXPECT_EQ(flight.rig.state->message_line_text, "");
}

TEST(FlightUpdate, WithoutTheGearATurretBeamOnARockGivesTheNoEquipmentPlaqueOnce) {
    test::LogCapture log;
    MiningFlight flight(0);
    flight.fire_beam();
    flight.rig.frame(16 * kMs);
    EXPECT_EQ(flight.rig.state->mining_tally.find({0, 0}), nullptr);
    EXPECT_TRUE(flight.rig.state->mining_tally.no_gate_noted);
    EXPECT_EQ(flight.rig.state->progress_plaques.texts, std::vector<std::string>{"No mining equipment aboard"});
    EXPECT_EQ(test::CombatWorld::matching(log.lines(), "[mining      ] plaque: No mining equipment aboard").size(), 1u);
    EXPECT_EQ(flight.rig.state->message_line_text, "");  // not live: no ready text
    EXPECT_EQ(flight.canisters(), 0u);

    // A second burst on the rock in the same flight tells nothing new.
    EXPECT_NE(flight.field.rocks[2].gone, 0);
    flight.field.rocks[2].gone = 0;
    flight.fire_beam();
    flight.rig.frame(200 * kMs);
    EXPECT_TRUE(flight.rig.state->beam_marks[0].hit);
    EXPECT_EQ(flight.rig.state->progress_plaques.texts.size(), 1u);
}

TEST(FlightUpdate, TheMiningResultsLogThePodsAndUseTheWornGateUpOnce) {
    const game::MiningRules& rules = game::default_mining_rules();
    const struct {
        const char* name;
        std::int32_t pods;
        std::int32_t worn;
        std::vector<savegame::CargoEntry> hold;
        std::vector<std::uint16_t> left;
        const char* line;
    } kCases[] = {
        {"one worn unit of two", 1, 1, {{"Mining Eqpmnt", 14, 2, false, -1}}, {1}, "gate good worn: 1 unit used up"},
        {"two worn, the normal hold first",
         0,
         2,
         {{"Mining Eqpmnt", 14, 4, true, -1}, {"Mining Eqpmnt", 14, 1, false, -1}},
         {3},
         "gate good worn: 2 units used up"},
        {"none worn", 1, 0, {{"Mining Eqpmnt", 14, 2, false, -1}}, {2}, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        FlightState state;
        state.mining_tally.field({3, 1}).pods = 4;
        AsteroidMiningPass pass;
        pass.field_key = {3, 1};
        pass.pods = c.pods;
        pass.worn = c.worn;
        std::vector<savegame::CargoEntry> hold = c.hold;
        flight_mining_report(state, pass, rules, &hold);
        std::vector<std::uint16_t> left;
        for (const savegame::CargoEntry& e : hold) left.push_back(e.quantity);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(test::CombatWorld::matching(log.lines(), "[mining      ] gate good worn").size(), c.line ? 1u : 0u);
        if (c.line) {
            EXPECT_EQ(test::CombatWorld::matching(log.lines(), c.line).size(), 1u);
        }
        const auto pods = test::CombatWorld::matching(
            log.lines(), "[mining      ] field system=3 zone=1: ore pods dropped this pass=1, this flight=4 of 12");
        EXPECT_EQ(pods.size(), c.pods > 0 ? 1u : 0u);
    }
}

}  // namespace
}  // namespace voidhaul::screens
