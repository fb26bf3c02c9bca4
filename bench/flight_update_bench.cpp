// One flight frame update at 60 frames a second with 20 hostile NPC ships around the player:
// controls, energy, motion, the combat steps with the NPC AI every frame, the player's gun on
// the trigger, base comms, cooldowns, rounds and the readout text, headless (no device). The
// world goes on from frame to frame as a flight would.
#include <benchmark/benchmark.h>

#include "input/flight_frame_settings.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "sim/values/rng.h"
#include "support/flight_rig.h"

namespace {

using namespace voidhaul;

void BM_FlightUpdate20Ships(benchmark::State& bench) {
    g_iExperienceMode = 1;
    g_iOptionsInputDevice = 1;
    g_bAiTick35ms = false;
    g_bUseDosRand = false;
    sim::global_rng() = sim::Rng(20261217u);
    test::FlightRig rig(20);
    rig.press(platform::sdl::scancode::kSpace, true);
    rig.frame(0);
    for (int i = 0; i < 30; ++i) rig.frame(16'666'667);
    for (auto _ : bench) benchmark::DoNotOptimize(rig.frame(16'666'667));
}
BENCHMARK(BM_FlightUpdate20Ships)->Unit(benchmark::kMicrosecond);

}  // namespace
