#include "screens/space/ship_explosions.h"

#include <algorithm>
#include <cmath>

#include "screens/cameras/view_rules.h"
#include "screens/combat/weapon_aim.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {

namespace {

void append_effect(ExplosionEffectState& state, std::uint8_t kind, const sim::Vector3& position,
                   const sim::Vector3& velocity, std::int32_t size_px, std::int32_t frame) {
    ExplosionEffect e;
    e.kind = kind;
    e.position = position;
    e.velocity = velocity;
    e.size_px = size_px;
    e.frame = frame;
    state.effects.push_back(e);
}

// Fireballs and debris appear on the first frame; the countdown runs from the next one.
void advance_one_destruction(sim::GameObject& object, ExplosionEffectState& explosions, DebrisEffectState& debris,
                             const CombatSfx& sfx, float dt) {
    sim::DestructionState& d = object.destruction;
    if (!d.spawned) {
        for (const sim::ExplosionSpawn& part : d.explosions)
            append_effect(explosions, kExplosionBig, d.position + part.offset, d.velocity, part.size, part.delay);
        spawn_debris(debris, d.debris, d.position);
        d.spawned = 1;
        return;
    }
    if (d.frames_left == 0) return;
    d.frame_timer += dt;
    while (d.frame_timer >= kExplosionTickSeconds && d.frames_left > 0) {
        d.frame_timer -= kExplosionTickSeconds;
        --d.frames_left;
    }
    if (d.frames_left > 0) return;
    d.frame_timer = 0.0f;
    d.active = 0;
    if (!d.drone) play_combat_sfx(sfx.big_explosion_sfx);
}

}  // namespace

const ExplosionArtInfo& explosion_art(const ExplosionEffectState& state, std::uint8_t kind) {
    return kind == kExplosionSmall ? state.small : kind == kExplosionMedium ? state.medium : state.big;
}

void spawn_detonation_effect(ExplosionEffectState& state, guns::DetonationArt art, const sim::Vector3& position) {
    if (art == guns::DetonationArt::medium) {
        append_effect(state, kExplosionMedium, position, {}, state.medium.reference_size_px, 0);
    } else if (art == guns::DetonationArt::small) {
        append_effect(state, kExplosionSmall, position, {}, state.small.reference_size_px, 0);
    }
}

void advance_explosions(ExplosionEffectState& state, float dt) {
    if (!(dt > 0.0f)) dt = 0.0f;
    for (ExplosionEffect& e : state.effects) {
        e.position = e.position + e.velocity * dt;
        e.tick_accumulator += dt;
        if (e.tick_accumulator >= kExplosionTickSeconds) {
            const auto ticks = static_cast<std::int32_t>(e.tick_accumulator / kExplosionTickSeconds);
            e.frame += ticks;
            e.tick_accumulator -= static_cast<float>(ticks) * kExplosionTickSeconds;
        }
    }
    std::erase_if(state.effects, [&state](const ExplosionEffect& e) {
        return e.frame >= std::max(1, explosion_art(state, e.kind).frame_count);
    });
}

void advance_ship_destructions(sim::World& world, ExplosionEffectState& explosions, DebrisEffectState& debris,
                               const CombatSfx& sfx, float dt, bool include_own_ship) {
    const sim::GameObject* own = include_own_ship ? nullptr : world.player;
    for (const std::unique_ptr<sim::GameObject>& slot : world.objects) {
        sim::GameObject* object = slot.get();
        if (!object) continue;
        if (object == own) {
            // The player's own death is presented by the flight screen.
            object->destruction.active = 0;
            continue;
        }
        if (object->destruction.active) advance_one_destruction(*object, explosions, debris, sfx, dt);
    }
    advance_explosions(explosions, dt);
    advance_debris(debris, dt);
}

std::optional<GpuDrawItem> placed_world_sprite(const GpuDrawItem& frame, float x, float y, long scale) {
    const float w = world_sprite_scaled_width_px(static_cast<float>(scale), static_cast<int>(frame.width));
    if (w < 1.0f) return std::nullopt;
    const float h = frame.height * (w / frame.width);
    GpuDrawItem item = frame;
    item.x = x - w / 2.0f;
    item.y = y - h / 2.0f;
    item.width = w;
    item.height = h;
    return item;
}

namespace {

struct PlacedEffect {
    GpuDrawItem item;
    float distance = 0.0f;
    float depth = 0.0f;
};

// Farthest first, equal distances in list order.
void append_farthest_first(std::vector<GpuDrawItem>& out, std::vector<PlacedEffect>& placed,
                           std::vector<float>* depths) {
    std::stable_sort(placed.begin(), placed.end(),
                     [](const PlacedEffect& a, const PlacedEffect& b) { return a.distance > b.distance; });
    for (const PlacedEffect& p : placed) {
        out.push_back(p.item);
        if (depths) depths->push_back(p.depth);
    }
}

// The frame of an art index, or null when the index or the frame lies outside the art.
const GpuDrawItem* art_frame(const std::vector<std::vector<GpuDrawItem>>& appearance_frames, std::int32_t index,
                             std::int32_t frame) {
    if (index < 0 || static_cast<std::size_t>(index) >= appearance_frames.size()) return nullptr;
    const std::vector<GpuDrawItem>& frames = appearance_frames[static_cast<std::size_t>(index)];
    if (frame < 0 || static_cast<std::size_t>(frame) >= frames.size()) return nullptr;
    return &frames[static_cast<std::size_t>(frame)];
}

// One effect at `position` with the frame scaled by `scale_at` (distance), when it shows.
template <class ScaleAt>
void place_effect(std::vector<PlacedEffect>& placed, const sim::GameObject& viewer, const cockpit::HudRegion& region,
                  const GpuDrawItem* frame, const sim::Vector3& position, float focal, ScaleAt scale_at) {
    if (!frame) return;
    const ProjectedSprite p = project_world_sprite(viewer, position, 0.0f, 0.0f, region, focal);
    if (!p.visible) return;
    const sim::Vector3 offset = position - viewer.position;
    const float d = sim::length(offset);
    const long scale = scale_at(d);
    if (scale <= 0) return;
    const std::optional<GpuDrawItem> item = placed_world_sprite(*frame, p.x, p.y, scale);
    if (item) placed.push_back({*item, d, sim::dot(offset, viewer.orientation.row(2))});
}

}  // namespace

void append_explosion_draw_items(std::vector<GpuDrawItem>& out, const sim::GameObject& viewer,
                                 const cockpit::HudRegion& region, const ExplosionEffectState& state,
                                 const std::vector<std::vector<GpuDrawItem>>& appearance_frames,
                                 const ViewProjection& projection, std::vector<float>* depths) {
    std::vector<PlacedEffect> placed;
    for (const ExplosionEffect& e : state.effects) {
        const ExplosionArtInfo& art = explosion_art(state, e.kind);
        place_effect(placed, viewer, region, art_frame(appearance_frames, art.appearance_index, e.frame), e.position,
                     projection.scale, [&](float d) {
                         return explosion_sprite_scale_fixed(e.size_px, art.distance_offset, d, projection.scale);
                     });
    }
    append_farthest_first(out, placed, depths);
}

void append_debris_draw_items(std::vector<GpuDrawItem>& out, const sim::GameObject& viewer,
                              const cockpit::HudRegion& region, const DebrisEffectState& state,
                              const std::vector<std::vector<GpuDrawItem>>& appearance_frames,
                              const ViewProjection& projection, std::vector<float>* depths,
                              const std::vector<bool>* hidden) {
    std::vector<PlacedEffect> placed;
    for (std::size_t i = 0; i < state.pieces.size(); ++i) {
        if (hidden && i < hidden->size() && (*hidden)[i]) continue;
        const DebrisEffect& piece = state.pieces[i];
        if (piece.kind >= state.art.size()) continue;
        const DebrisArt& art = state.art[piece.kind];
        place_effect(placed, viewer, region, art_frame(appearance_frames, art.appearance_index, piece.frame),
                     piece.position, projection.scale, [&](float d) {
                         return world_sprite_scale_fixed(art.reference_size_px, art.distance_offset, d,
                                                         projection.scale);
                     });
    }
    append_farthest_first(out, placed, depths);
}

}  // namespace voidhaul::screens
