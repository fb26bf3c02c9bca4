// The update phases of one flight frame as the client runs them: the flight step (with the
// flight frame update), the network and iteration step, the combat music step and the
// after-flight step, on a headless application with 20 NPC ships about the player, a combat
// track playing and the flight trace on without a file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "app/headless_app.h"
#include "audio/combat_music.h"
#include "platform/sdl/clock.h"
#include "sim/npc_ship.h"

namespace {

using namespace voidhaul;

constexpr int kShips = 20;
constexpr std::uint64_t kFrameNs = 16'666'667;

void BM_FlightFrameUpdatePhases(benchmark::State& state) {
    ResetGameClock();
    test::HeadlessApp h;
    ClientApp& app = h.app;
    app.flight_screen = 7;
    app.current_screen = 7;
    app.world.player = &app.world.add(std::make_unique<sim::GameObject>());
    for (int i = 0; i < kShips; ++i) {
        auto npc = std::make_unique<sim::NpcShip>();
        npc->position = {static_cast<float>(i * 300 - 3000), 0.0f, static_cast<float>(1000 + i * 150)};
        npc->relation.tier = static_cast<std::uint8_t>(i % 3);
        app.world.add(std::move(npc));
    }
    app.flight.shields.armour_capacity = {100, 100, 100, 100};
    app.flight.shields.armour = {100, 100, 100, 100};
    app.flight_trace.enabled = true;
    app.flight_trace.log_callback = [](const char*) {};
    audio::combat_music_record().playing = true;

    std::uint64_t now = 0;
    for (auto _ : state) {
        now += kFrameNs;
        platform::set_fixed_frame_clock(now);
        UpdateGameClock();
        app::FrameLocals locals;
        locals.frame_texts.bind();
        locals.mission_lookup.bind([](const std::string&) { return std::optional<mission::Mission>(); });
        app.flight_step(*h.args, locals);
        app.net_and_iteration_step(*h.args, locals);
        app.music_step(*h.args, locals);
        app.after_flight_step(*h.args, locals);
        benchmark::DoNotOptimize(locals.land_now);
    }
    platform::set_fixed_frame_clock(std::nullopt);
    audio::combat_music_record() = {};
}
BENCHMARK(BM_FlightFrameUpdatePhases);

}  // namespace
