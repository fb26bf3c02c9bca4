#include "screens/space/encounter_ship_draw.h"

#include <algorithm>
#include <cmath>

#include "screens/cameras/view_rules.h"
#include "screens/space/encounter_ship_trace.h"
#include "screens/combat/weapon_aim.h"
#include "sim/npc/ship.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {

namespace {

const GpuDrawItem* pick_picture(const std::vector<GpuDrawItem>& frames, const std::vector<GpuDrawItem>& mirrored,
                                const GpuDrawItem& flipped, const appearance::VshpPick& pick) {
    if (pick.from_below) return &flipped;
    const std::vector<GpuDrawItem>& list = pick.mirrored ? mirrored : frames;
    if (pick.frame < 0 || static_cast<std::size_t>(pick.frame) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(pick.frame)];
}

void append_flame(std::vector<DrawnHullSprite>& out, const EncounterHullGpu& e, const appearance::VshpPick& pick,
                  const GpuDrawItem& hull, float picture_w, float picture_h, float k, float distance, float depth) {
    if (e.burn_frames.empty() || pick.frame < 0 || static_cast<std::size_t>(pick.frame) >= e.burn_centres.size())
        return;
    const GpuDrawItem* flame = pick_picture(e.burn_frames, e.burn_mirrored, e.burn_flipped, pick);
    const std::size_t f = static_cast<std::size_t>(pick.frame);
    if (!flame || !flame->texture || !e.burn_centres[f].has_pixels || f >= e.centres.size()) return;
    float cx = e.centres[f].x, cy = e.centres[f].y;
    float bx = e.burn_centres[f].x, by = e.burn_centres[f].y;
    if (pick.mirrored) {
        cx = picture_w - 1.0f - cx;
        bx = flame->width - 1.0f - bx;
    }
    if (pick.from_below) {
        cy = picture_h - 1.0f - cy;
        by = flame->height - 1.0f - by;
    }
    const float fw = flame->width * k, fh = flame->height * k;
    const float ox = (cx - bx) * k - hull.width / 2 + fw / 2;
    const float oy = (cy - by) * k - hull.height / 2 + fh / 2;
    const float theta = pick.residual_rotation_deg * 3.1415927f / 180.0f;
    const float s = std::sin(theta), c = std::cos(theta);
    DrawnHullSprite sprite{distance, depth, *flame};
    sprite.item.x = c * ox - s * oy + hull.width / 2 + hull.x - fw / 2;
    sprite.item.y = s * ox + c * oy + hull.height / 2 + hull.y - fh / 2;
    sprite.item.width = fw;
    sprite.item.height = fh;
    sprite.item.rotation = pick.residual_rotation_deg;
    out.push_back(sprite);
}

bool has_view_frames(const EncounterShipAssets& a, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < a.hull_gpu.size() &&
           !a.hull_gpu[static_cast<std::size_t>(index)].frames.empty();
}

bool left_out(const std::vector<std::uint32_t>* ids, std::uint32_t id) {
    return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
}

}  // namespace

bool near_cut_hides(const ViewProjection& projection, float distance, std::uint32_t id) {
    if (!(projection.near_cut > 0.0f) || !(distance < projection.near_cut)) return false;
    return !(projection.exempt_id != 0 && id == projection.exempt_id);
}

HullSpritePick append_hull_sprite(std::vector<DrawnHullSprite>& out, const EncounterHullGpu& e,
                                  const sim::GameObject& viewer, const cockpit::HudRegion& region,
                                  const sim::Vector3& position, const sim::Matrix3x3& m, bool burning,
                                  const ViewProjection& projection, appearance::VshpBandMemory* band_memory,
                                  float hold_margin) {
    HullSpritePick record;
    const ProjectedSprite p = project_world_sprite(viewer, position, 0.0f, 0.0f, region, projection.scale);
    if (!p.visible) return record;
    const sim::Vector3 d = position - viewer.position;
    const float dist = sim::length(d);
    if (dist < 0.001f) return record;
    const sim::Vector3 u = d * (-1.0f / dist);
    const sim::Vector3 right = m.row(0), up = m.row(1), forward = m.row(2);
    const sim::Vector3 viewer_up = viewer.orientation.row(1);
    record.view_forward = sim::dot(forward, u);
    record.view_right = sim::dot(right, u);
    record.view_up = sim::dot(up, u);
    const float a = sim::dot(right, viewer_up), b = sim::dot(forward, viewer_up), c = sim::dot(up, viewer_up);
    const appearance::VshpGeometry& g = e.stats.appearance_summary;
    const appearance::VshpPick pick =
        band_memory ? appearance::vshp_frame_for_view_held(g, *band_memory, hold_margin, record.view_forward,
                                                            record.view_right, record.view_up, a, b, c)
                    : appearance::vshp_frame_for_view(g, record.view_forward, record.view_right, record.view_up, a, b,
                                                      c);
    record.projected = true;
    record.distance = dist;
    record.frame = pick.frame;
    record.mirror_h = pick.mirrored;
    record.mirror_v = pick.from_below;
    record.rotation = pick.residual_rotation_deg;

    const GpuDrawItem* picture = pick_picture(e.frames, e.mirrored, e.flipped, pick);
    if (!picture || !picture->texture) return record;
    const std::int64_t scale = appearance::vshp_sprite_scale_fixed(g, dist, projection.scale);
    if (scale < 1) return record;
    const float target_w =
        world_sprite_scaled_width_px(static_cast<float>(scale), static_cast<int>(picture->width));
    if (target_w < 1.0f) return record;
    const float k = picture->width > 0.0f ? target_w / picture->width : 1.0f;
    DrawnHullSprite sprite;
    sprite.distance = dist;
    sprite.depth = sim::dot(d, viewer.orientation.row(2)) - e.stats.radius;
    sprite.item = *picture;
    sprite.item.width = picture->width * k;
    sprite.item.height = picture->height * k;
    sprite.item.x = p.x - sprite.item.width / 2;
    sprite.item.y = p.y - sprite.item.height / 2;
    sprite.item.rotation = pick.residual_rotation_deg;
    out.push_back(sprite);
    if (burning)
        append_flame(out, e, pick, sprite.item, picture->width, picture->height, k, sprite.distance, sprite.depth);
    record.drawn = true;
    record.scale = scale;
    record.picture_width = picture->width;
    record.item = sprite.item;
    return record;
}

void append_encounter_ship_draw_items(std::vector<GpuDrawItem>& out, const sim::GameObject& viewer,
                                      const cockpit::HudRegion& region, const sim::World& world,
                                      const EncounterShipAssets& assets, const OwnHullSprite* own_hull,
                                      const ViewProjection& projection, std::vector<float>* distances,
                                      const std::vector<std::uint32_t>* leave_out, std::vector<float>* depths) {
    if (assets.hull_gpu.empty()) return;
    trace_viewer_attitude(viewer);
    std::vector<DrawnHullSprite> sprites;
    for (const auto& object : world.objects) {
        if (!object || object->kind != sim::ObjectKind::kNpcShip) continue;
        const auto& ship = static_cast<const sim::NpcShip&>(*object);
        if (!ship.alive && !ship.destruction.active) continue;
        if (!has_view_frames(assets, ship.hull_index)) continue;
        if (near_cut_hides(projection, sim::length(ship.position - viewer.position), ship.id)) continue;
        if (left_out(leave_out, ship.id)) continue;
        const EncounterHullGpu& entry = assets.hull_gpu[static_cast<std::size_t>(ship.hull_index)];
        const HullSpritePick pick = append_hull_sprite(sprites, entry, viewer, region, ship.position,
                                                       ship.orientation, ship.afterburner_lit != 0, projection,
                                                       nullptr, 0.0f);
        if (pick.projected) trace_projected_ship(ship, entry, pick);
        if (pick.drawn) trace_drawn_ship(entry, pick, projection);
    }
    if (own_hull && own_hull->ship && has_view_frames(assets, own_hull->hull) &&
        !left_out(leave_out, own_hull->ship->id))
        append_hull_sprite(sprites, assets.hull_gpu[static_cast<std::size_t>(own_hull->hull)], viewer, region,
                           own_hull->ship->position, own_hull->ship->orientation, own_hull->afterburner, projection,
                           own_hull->band_memory, own_hull->hold_margin);
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const DrawnHullSprite& a, const DrawnHullSprite& b) { return a.distance > b.distance; });
    for (const DrawnHullSprite& s : sprites) {
        out.push_back(s.item);
        if (distances) distances->push_back(s.distance);
        if (depths) depths->push_back(s.depth);
    }
}

}  // namespace voidhaul::screens
