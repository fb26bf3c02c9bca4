#pragma once

#include <cstdint>
#include <string>

// A seeded battle of two factions in one flight world: scripted gun requests with pellets,
// warheads and submunitions, homing missiles, NPC launches, decoys and seeking mines, pilots
// steering by their maneuvers and turning by their deflections, kills and replacements, for
// a fixed number of steps of 0.0515 s. Its world digest must be the same on every run, build and link set.
namespace voidhaul::sim::scenario {

struct FlightScenarioResult {
    std::string digest;  // of the world and the pool at the end
    std::uint64_t shots = 0;
    std::uint64_t events = 0;
    std::uint64_t kills = 0;
    std::uint64_t detonations = 0;
    std::uint64_t rounds_shot_down = 0;
    std::uint64_t launches = 0;
    std::uint64_t decoys = 0;
    std::uint64_t seductions = 0;
    std::uint64_t mines_laid = 0;
    std::uint64_t mines_seeking = 0;
    std::uint64_t axes_turned = 0;
};

// `dos_mode`: every draw comes from the DOS generator, started at a fixed state; otherwise
// from a twister seeded with a fixed value. Restores the process's mode afterwards.
FlightScenarioResult run_flight_scenario(bool dos_mode, int steps = 2000);

// The digests the scenario must give, per mode.
extern const char* const kGoldenTwisterDigest;
extern const char* const kGoldenDosDigest;

}  // namespace voidhaul::sim::scenario
