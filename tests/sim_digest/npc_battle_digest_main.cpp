// Runs the seeded NPC battle of four factions twice in each rand15 mode and compares its
// digests with the golden ones. Built once against the server's libraries and once against
// the client's; CTest also runs it with the heap pre-filled by two byte patterns.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sim/values/rng.h"
#include "support/npc_battle.h"

namespace {

constexpr int kShips = 96;
constexpr int kSteps = 1400;
const char* const kGoldenTwister = "a22275be22896a41adca648d22c82aa87d755c3162bc38a1c67191e11d138848";
const char* const kGoldenDos = "ff0e2424b471b0d70ddece3294b94097379b20bb245c62ad6f26b8b0165b1123";

std::string run(bool dos, voidhaul::sim::testing::NpcBattleCounts& counts) {
    const bool before = g_bUseDosRand.load();
    g_bUseDosRand = dos;
    if (dos) voidhaul::sim::detail::set_dos_rand_state(0x5eedu);
    voidhaul::sim::testing::NpcBattle battle(kShips, 20261217u);
    for (int i = 0; i < kSteps; ++i) battle.step();
    counts = battle.counts();
    g_bUseDosRand = before;
    return battle.digest();
}

}  // namespace

// "--runs N" runs each mode N times (2 by default).
int main(int argc, char** argv) {
    int runs = 2;
    if (argc == 3 && std::strcmp(argv[1], "--runs") == 0) runs = std::atoi(argv[2]);
    int failures = 0;
    for (const bool dos : {false, true}) {
        const char* golden = dos ? kGoldenDos : kGoldenTwister;
        for (int r = 0; r < runs; ++r) {
            voidhaul::sim::testing::NpcBattleCounts c;
            const std::string digest = run(dos, c);
            const bool same = digest == golden;
            std::printf("%s run %d: %s shots=%llu launches=%llu decoys=%llu events=%llu kills=%llu contacts=%llu "
                        "dormant=%llu %s\n",
                        dos ? "dos" : "twister", r + 1, digest.c_str(), static_cast<unsigned long long>(c.shots),
                        static_cast<unsigned long long>(c.launches), static_cast<unsigned long long>(c.decoys),
                        static_cast<unsigned long long>(c.events), static_cast<unsigned long long>(c.kills),
                        static_cast<unsigned long long>(c.contacts), static_cast<unsigned long long>(c.dormant_steps),
                        same ? "ok" : "DIFFERS");
            failures += same ? 0 : 1;
        }
    }
    return failures == 0 ? 0 : 1;
}
