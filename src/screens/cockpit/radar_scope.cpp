#include "screens/cockpit/radar_scope.h"

#include <algorithm>
#include <cmath>

#include "game/fitting/scanner_radar_slots.h"
#include "screens/hud/pictures.h"
#include "screens/cockpit/radar_projection.h"
#include "screens/scene/tint_restore.h"
#include "sim/world/factions.h"
#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {

namespace {

constexpr std::uint8_t kFirstScannerItem = 59;  // item id = k + 59
constexpr render::QuadTexRect kWhole{0, 0, 1, 1};

struct ContactPainter {
    const SceneDraw& scene;
    const RadarTypeGpuAssets& art;
    const RadarTypeTable& table;
    const game::ScannerOverride& overrides;
    const sim::GameObject& centre;
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    std::uint32_t target_id = 0;

    std::optional<std::size_t> colour(std::size_t contact_class) const {
        const game::RadarEntry& entry = overrides.radar[contact_class];
        const std::int64_t c = entry.set ? entry.value : table.colours[contact_class];
        if (c < 0 || c > 255) return std::nullopt;
        return std::size_t(c);
    }

    void paint(const sim::Vector3& position, std::size_t contact_class, std::uint32_t id, bool may_mark) const {
        const std::optional<std::size_t> c = colour(contact_class);
        if (!c) return;
        const auto [px, py] = project_radar_contact(centre.position, centre.orientation, position, table.r1, table.r2,
                                                    table.r3, table.alpha);
        const std::int32_t x = cx + std::int32_t(px);
        const std::int32_t y = cy + std::int32_t(py);
        if (may_mark && target_id != 0 && id == target_id) {
            draw_quad(scene, art.marks[*c], float(x - 1), float(y - 1), 3, 3, 0, kWhole);
            return;
        }
        draw_quad(scene, art.dots[*c], float(x), float(y), 1, 1, 0, kWhole);
    }
};

bool hosted(const std::vector<game::HostedBase>* bases, const sim::NavigableBody& body) {
    return bases && game::is_hosted_body(*bases, body);
}

void draw_contacts(const ContactPainter& painter, const RadarScopeInputs& in, const sim::GameObject& player) {
    const float range = float(painter.table.range);
    const auto in_range = [&](const sim::Vector3& p) { return sim::length(p - player.position) <= range; };
    const sim::World& world = *in.world;
    for (const auto& object : world.objects) {
        if (!object || !object->alive || object->kind != sim::ObjectKind::kNpcShip) continue;
        const sim::NpcShip* ship = sim::as_npc(object.get());
        if (!ship || !in_range(ship->position)) continue;
        const bool hostile =
            !ship->player_owned && sim::relation_tier(sim::local_player_relations(), *ship, player.id) < 2;
        painter.paint(ship->position, hostile ? kRadarHostileShip : kRadarOtherShip, ship->id, true);
    }
    for (const auto& object : world.objects) {
        if (!object || !object->alive || object->kind != sim::ObjectKind::kNavigableBody) continue;
        const auto& body = static_cast<const sim::NavigableBody&>(*object);
        if (hosted(in.hosted_bases, body) || !in_range(body.position)) continue;
        painter.paint(body.position, kRadarBody, body.id, true);
    }
    for (const sim::Vector3& jump : in.jump_points)
        if (in_range(jump)) painter.paint(jump, kRadarJumpPoint, 0, false);
    for (const auto& object : world.objects) {
        if (!object || !object->alive || object->kind != sim::ObjectKind::kEjectedPilot) continue;
        if (!in_range(object->position)) continue;
        painter.paint(object->position, kRadarEjectedPilot, object->id, true);
    }
    for (const sim::Projectile& round : in.projectiles)
        if (round.active && round.kind == sim::kRoundMissile) painter.paint(round.position, kRadarMissile, 0, false);
}

}  // namespace

std::optional<std::size_t> radar_type_for_scanner(std::int32_t type, std::uint8_t grade) {
    const std::int64_t k = std::int64_t(type) * 3 + grade;
    if (k < 1 || k > 9) return std::nullopt;
    return std::size_t(k - 1);
}

RadarScopeResult draw_radar_scope(SceneDraw& scene, const RadarScopeInputs& in) {
    RadarScopeResult result;
    if (!in.radar_box) return result;
    const sim::GameObject* player = in.world ? in.world->player : nullptr;
    const sim::GameObject* centre = player;
    bool centred_on_turret = false;
    if (player && in.turret_camera) {
        centre = in.turret_camera;
        centred_on_turret = true;
    }
    SceneTintRestore restore(scene);
    if (in.twin && in.radar_spread != 0) {
        scene.tint = render::QuadTint{};
        scene.x_shift = float(in.radar_spread);
    }
    if (!in.scanner.fitted) return result;
    const std::optional<std::size_t> type = radar_type_for_scanner(in.scanner.type, in.scanner.grade);
    if (!type) return result;
    const std::size_t t = *type;
    const auto item_id = std::uint8_t(t + 1 + kFirstScannerItem);
    game::ScannerOverride overrides =
        game::scanner_radar_in_effect(item_id, game::scanner_radar_detail::player_key_slot());
    if (!game::override_present(overrides)) overrides = {};
    if (!in.art || !in.art->scopes[t].texture) return result;
    const RadarTypeGpuAssets& art = *in.art;
    const RadarTypeGpuAssets::Scope& scope = art.scopes[t];
    result.reached = true;
    result.turret_centred = centred_on_turret;
    const cockpit::GaugeBox& box = *in.radar_box;
    const std::int32_t cx = (std::int32_t(box.x1) + std::int32_t(box.x2)) >> 1;
    const std::int32_t cy = (std::int32_t(box.y1) + std::int32_t(box.y2)) >> 1;

    if (in.twin) {
        if (in.twin_scopes && (*in.twin_scopes)[t]) draw_item(scene, hud_band_item(*(*in.twin_scopes)[t], in.hud_opacity));
    } else {
        gpu::Texture* texture = in.transparent ? scope.texture_without_zero : scope.texture;
        draw_quad(scene, texture, float(cx - scope.origin_x), float(cy - scope.origin_y), scope.width, scope.height, 0,
                  kWhole);
    }
    if (in.lock_warning && art.lock_texture) {
        draw_quad(scene, art.lock_texture,
                  float(cx - scope.origin_x + art.lock_pixel_offset_x - scope.pixel_offset_x),
                  float(cy - scope.origin_y + art.lock_pixel_offset_y - scope.pixel_offset_y), art.lock_width,
                  art.lock_height, 0, kWhole);
    }
    const RadarTypeTable& table = in.tables[t];
    const game::RadarEntry& nav_colour = overrides.radar[kRadarNavPoint];
    gpu::Texture* nav_texture = in.nav_dot;
    if (nav_colour.set) nav_texture = nav_colour.value >= 0 && nav_colour.value <= 255 ? art.marks[std::size_t(nav_colour.value)] : nullptr;
    if (nav_texture && in.nav_point && player) {
        const auto [px, py] = project_radar_contact(centre->position, centre->orientation, *in.nav_point, table.r1,
                                                    table.r2, table.r3, table.alpha);
        const float s = in.nav_dot_size;
        const std::int32_t half = std::int32_t(s) / 2;
        draw_quad(scene, nav_texture, float(cx + std::int32_t(px) - half), float(cy + std::int32_t(py) - half), s, s, 0,
                  kWhole);
    }
    if (player) {
        const ContactPainter painter{scene, art, table, overrides, *centre, cx, cy, in.target_id};
        draw_contacts(painter, in, *player);
    }
    return result;
}

std::optional<std::int32_t> turret_tick_distance(float value, float lo, float hi, std::int32_t r) {
    const float m = (lo + hi) * 0.5f;
    std::int32_t a = 65;
    if (!(value >= hi || value <= lo)) {
        a = std::int32_t(std::fabs(value - m) * 65.0f / ((hi - lo) * 0.5f));
        if (a > 64) a = 65;
    }
    if (a == 0) return std::nullopt;
    return r - (r * a) / 65;
}

void draw_turret_aim_ticks(const SceneDraw& scene, const RadarScopeResult& radar, const cockpit::GaugeBox& radar_box,
                           gpu::Texture* nav_dot, const sim::Turret* turret) {
    if (!radar.reached || !radar.turret_centred || !nav_dot || !turret) return;
    const std::int32_t x1 = radar_box.x1, x2 = radar_box.x2;
    const std::int32_t cx = (x1 + x2) >> 1;
    const std::int32_t cy = (std::int32_t(radar_box.y1) + std::int32_t(radar_box.y2)) >> 1;
    const std::int32_t r = std::min(cx - x1, x2 - cx);
    if (r < 0) return;
    if (!turret->yaw_free && turret->yaw_max > turret->yaw_min) {
        if (const auto d = turret_tick_distance(turret->yaw, turret->yaw_min, turret->yaw_max, r)) {
            const float m = (turret->yaw_min + turret->yaw_max) * 0.5f;
            const std::int32_t x = turret->yaw > m ? cx + *d : cx - *d;
            draw_quad(scene, nav_dot, float(x), float(cy - 1), 1, 3, 0, {1.0f / 3.0f, 0, 2.0f / 3.0f, 1});
        }
    }
    if (turret->pitch_max > turret->pitch_min) {
        if (const auto d = turret_tick_distance(turret->pitch, turret->pitch_min, turret->pitch_max, r)) {
            const float m = (turret->pitch_min + turret->pitch_max) * 0.5f;
            const std::int32_t y = turret->pitch > m ? cy - *d : cy + *d;
            draw_quad(scene, nav_dot, float(cx - 1), float(y), 3, 1, 0, {0, 1.0f / 3.0f, 1, 2.0f / 3.0f});
        }
    }
}

}  // namespace voidhaul::screens
