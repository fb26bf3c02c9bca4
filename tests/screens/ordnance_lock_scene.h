#pragma once

#include <memory>
#include <vector>

#include "audio/sample_mixer.h"
#include "audio/sound_effects.h"
#include "screens/flight/state.h"
#include "screens/combat/gun_presentation.h"
#include "screens/combat/ordnance_lock.h"
#include "screens/combat/ordnance_refs.h"
#include "sim/npc/ship.h"
#include "sim/ordnance_test_support.h"
#include "sim/world/flight_world.h"

// A player ship at the origin facing +z, a phase-shielded NPC target ahead, a phase torpedo
// (id 1), an image-seeking missile (id 4) and their launchers, with lock cues that a fake
// mixer records by sound index.
namespace voidhaul::screens::testing {

// Sound indices of the cue table: id 1 uses 0-2, id 4 uses 3-5.
inline constexpr int kTorpedoLocked = 1;
inline constexpr int kTorpedoLost = 2;
inline constexpr int kMissileLocked = 4;
inline constexpr int kMissileLost = 5;
inline constexpr int kMissileLaunchCue = 6;

struct LockScene {
    std::unique_ptr<FlightState> state = std::make_unique<FlightState>();
    sim::World world;
    sim::GameObject* ship = nullptr;
    sim::NpcShip* target = nullptr;
    std::vector<guns::MissileType> ordnance;
    std::vector<guns::LauncherType> launcher_types{sim::testing::launcher(50), sim::testing::launcher(51)};
    std::vector<savegame::LauncherMount> launchers{{51, 1, 0}, {50, 2, 0}};
    sim::ProjectileArt art;
    guns::OrdnanceHold hold;
    std::vector<voc::Sample> sounds = std::vector<voc::Sample>(8);
    OrdnancePlayerRefs player;
    OrdnanceRenderRefs render;
    std::vector<int> played;
    std::uint64_t now_ns = 1'000'000'000ull;

    LockScene() {
        guns::MissileType torpedo = sim::testing::torpedo();
        torpedo.phase_decode.present = true;
        torpedo.phase_decode.decode_s = 2.0f;
        torpedo.phase_decode.grace_s = 0.5f;
        torpedo.lock_range = 5000;
        guns::MissileType missile = sim::testing::missile(4, sim::kSeekerImage);
        missile.lock_range = 5000;
        ordnance = {torpedo, missile};
        art.entries.push_back({"round", 10, 6, 1, -1, 300.0f, 800.0f});
        art.ordnance_art.assign(ordnance.size(), 0);
        hold.counts = {3, 6, 0, 0, 0};
        player = {&ordnance, &launcher_types, &launchers, nullptr, &art, &hold};
        render.sounds = &sounds;
        render.missile_launch_sfx = &sounds[7];
        render.torpedo_launch_sfx = &sounds[7];

        ship = &world.add(std::make_unique<sim::GameObject>());
        world.player = ship;
        auto npc = std::make_unique<sim::NpcShip>();
        npc->position = {0.0f, 0.0f, 1000.0f};
        npc->defence.has_shield = 1;
        npc->defence.shield_phase = 1;
        npc->defence.shield = {10.0f, 5.0f, 5.0f, 20.0f};
        target = &world.add(std::move(npc));
        state->target_id = static_cast<std::int32_t>(target->id);
        state->target_locked = true;

        std::vector<sim::LockCues> cues(5);
        cues[1] = {0, kTorpedoLocked, kTorpedoLost};
        cues[4] = {3, kMissileLocked, kMissileLost};
        set_ordnance_cues(cues);
        std::vector<int> launch_cues(5, -1);
        launch_cues[4] = kMissileLaunchCue;
        set_ordnance_launch_cues(launch_cues);
        set_gun_presentation_live(true);
        for (voc::Sample& sound : sounds) sound.data = {0x80, 0x80};  // loops need samples to play
        audio::digi_reset_mixer();
        audio::sfx_mixer_slot() = [this](const voc::Sample& s) {
            played.push_back(static_cast<int>(&s - sounds.data()));
        };
    }
    ~LockScene() {
        flight_reset_ordnance_lock(*state);
        audio::sfx_mixer_slot() = nullptr;
        set_gun_presentation_live(false);
        set_ordnance_cues({});
        set_ordnance_launch_cues({});
    }
    LockScene(const LockScene&) = delete;
    LockScene& operator=(const LockScene&) = delete;

    sim::OrdnanceLockContext step(float dt, bool in_turret_seat = false) {
        now_ns += static_cast<std::uint64_t>(static_cast<double>(dt) * 1e9);
        return update_player_ordnance_lock(*state, world, *ship, player, render, ship->orientation, in_turret_seat,
                                           now_ns, dt);
    }
    // Steps of 1/8 s, short of the 0.25 s that makes a call stale.
    void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.125f) step(0.125f);
    }
    int count(int sound) const {
        int n = 0;
        for (const int p : played) n += p == sound;
        return n;
    }
    void select(std::int32_t id) { state->selected_ordnance = id; }
    guns::MissileType& type(std::int32_t id) { return id == 1 ? ordnance[0] : ordnance[1]; }
    void target_behind() { target->position = {0.0f, 0.0f, -1000.0f}; }
    void target_ahead() { target->position = {0.0f, 0.0f, 1000.0f}; }
};

}  // namespace voidhaul::screens::testing
