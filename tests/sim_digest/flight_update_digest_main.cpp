// Flies 600 frames of scripted keys through the flight frame update in a synthetic system
// with one hostile and compares the digest of the flight state and the world with the golden
// one. CTest runs it in fresh processes, also with the heap pre-filled by byte patterns, so
// no process-wide memory of an earlier run and no heap content can reach the result.
#include <cstdio>
#include <cstring>
#include <string>

#include "input/flight_frame_settings.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "sim/values/rng.h"
#include "sim/vector_math.h"
#include "support/flight_rig.h"

namespace {

namespace sc = voidhaul::platform::sdl::scancode;

constexpr int kFrames = 600;
const char* const kGolden =
    "5e2caa9b0b311b10c50dd7213d0cdcac5229a9820127c20ecc229bb50a544c35"
    "3c232db654e099b83bdc1aa07e17a390a5cf654ab323aa7f4c0f17143ea3a3d6";

// Turns, climbs and dives, bursts of fire, and frame times from 15 to 18 ms with two hitches.
void script(voidhaul::test::FlightRig& rig, int frame) {
    rig.press(sc::kLeft, frame % 200 < 60);
    rig.press(sc::kRight, frame % 200 >= 120 && frame % 200 < 150);
    rig.press(sc::kUp, frame % 150 >= 40 && frame % 150 < 70);
    rig.press(sc::kDown, frame % 150 >= 100 && frame % 150 < 115);
    rig.press(sc::kSpace, frame % 45 < 20);
}

std::uint64_t step_ns(int frame) {
    if (frame == 250 || frame == 480) return 400'000'000ull;
    return 15'000'000ull + static_cast<std::uint64_t>(frame % 4) * 1'000'000ull;
}

struct Outcome {
    std::string digest;
    std::int32_t hits_taken = 0;
    float armour_left = 0.0f;
    bool hostile_alive = false;
    float player_distance = 0.0f;
};

Outcome run() {
    g_iExperienceMode = 1;
    g_iOptionsInputDevice = 1;
    g_bAiTick35ms = true;
    g_bUseDosRand = false;
    voidhaul::sim::global_rng() = voidhaul::sim::Rng(20261217u);
    voidhaul::test::FlightRig rig(1);
    rig.frame(0);
    for (int i = 0; i < kFrames; ++i) {
        script(rig, i);
        rig.frame(step_ns(i));
    }
    Outcome out;
    out.digest = rig.digest();
    out.hits_taken = rig.state->combat_hit_count;
    for (const float a : rig.state->shields.armour) out.armour_left += a;
    const voidhaul::sim::NpcShip* hostile = voidhaul::sim::as_npc(rig.w.world.objects[1].get());
    out.hostile_alive = hostile && hostile->alive && !hostile->destroyed;
    out.player_distance = voidhaul::sim::length(rig.w.world.player->position);
    return out;
}

}  // namespace

// "--print" only prints the digest.
int main(int argc, char** argv) {
    const Outcome outcome = run();
    const std::string& digest = outcome.digest;
    if (argc == 2 && std::strcmp(argv[1], "--print") == 0) {
        std::printf("%s hits_taken=%d armour=%.1f hostile_alive=%d player_distance=%.1f\n", digest.c_str(),
                    outcome.hits_taken, static_cast<double>(outcome.armour_left), outcome.hostile_alive ? 1 : 0,
                    static_cast<double>(outcome.player_distance));
        return 0;
    }
    const bool same = digest == kGolden;
    std::printf("flight update: %s %s\n", digest.c_str(), same ? "ok" : "DIFFERS");
    return same ? 0 : 1;
}
