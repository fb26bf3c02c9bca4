// The update phases of one flight frame as the client runs them: the flight step (with the
// flight frame update), the network and iteration step, the combat music step and the
// after-flight step, on a headless application with 20 NPC ships about the player, a combat
// track playing and the flight trace on without a file.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "headless_flight.h"

namespace {

using namespace voidhaul;

constexpr int kShips = 20;

void BM_FlightFrameUpdatePhases(benchmark::State& state) {
    test::HeadlessApp h;
    bench::put_in_flight_with_ships(h.app, kShips);
    std::uint64_t now = 0;
    for (auto _ : state) {
        app::FrameLocals locals;
        bench::run_update_phases(h, now, locals);
        benchmark::DoNotOptimize(locals.land_now);
    }
    bench::leave_flight();
}
BENCHMARK(BM_FlightFrameUpdatePhases);

}  // namespace
