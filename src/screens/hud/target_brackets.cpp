#include "screens/hud/target_brackets.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "formats/assets/appearance_view.h"
#include "game/fitting/scanner_radar_slots.h"
#include "screens/cameras/view_rules.h"
#include "screens/combat/weapon_aim.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {

namespace {

constexpr float kBracketScale = 194.0f;
constexpr float kDegreesToRadians = 0.017453292f;

float rnd(float v) { return std::round(v); }

void mark(std::vector<GpuDrawItem>& out, gpu::Texture* texture, float x, float y, float w, float h) {
    GpuDrawItem item;
    item.texture = texture;
    item.x = x;
    item.y = y;
    item.width = std::max(w, 1.0f);
    item.height = std::max(h, 1.0f);
    out.push_back(item);
}

float largest(const std::vector<GpuDrawItem>& frames, bool width) {
    float m = 0;
    for (const GpuDrawItem& f : frames) m = std::max(m, width ? f.width : f.height);
    return m;
}

// The box of a sprite of these frames at that fixed-point scale centred on the point.
std::optional<BracketBox> sprite_box(const ProjectedSprite& p, std::int64_t scale,
                                     const std::vector<GpuDrawItem>& frames) {
    if (scale < 1) return std::nullopt;
    const float s = static_cast<float>(scale);
    const float w = world_sprite_scaled_width_px(s, static_cast<int>(largest(frames, true)));
    const float h = world_sprite_scaled_width_px(s, static_cast<int>(largest(frames, false)));
    if (w < 1.0f || h < 1.0f) return std::nullopt;
    return bracket_box(p.x, p.y, w, h);
}

std::optional<BracketBox> ship_box(const sim::GameObject& viewer, const cockpit::HudRegion& region,
                                   const sim::NpcShip& ship, const EncounterShipAssets& assets) {
    if (!ship.alive || ship.hull_index < 0 || static_cast<std::size_t>(ship.hull_index) >= assets.hull_gpu.size())
        return std::nullopt;
    const EncounterHullGpu& entry = assets.hull_gpu[static_cast<std::size_t>(ship.hull_index)];
    if (entry.frames.empty()) return std::nullopt;
    const ProjectedSprite p = project_world_sprite(viewer, ship.position, 0.0f, 0.0f, region, kBracketScale);
    if (!p.visible) return std::nullopt;
    const float dist = sim::length(ship.position - viewer.position);
    return sprite_box(p, appearance::vshp_sprite_scale_fixed(entry.stats.appearance_summary, dist, kBracketScale),
                      entry.frames);
}

std::optional<BracketBox> body_box(const sim::GameObject& viewer, const cockpit::HudRegion& region,
                                   const sim::NavigableBody& body, const SystemSpaceBodies& bodies) {
    if (!body.alive || body.body_index < 0 || static_cast<std::size_t>(body.body_index) >= bodies.bases.size())
        return std::nullopt;
    const std::optional<ProjectedBodySprite> p = project_base_body_sprite(
        viewer, bodies.bases[static_cast<std::size_t>(body.body_index)], region, ViewProjection{});
    if (!p || p->bracket_w < 1.0f || p->bracket_h < 1.0f) return std::nullopt;
    return bracket_box(p->x, p->y, p->bracket_w, p->bracket_h);
}

std::int32_t identification(std::uint8_t radar_type) {
    return game::scanner_target_box_identify_in_effect(radar_type, game::scanner_radar_detail::player_key_slot());
}

gpu::Texture* ship_texture(const TargetBoxGpuAssets& boxes, const sim::NpcShip& ship, std::uint8_t radar_type) {
    gpu::Texture* texture = nullptr;
    if (identification(radar_type) != 0) {
        const bool hostile = !ship.player_owned && ship.relation.tier <= 1;
        texture = boxes.textures[hostile ? kBoxHostileShip : kBoxFriendlyShip];
    }
    return texture ? texture : boxes.textures[kBoxUnidentified];
}

gpu::Texture* pod_or_body_texture(const TargetBoxGpuAssets& boxes, std::uint8_t radar_type) {
    gpu::Texture* texture = identification(radar_type) == 2 ? boxes.textures[kBoxPodOrBody] : nullptr;
    return texture ? texture : boxes.textures[kBoxUnidentified];
}

}  // namespace

BracketBox bracket_box(float x, float y, float w, float h) {
    return {x, y, w, h, rnd(x - w / 2), rnd(x + w / 2), rnd(y - h / 2), rnd(y + h / 2)};
}

void append_bracket_marks(std::vector<GpuDrawItem>& out, const BracketBox& b, gpu::Texture* texture,
                          std::uint16_t divisor, bool full_box) {
    if (full_box) {
        mark(out, texture, b.left, b.top, b.right - b.left, 1);
        mark(out, texture, b.left, b.bottom, b.right - b.left, 1);
        mark(out, texture, b.left, b.top, 1, b.bottom - b.top);
        mark(out, texture, b.right, b.top, 1, b.bottom - b.top + 1);
        return;
    }
    const float n = divisor == 0 ? 5.0f : static_cast<float>(divisor);
    const float tw = std::max(b.w / n, 1.0f), th = std::max(b.h / n, 1.0f);
    mark(out, texture, b.left, b.top, tw, 1);
    mark(out, texture, b.left, b.top, 1, th);
    mark(out, texture, b.right - tw, b.top, tw, 1);
    mark(out, texture, b.right, b.top, 1, th);
    mark(out, texture, b.left, b.bottom, tw, 1);
    mark(out, texture, b.left, b.bottom - th, 1, th);
    mark(out, texture, b.right - tw, b.bottom, tw, 1);
    mark(out, texture, b.right, b.bottom - th, 1, th);
}

void append_target_bracket_draw_items(std::vector<GpuDrawItem>& out, const sim::GameObject& viewer,
                                      const cockpit::HudRegion& region, const sim::NpcShip* target,
                                      const EncounterShipAssets& assets, bool full_box,
                                      const TargetBoxGpuAssets& boxes, std::uint8_t radar_type, bool diamond,
                                      std::vector<GpuLineItem>* lines, const sim::LockReticle* reticle) {
    if (!target) return;
    const std::optional<BracketBox> box = ship_box(viewer, region, *target, assets);
    if (!box) return;
    gpu::Texture* texture = ship_texture(boxes, *target, radar_type);
    if (!texture) return;
    const bool locked = reticle && reticle->active && reticle->target_id == target->id;
    gpu::Texture* hostile = boxes.textures[kBoxHostileShip];
    if (locked && reticle->show && hostile) {
        const float a = reticle->angle * kDegreesToRadians;
        const auto cx = static_cast<std::int32_t>(std::lround(box->x + reticle->radius * std::cos(a)));
        const auto cy = static_cast<std::int32_t>(std::lround(box->y + reticle->radius * std::sin(a)));
        for (const sim::PixelRun& run : sim::lock_reticle_pixels(cx, cy))
            mark(out, hostile, static_cast<float>(run.x), static_cast<float>(run.y), static_cast<float>(run.length), 1);
    }
    if (lines && diamond) {
        const float cx = rnd(box->x), cy = rnd(box->y);
        lines->push_back({texture, cx, box->top, box->right, cy, 1.0f});
        lines->push_back({texture, box->right, cy, cx, box->bottom, 1.0f});
        lines->push_back({texture, cx, box->bottom, box->left, cy, 1.0f});
        lines->push_back({texture, box->left, cy, cx, box->top, 1.0f});
    }
    if (locked && reticle->hide && !reticle->show) return;
    append_bracket_marks(out, *box, texture, boxes.corner_divisor, full_box);
}

void append_pilot_target_bracket_draw_items(std::vector<GpuDrawItem>& out, const sim::GameObject& viewer,
                                            const cockpit::HudRegion& region, const sim::EjectedPilot* target,
                                            const std::vector<std::vector<GpuDrawItem>>& pod_frames, bool full_box,
                                            const TargetBoxGpuAssets& boxes, std::uint8_t radar_type) {
    if (!target || !target->alive || target->appearance_index < 0 ||
        static_cast<std::size_t>(target->appearance_index) >= pod_frames.size())
        return;
    const std::vector<GpuDrawItem>& frames = pod_frames[static_cast<std::size_t>(target->appearance_index)];
    if (frames.empty()) return;
    const ProjectedSprite p = project_world_sprite(viewer, target->position, 0.0f, 0.0f, region, kBracketScale);
    if (!p.visible) return;
    const long scale = world_sprite_scale_fixed(target->reference_size_px, target->distance_offset,
                                                sim::length(target->position - viewer.position), kBracketScale);
    const std::optional<BracketBox> box = sprite_box(p, scale, frames);
    gpu::Texture* texture = pod_or_body_texture(boxes, radar_type);
    if (box && texture) append_bracket_marks(out, *box, texture, boxes.corner_divisor, full_box);
}

void append_navigable_body_bracket_draw_items(std::vector<GpuDrawItem>& out, const sim::GameObject& viewer,
                                              const cockpit::HudRegion& region, const sim::NavigableBody* target,
                                              const SystemSpaceBodies& bodies, bool full_box,
                                              const TargetBoxGpuAssets& boxes, std::uint8_t radar_type) {
    if (!target) return;
    const std::optional<BracketBox> box = body_box(viewer, region, *target, bodies);
    gpu::Texture* texture = pod_or_body_texture(boxes, radar_type);
    if (box && texture) append_bracket_marks(out, *box, texture, boxes.corner_divisor, full_box);
}

void append_comm_speaker_bracket_draw_items(std::vector<GpuDrawItem>& out, const sim::GameObject& viewer,
                                            const cockpit::HudRegion& region, const sim::GameObject* speaker,
                                            const EncounterShipAssets& assets, const SystemSpaceBodies& bodies,
                                            const TargetBoxGpuAssets& boxes) {
    gpu::Texture* texture = boxes.textures[kBoxSpeaker];
    if (!speaker || !speaker->alive || !texture) return;
    std::optional<BracketBox> box;
    if (speaker->kind == sim::ObjectKind::kNpcShip)
        box = ship_box(viewer, region, static_cast<const sim::NpcShip&>(*speaker), assets);
    else if (speaker->kind == sim::ObjectKind::kNavigableBody)
        box = body_box(viewer, region, static_cast<const sim::NavigableBody&>(*speaker), bodies);
    if (!box) return;
    append_bracket_marks(out, bracket_box(box->x, box->y, box->w + 2, box->h + 2), texture, boxes.corner_divisor,
                         false);
}

}  // namespace voidhaul::screens
