// The update phases of a headless client frame: the flight step, the network and iteration
// step, the music step and the after-flight step as the application wires them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/after_flight_step.h"
#include "app/headless_app.h"
#include "audio/combat_music.h"
#include "platform/sdl/clock.h"
#include "sim/npc/ship.h"
#include "sim/values/rng.h"
#include "sim/world/digest.h"
#include "util/sha256.h"

namespace voidhaul::test {
namespace {

constexpr std::int32_t kFlightScreen = 7;
constexpr std::uint64_t kFrameNs = 16'666'667;

// A flight in progress: the player and `ships` hostile NPC ships placed from the seed.
void start_flight(ClientApp& app, std::uint32_t seed, int ships) {
    app.flight_screen = kFlightScreen;
    app.current_screen = kFlightScreen;
    app.world.player = &app.world.add(std::make_unique<sim::GameObject>());
    sim::Rng rng(seed);
    for (int i = 0; i < ships; ++i) {
        auto npc = std::make_unique<sim::NpcShip>();
        npc->position = {static_cast<float>(rng.next() % 20000) - 10000.0f, static_cast<float>(rng.next() % 2000),
                         static_cast<float>(rng.next() % 40000)};
        npc->relation.tier = static_cast<std::uint8_t>(rng.next() % 3);
        app.world.add(std::move(npc));
    }
    app.flight.shields.armour = {80, 80, 90, 90};
    app.flight.shields.armour_capacity = {100, 100, 100, 100};
}

// Resets the process-wide clocks and music record around a run.
struct ProcessClocks {
    ProcessClocks() { reset(); }
    ~ProcessClocks() { reset(); }
    static void reset() {
        // The encounter ships' rolls come from the process-wide generators, seeded as --seed does.
        sim::set_dos_rand_seed(7);
        sim::global_rng() = sim::Rng(7);
        platform::set_fixed_frame_clock(std::nullopt);
        ResetGameClock();
        audio::combat_music_record() = {};
        audio::combat_music::event_flags() = {};
    }
};

template <class T>
void put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The world, the flight state the phases write, the session's flight record, the music and
// the trace, hashed.
std::string frame_state_digest(ClientApp& app, const std::vector<std::string>& trace_lines) {
    const sim::ProjectilePool pool{};
    std::string bytes = sim::world_digest_hex(app.world, pool);
    const screens::FlightState& f = app.flight;
    put(bytes, f.local_combat);
    put(bytes, f.local_ship_damage);
    put(bytes, f.in_no_fire_zone);
    put(bytes, f.autopilot_hold);
    put(bytes, f.server_authoritative);
    put(bytes, f.wing_contact_offered);
    put(bytes, f.piracy_offered_at_ns);
    put(bytes, app.death);
    put(bytes, app.death_start_ns);
    put(bytes, app.session.remembered_weapons.captured);
    put(bytes, *app.session.flown_ship.armor_current);
    const audio::CombatMusicRecord& music = audio::combat_music_record();
    put(bytes, music.updates);
    put(bytes, music.last_seconds);
    put(bytes, music.last_inputs);
    for (const int piece : music.hard_starts) put(bytes, piece);
    for (const std::string& line : trace_lines) bytes += line;
    return sha256::hex_digest(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string run_frames(std::uint32_t seed, int frames) {
    ProcessClocks clocks;
    HeadlessApp h;
    start_flight(h.app, seed, 20);
    audio::combat_music_record().playing = true;
    std::vector<std::string> trace_lines;
    h.app.flight_trace.enabled = true;
    h.app.flight_trace.log_callback = [&trace_lines](const char* line) { trace_lines.emplace_back(line); };
    for (int frame = 0; frame < frames; ++frame) {
        const std::uint64_t now = static_cast<std::uint64_t>(frame) * kFrameNs;
        platform::set_fixed_frame_clock(now);
        h.clock_ns = now;
        if (frame == frames / 2) h.app.flight.player_killed = 1;  // the same event in every run
        h.frame();
    }
    // The trace's real-clock column is the one value that may differ between runs.
    for (client::FlightTraceSample& s : h.app.flight_trace.samples) s.real_s = 0;
    return frame_state_digest(h.app, trace_lines);
}

TEST(FrameUpdatePhases, TwoRunsWithAFixedFrameClockGiveTheSameDigest) {
    const std::string first = run_frames(1234, 600);
    const std::string second = run_frames(1234, 600);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, run_frames(4321, 600));  // the digest sees the world
}

TEST(FrameUpdatePhases, AKilledPilotStartsTheDeathSequenceOnceInSinglePlayer) {
    ProcessClocks clocks;
    HeadlessApp h;
    start_flight(h.app, 1, 0);
    h.app.flight.player_killed = 1;
    for (int i = 0; i < 4; ++i) h.frame();
    EXPECT_TRUE(h.app.death);
    EXPECT_EQ(audio::combat_music_record().hard_starts, std::vector<int>{6});
}

TEST(FrameUpdatePhases, FlightLeavesItsArmourAndSwitchesInTheSession) {
    ProcessClocks clocks;
    HeadlessApp h;
    start_flight(h.app, 1, 0);
    h.app.flight.gun_toggles[2] = 0;
    h.frame();
    ASSERT_TRUE(h.app.session.flown_ship.armor_current.has_value());
    EXPECT_EQ(*h.app.session.flown_ship.armor_current, (std::array<float, 4>{80, 80, 90, 90}));
    EXPECT_TRUE(h.app.session.remembered_weapons.captured);
    EXPECT_FALSE(h.app.session.remembered_weapons.gun_switches[2]);
    EXPECT_EQ(h.app.flight.local_combat, 1);
}

TEST(FrameUpdatePhases, TheFlybyIsDismissedByTheGameClock) {
    ProcessClocks clocks;
    HeadlessApp h;
    start_flight(h.app, 1, 0);
    h.app.flyby = true;
    h.app.flyby_start_ns = 0;
    std::vector<std::string> trace_lines;
    h.app.flight_trace.enabled = true;
    h.app.flight_trace.log_callback = [&trace_lines](const char* line) { trace_lines.emplace_back(line); };
    std::uint64_t now = 0;
    int frames = 0;
    while (h.app.flyby && frames < 1000) {
        platform::set_fixed_frame_clock(now);
        h.frame();
        now += kFrameNs;
        ++frames;
    }
    EXPECT_FALSE(h.app.flyby);
    EXPECT_GT(GameTicksNS(), app::kFlybyShowNs);
    EXPECT_LT(GameTicksNS(), app::kFlybyShowNs + 2 * kFrameNs);
    EXPECT_EQ(std::count(trace_lines.begin(), trace_lines.end(), "event: flyby ended, cockpit visible"), 1);
    h.frame();  // the next sample carries the event
    ASSERT_FALSE(h.app.flight_trace.samples.empty());
    EXPECT_STREQ(h.app.flight_trace.samples.back().event, "flyby ended, cockpit visible");
}

}  // namespace
}  // namespace voidhaul::test
