#include "screens/space/pod_destruction.h"

#include <algorithm>

#include "screens/space/cargo_canisters.h"
#include "screens/cameras/view_rules.h"
#include "screens/combat/weapon_aim.h"
#include "sim/world/hull_debris.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {

namespace {

// Reverse, life and speed (0 to 19) are drawn after the kind and frame; the piece leaves 5 units
// out along its direction, drifting with the pod.
void finish_pod_piece(sim::DebrisPiece& piece, const sim::Vector3& direction, const sim::Vector3& drift,
                      sim::Rng& rng) {
    piece.reverse = static_cast<std::uint8_t>(sim::rand15(rng) / 16384);
    piece.life = sim::rand15(rng) * 255 / 32768 + 10;
    const auto speed = static_cast<float>(sim::rand15(rng) * 20 / 32768);
    piece.offset = direction * 5.0f;
    piece.velocity = direction * speed + drift;
}

sim::DebrisPiece roll_pod_trash(const sim::Vector3& drift, sim::Rng& rng) {
    sim::DebrisPiece piece;
    const sim::Vector3 d = sim::random_debris_direction(rng);
    piece.kind = static_cast<std::uint8_t>(sim::rand15(rng) / 8192);
    piece.frame = sim::rand15(rng) * 3 / 8192;
    finish_pod_piece(piece, d, drift, rng);
    return piece;
}

sim::DebrisPiece roll_pod_body_part(std::uint8_t kind, const sim::Vector3& drift, sim::Rng& rng) {
    sim::DebrisPiece piece;
    piece.kind = kind;
    const sim::Vector3 d = sim::random_debris_direction(rng);
    piece.frame = sim::debris_frame_count(kind) * sim::rand15(rng) / 32768;
    finish_pod_piece(piece, d, drift, rng);
    return piece;
}

}  // namespace

void present_pod_destruction(const sim::EjectedPilot& pod, ExplosionEffectState& explosions,
                             DebrisEffectState& debris, const CombatSfx& sfx, sim::Rng& rng) {
    if (pod.code == kCargoCodeFuel) {
        spawn_detonation_effect(explosions, guns::DetonationArt::medium, pod.position);
        play_combat_sfx(sfx.big_explosion_sfx);
    } else {
        spawn_detonation_effect(explosions, guns::DetonationArt::small, pod.position);
        play_combat_sfx(sfx.impact_sfx);
    }

    std::vector<sim::DebrisPiece> pieces;
    for (int i = 0; i <= sim::rand15(rng) * 3 / 32768; ++i) pieces.push_back(roll_pod_trash(pod.velocity, rng));
    spawn_debris(debris, pieces, pod.position);

    if (pod.code != kCargoCodeSlaves && pod.code != kCargoCodePilot) return;
    const int people = std::min<int>(pod.contents.empty() ? pod.units : pod.contents.front().units, 255);
    pieces.clear();
    for (const std::uint8_t kind : {sim::kDebrisBodyPart1, sim::kDebrisBodyPart2}) {
        for (int i = 0; i < people; ++i) pieces.push_back(roll_pod_body_part(kind, pod.velocity, rng));
    }
    spawn_debris(debris, pieces, pod.position);
}

void append_ejected_pilot_draw_items(std::vector<GpuDrawItem>& out, const sim::GameObject& viewer,
                                     const cockpit::HudRegion& region, const sim::World& world,
                                     const std::vector<std::vector<GpuDrawItem>>& appearance_frames,
                                     std::uint64_t clock_ns, const ViewProjection& projection,
                                     std::vector<float>* depths, const std::vector<std::uint32_t>* skip_ids) {
    for (const std::unique_ptr<sim::GameObject>& slot : world.objects) {
        const sim::GameObject* object = slot.get();
        if (!object || object->kind != sim::ObjectKind::kEjectedPilot || !object->alive) continue;
        const auto& pod = static_cast<const sim::EjectedPilot&>(*object);
        if (pod.appearance_index < 0) continue;
        if (skip_ids && std::find(skip_ids->begin(), skip_ids->end(), pod.id) != skip_ids->end()) continue;
        if (static_cast<std::size_t>(pod.appearance_index) >= appearance_frames.size()) continue;
        const std::vector<GpuDrawItem>& frames = appearance_frames[static_cast<std::size_t>(pod.appearance_index)];
        if (frames.empty()) continue;
        const ProjectedSprite p = project_world_sprite(viewer, pod.position, 0.0f, 0.0f, region, projection.scale);
        if (!p.visible) continue;
        const sim::Vector3 offset = pod.position - viewer.position;
        const long scale =
            world_sprite_scale_fixed(pod.reference_size_px, pod.distance_offset, sim::length(offset), projection.scale);
        if (scale < 1) continue;
        const std::uint64_t frame_number =
            ((clock_ns - pod.spawn_ns) / kPodFrameNs + static_cast<std::uint64_t>(pod.start_frame)) % frames.size();
        const std::optional<GpuDrawItem> item = placed_world_sprite(frames[frame_number], p.x, p.y, scale);
        if (!item) continue;
        out.push_back(*item);
        if (depths) depths->push_back(sim::dot(offset, viewer.orientation.row(2)));
    }
}

}  // namespace voidhaul::screens
