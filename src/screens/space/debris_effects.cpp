#include "screens/space/debris_effects.h"

#include <algorithm>

namespace voidhaul::screens {

void spawn_debris(DebrisEffectState& state, const std::vector<sim::DebrisPiece>& pieces, const sim::Vector3& origin) {
    for (const sim::DebrisPiece& piece : pieces) {
        DebrisEffect effect;
        effect.kind = piece.kind;
        effect.position = {origin.x + piece.offset.x, origin.y + piece.offset.y, origin.z + piece.offset.z};
        effect.velocity = piece.velocity;
        effect.frame = piece.frame;
        effect.reverse = piece.reverse != 0;
        effect.life_ticks = piece.life;
        effect.serial = ++state.next_serial;
        state.pieces.push_back(effect);
    }
}

void advance_debris(DebrisEffectState& state, float dt) {
    if (!(dt > 0.0f)) dt = 0.0f;
    for (DebrisEffect& e : state.pieces) {
        e.position = {e.position.x + e.velocity.x * dt, e.position.y + e.velocity.y * dt,
                      e.position.z + e.velocity.z * dt};
        e.tick_accumulator += dt;
        const std::int32_t frames = sim::debris_frame_count(e.kind);
        while (e.tick_accumulator >= kDebrisTickSeconds && e.ticks <= e.life_ticks) {
            e.tick_accumulator -= kDebrisTickSeconds;
            e.frame += e.reverse ? -1 : 1;
            if (e.frame >= frames) e.frame = 0;
            if (e.frame < 0) e.frame = frames - 1;
            ++e.ticks;
        }
    }
    std::erase_if(state.pieces, [](const DebrisEffect& e) { return e.ticks > e.life_ticks; });
}

}  // namespace voidhaul::screens
