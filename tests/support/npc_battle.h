#pragma once

#include <cstdint>
#include <memory>
#include <string>

// A whole seeded battle of non-player ships in one star system: a synthetic hull set and
// system, its wander encounters spawned as squads of four factions, and steps of 0.0515 s
// run in the flight simulation's order. Shared by the battle digest and the benchmark.
namespace voidhaul::sim::testing {

struct NpcBattleCounts {
    std::uint64_t shots = 0;
    std::uint64_t launches = 0;
    std::uint64_t decoys = 0;
    std::uint64_t events = 0;
    std::uint64_t kills = 0;
    std::uint64_t contacts = 0;
    std::uint64_t dormant_steps = 0;  // ship-steps spent dormant
};

class NpcBattle {
public:
    // About `ships` ships (at most 255) in four squads, one far from the player.
    NpcBattle(int ships, std::uint32_t seed);
    ~NpcBattle();
    NpcBattle(const NpcBattle&) = delete;
    NpcBattle& operator=(const NpcBattle&) = delete;

    // One step: refire timers, gun fire, launches and decoys; the NPC step, deflections and
    // the move; shot resolution; hull contacts; designations; advance; expiry.
    void step();

    std::size_t ship_count() const;
    std::size_t alive_count() const;  // awake and not destroyed
    std::string digest() const;
    const NpcBattleCounts& counts() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace voidhaul::sim::testing
