#include "screens/combat/frame.h"

#include <cstdint>

#include "platform/os/perf_scope.h"

namespace voidhaul::screens {

namespace {

template <std::size_t N>
void timed(std::int32_t& slot, const char (&name)[N], const std::function<void(float)>& step, float dt) {
    perf::Scope scope(slot, name);
    step(dt);
}

}  // namespace

void run_combat_frame(const CombatFrameSteps& steps, float dt, bool ai_tick, float& ai_time) {
    static std::int32_t contacts = -1, ai = -1, deflections = -1, hits = -1, destructions = -1, tick = -1,
                        advance = -1;
    timed(contacts, "sim.hull_contacts", steps.hull_contacts, dt);
    if (!ai_tick) {
        timed(ai, "sim.npc_ai", steps.npc_ai, dt);
    } else {
        ai_time += dt;
        if (ai_time >= kAiTickSeconds) {
            timed(ai, "sim.npc_ai", steps.npc_ai, ai_time);
            ai_time = 0.0f;
        }
    }
    timed(deflections, "sim.npc_deflections", steps.npc_deflections, dt);
    timed(hits, "sim.projectile_hits", steps.projectile_hits, dt);
    timed(destructions, "sim.ship_destructions", steps.ship_destructions, dt);
    timed(tick, "sim.world_tick", steps.world_tick, dt);
    timed(advance, "sim.projectiles_advance", steps.projectiles_advance, dt);
}

}  // namespace voidhaul::screens
