#pragma once

#include <functional>

// The combat steps of one flight frame, in their fixed order, each timed in its own
// performance scope: hull contacts, NPC AI, NPC deflections, projectile hits, ship
// destructions, the world tick, then the rounds' advance. Hits resolve before the rounds move,
// so a round meets what lies on its path from where it was fired.
namespace voidhaul::screens {

inline constexpr float kAiTickSeconds = 0.0515f;

// Each step takes the time it covers; every step must be set.
struct CombatFrameSteps {
    std::function<void(float)> hull_contacts;
    std::function<void(float)> npc_ai;
    std::function<void(float)> npc_deflections;
    std::function<void(float)> projectile_hits;
    std::function<void(float)> ship_destructions;
    std::function<void(float)> world_tick;
    std::function<void(float)> projectiles_advance;
};

// With `ai_tick` on, frame times add up in `ai_time` and the NPC AI runs only once the sum
// reaches 0.0515 s, over the whole sum, which then starts again from 0.
void run_combat_frame(const CombatFrameSteps& steps, float dt, bool ai_tick, float& ai_time);

}  // namespace voidhaul::screens
