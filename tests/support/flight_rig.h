#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/tables/sectors.h"
#include "platform/sdl/keys.h"
#include "screens/space/asteroid_field.h"
#include "screens/space/cargo_canisters.h"
#include "screens/flight/control_input.h"
#include "screens/flight/state.h"
#include "sim/ship/autopilot_state.h"
#include "support/combat_sounds.h"
#include "support/combat_world.h"

// A synthetic star system for the flight frame update: the player's ship with a gun and a
// full flight model, NPC ships of one armed hull hostile to the player, the combat art and
// sounds, and a keyboard the caller holds keys on. Each frame calls the update once.
namespace voidhaul::test {

struct FlightRig {
    CombatWorld w;
    CombatSounds sounds;
    CombatWeapons weapons{5000.0f, 3.0f};
    screens::CombatSfx sfx;
    std::vector<voc::Sample> gun_sfx;
    screens::EjectedPilotAssets pilots;
    screens::CargoCanisterAssets canisters;
    sim::PlayerFactionState factions;
    std::unique_ptr<screens::FlightState> state = std::make_unique<screens::FlightState>();
    sim::AutopilotState autopilot;
    std::vector<savegame::GunMount> guns{{0, 1, 0}};
    std::vector<savegame::LauncherMount> launchers;
    std::vector<savegame::CargoEntry> cargo;
    std::vector<sim::GunRounds> gun_rounds;
    guns::OrdnanceHold hold;
    std::array<std::uint8_t, platform::sdl::scancode::kCount> keys{};
    screens::FlightDeviceSnapshot devices;
    std::vector<sectors::System> systems;
    std::uint64_t now = 10'000'000'000ull;
    bool mining_allowed = false;
    screens::AsteroidFieldState* asteroid_field = nullptr;

    // `hostiles` NPC ships on a ring ahead of the player, nose on it.
    explicit FlightRig(int hostiles);

    screens::FlightPlayerRefs player_refs();
    screens::FlightRenderRefs render_refs();
    // Advances the clock by `step_ns` and runs one update; its landing answer.
    bool frame(std::uint64_t step_ns);
    void press(std::int32_t scancode, bool down) { keys[static_cast<std::size_t>(scancode)] = down ? 1 : 0; }

    // SHA-256 hex of the world with the round pool, and of the flight state's frame fields.
    std::string digest() const;
};

}  // namespace voidhaul::test
