// Runs the seeded flight scenario twice in each rand15 mode and compares its digests with
// the golden ones. Built once against the server's libraries, once against the client's,
// and once each with the simulation compiled unoptimised and fully optimised; CTest also
// runs it with the heap pre-filled by two byte patterns.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "flight_scenario.h"

// "--runs N" runs each mode N times (2 by default).
int main(int argc, char** argv) {
    using voidhaul::sim::scenario::run_flight_scenario;
    int runs = 2;
    if (argc == 3 && std::strcmp(argv[1], "--runs") == 0) runs = std::atoi(argv[2]);
    int failures = 0;
    for (const bool dos : {false, true}) {
        const char* golden =
            dos ? voidhaul::sim::scenario::kGoldenDosDigest : voidhaul::sim::scenario::kGoldenTwisterDigest;
        for (int run = 0; run < runs; ++run) {
            const auto result = run_flight_scenario(dos);
            const bool same = result.digest == golden;
            std::printf("%s run %d: %s shots=%llu events=%llu kills=%llu detonations=%llu shot_down=%llu %s\n",
                        dos ? "dos" : "twister", run + 1, result.digest.c_str(),
                        static_cast<unsigned long long>(result.shots), static_cast<unsigned long long>(result.events),
                        static_cast<unsigned long long>(result.kills),
                        static_cast<unsigned long long>(result.detonations),
                        static_cast<unsigned long long>(result.rounds_shot_down), same ? "ok" : "DIFFERS");
            failures += same ? 0 : 1;
        }
    }
    return failures == 0 ? 0 : 1;
}
