#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/os/perf_scope.h"
#include "screens/combat/gun_presentation.h"
#include "screens/space/ship_explosions.h"
#include "screens/space/view_draw_layers.h"
#include "screens/combat/weapon_aim.h"
#include "sim/weapons/projectile.h"
#include "sim/vector_math.h"

// The sprite layers drawn after the HUD marks: dust, rocks, rounds and hit-scan beams.
namespace voidhaul::screens {

std::optional<DepthClippedSegment> clip_segment_to_depth(const sim::Vector3& start, const sim::Vector3& end,
                                                         const sim::Vector3& eye, const sim::Vector3& forward,
                                                         float near_depth) {
    const float d0 = sim::dot(start - eye, forward);
    const float d1 = sim::dot(end - eye, forward);
    if (d0 < near_depth && d1 < near_depth) return std::nullopt;
    DepthClippedSegment out{start, end};
    if (d0 < near_depth) out.start = start + (end - start) * ((near_depth - d0) / (d1 - d0));
    if (d1 < near_depth) out.end = end + (start - end) * ((near_depth - d1) / (d0 - d1));
    return out;
}

namespace space_view {

namespace {

// Dust and rocks are placed with the stock focal length whatever the view's projection.
constexpr float kStockFocal = 194.0f;
constexpr float kDustFarDepth = 1400.0f;
constexpr std::int32_t kDustUnseenFrames = 10;

constexpr auto kEffectDust = static_cast<render::WorldEffect>(13);
constexpr auto kEffectRock = static_cast<render::WorldEffect>(14);
constexpr auto kEffectRound = static_cast<render::WorldEffect>(15);
constexpr auto kEffectBolt = static_cast<render::WorldEffect>(16);
constexpr auto kEffectHitscan = static_cast<render::WorldEffect>(17);

// The beam-line record of the stock data: base length, half width, widest point (1/256 of
// the length, stored as a float) and the distance inside which bolts are drawn close up.
struct BeamLook {
    float base_length = 0.0f;
    float half_width = 0.0f;
    float widest = 0.0f;
    float near_distance = 0.0f;
};

BeamLook beam_look(const haze::BeamLineInfo& info) {
    return {static_cast<float>(info.words[1]), static_cast<float>(info.words[2]), std::bit_cast<float>(info.values[0]),
            static_cast<float>(static_cast<std::int32_t>(info.values[1]))};
}

float dust_spread(const SceneDraw& draw) {
    if (draw.side_extent < 0) return 1.0f;
    const std::int32_t m = std::min(draw.side_margin, draw.side_extent);
    return m >= 1 ? (320.0f + 2.0f * static_cast<float>(m)) / 320.0f : 1.0f;
}

bool marked(const std::vector<bool>& marks, std::size_t i) { return i < marks.size() && marks[i]; }

void draw_bolt(const Inputs& in, const View& view, const sim::Projectile& round, const sim::Vector3& position,
               const BeamLook& look) {
    gpu::Texture* texture = beam_line_texture_for_gun(in.beam_textures, round.gun_index);
    if (!texture || !in.beam_info.present) return;
    const float speed = sim::length(round.velocity);
    const sim::Vector3 direction = speed > 1e-6f ? round.velocity * (1.0f / speed) : sim::Vector3{};
    const float width = beam_width_scale_for_gun(round.gun_index);
    const float length = beam_length_for_gun(round.gun_index, look.base_length);
    const sim::Vector3 end = position + direction * length;
    const float focal = view.projection.scale;
    const ProjectedSprite p0 = project_world_sprite(view.eye, position, 0.0f, 0.0f, view.region, focal);
    const ProjectedSprite p1 = project_world_sprite(view.eye, end, 0.0f, 0.0f, view.region, focal);
    if (!p0.visible || !p1.visible) return;
    const float d0 = view_depth(view, position);
    const float d1 = view_depth(view, end);
    if (d0 >= look.near_distance) {
        draw_world_line(in.draw, texture, p0.x, p0.y, d0, p1.x, p1.y, d1, beam_line_thickness_px(1.0f, width),
                        kEffectBolt);
        return;
    }
    // Close up: two kites crossed along the view's right and up axes.
    const sim::Vector3 widest = end - direction * (look.widest * length / 256.0f);
    const float h = look.half_width * width;
    for (int row = 0; row < 2; ++row) {
        const sim::Vector3 axis = view.eye.orientation.row(row);
        const sim::Vector3 a = widest - axis * h;
        const sim::Vector3 b = widest + axis * h;
        const ProjectedSprite pa = project_world_sprite(view.eye, a, 0.0f, 0.0f, view.region, focal);
        const ProjectedSprite pb = project_world_sprite(view.eye, b, 0.0f, 0.0f, view.region, focal);
        if (!pa.visible || !pb.visible) continue;
        const float points[8] = {p0.x, p0.y, pa.x, pa.y, pb.x, pb.y, p1.x, p1.y};
        const float depths[4] = {d0, view_depth(view, a), view_depth(view, b), d1};
        draw_world_polygon(in.draw, texture, points, depths, kEffectBolt);
    }
}

void draw_round_sprite(const Inputs& in, const View& view, const sim::Projectile& round,
                       const std::vector<GpuDrawItem>& frames, const sim::Vector3& position) {
    const float focal = view.projection.scale;
    const ProjectedSprite p = project_world_sprite(view.eye, position, 0.0f, 0.0f, view.region, focal);
    if (!p.visible) return;
    const long scale =
        world_sprite_scale_fixed(round.size, 0, sim::length(position - view.eye.position), focal);
    if (scale <= 0) return;
    const std::size_t frame = round.still_frame
                                  ? frames.size() - 1
                                  : animation_frame(in.now_ns, round.spawn_time_ns, round.frame_offset, frames.size());
    const std::optional<GpuDrawItem> item = placed_world_sprite(frames[frame], p.x, p.y, scale);
    if (item) draw_world_effect(in.draw, *item, view_depth(view, position), focal, kEffectRound);
}

}  // namespace

void draw_dust(const Inputs& in, const View& view) {
    static std::int32_t slot = -1;
    perf::Scope scope(slot, "draw.space.dust");
    DustFieldState& dust = in.dust;
    advance_dust_camera(dust, view.eye.position, in.now_ns);
    const float spread = dust_spread(in.draw);
    for (DustParticle& particle : dust.particles) {
        if (particle.appearance < 0) particle.appearance = roll_dust_appearance_index(in.dust_rng);
        if (static_cast<std::size_t>(particle.appearance) >= in.dust_art.size()) continue;
        const std::vector<GpuDrawItem>& frames = in.dust_art[static_cast<std::size_t>(particle.appearance)];
        if (frames.empty()) continue;
        const auto frame_count = static_cast<std::int32_t>(frames.size());
        const auto respawn = [&] {
            respawn_dust_particle(particle, view.eye.position, view.eye.orientation, dust.camera_motion, frame_count,
                                  in.dust_rng, in.now_ns, spread);
        };
        const float depth = view_depth(view, particle.position);
        if (depth > kDustFarDepth) {
            respawn();
            continue;
        }
        const ProjectedSprite p =
            project_world_sprite(view.eye, particle.position, 0.0f, 0.0f, view.region, kStockFocal);
        if (!p.visible) {
            ++particle.frames_unseen;
            if (particle.frames_unseen > kDustUnseenFrames || particle.fresh) respawn();
            continue;
        }
        particle.frames_unseen = 0;
        particle.fresh = false;
        const std::size_t frame = animation_frame(in.now_ns, particle.spawn_ns, particle.start_frame, frames.size());
        draw_world_effect(in.draw, centred_on(frames[frame], p.x, p.y), depth, view.projection.scale, kEffectDust);
    }
}

void draw_rock_sprites(const Inputs& in, const View& view, const MeshMarks& marks) {
    static std::int32_t slot = -1;
    perf::Scope scope(slot, "draw.space.asteroid_sprites");
    for (std::size_t i = 0; i < in.asteroids.rocks.size(); ++i) {
        const AsteroidRock& rock = in.asteroids.rocks[i];
        if (!rock.active || rock.appearance < 0 || marked(marks.rocks, i)) continue;
        if (static_cast<std::size_t>(rock.appearance) >= in.asteroid_art.size()) continue;
        const std::vector<GpuDrawItem>& frames = in.asteroid_art[static_cast<std::size_t>(rock.appearance)];
        if (frames.empty()) continue;
        const sim::Vector3 position = asteroid_current_position(rock, in.now_ns);
        const float distance = sim::length(position - view.eye.position);
        if (view.projection.near_cut > 0.0f && distance < view.projection.near_cut) continue;
        const ProjectedSprite p = project_world_sprite(view.eye, position, 0.0f, 0.0f, view.region, kStockFocal);
        if (!p.visible) continue;
        GpuDrawItem item = frames[animation_frame(in.now_ns, rock.spawn_ns, rock.start_frame, frames.size())];
        if (item.width > 0.0f) {
            const float s = asteroid_apparent_width_px(item.width, distance) / item.width;
            item.width *= s;
            item.height *= s;
        }
        draw_world_effect(in.draw, centred_on(item, p.x, p.y), view_depth(view, position), view.projection.scale,
                          kEffectRock);
    }
}

void draw_rounds(const Inputs& in, const View& view, const MeshMarks& marks) {
    static std::int32_t slot = -1;
    perf::Scope scope(slot, "draw.space.projectiles");
    const BeamLook look = beam_look(in.beam_info);
    const sim::ProjectilePool& pool = in.fire_state.projectiles;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        const sim::Projectile& round = pool[i];
        if (!round.active || round.art_index < 0 || marked(marks.rounds, i)) continue;
        if (static_cast<std::size_t>(round.art_index) >= in.effect_art.size()) continue;
        const std::vector<GpuDrawItem>& frames = in.effect_art[static_cast<std::size_t>(round.art_index)];
        const sim::Vector3 position = sim::projectile_current_position(round, in.now_ns);
        if (frames.empty())
            draw_bolt(in, view, round, position, look);
        else
            draw_round_sprite(in, view, round, frames, position);
    }
}

void draw_hitscan_beams(const Inputs& in, const View& view) {
    static std::int32_t slot = -1;
    perf::Scope scope(slot, "draw.space.hitscan_beams");
    const sim::GameObject* player = in.world.player;
    if (!in.beam_textures.default_texture || !player) return;
    const float focal = view.projection.scale;
    for (const HitscanBeamSlot& beam : in.fire_state.hitscan_beams) {
        if (!beam.active || !(beam.length > 0.0f)) continue;
        const sim::Vector3 start = player->position + beam.origin;
        const std::optional<DepthClippedSegment> cut =
            clip_segment_to_depth(start, start + beam.direction * beam.length, view.eye.position,
                                  view.eye.orientation.row(2), kHitscanNearDepth);
        if (!cut) continue;
        const ProjectedSprite p0 = project_world_sprite(view.eye, cut->start, 0.0f, 0.0f, view.region, focal);
        const ProjectedSprite p1 = project_world_sprite(view.eye, cut->end, 0.0f, 0.0f, view.region, focal);
        if (!p0.visible || !p1.visible) continue;
        draw_world_line(in.draw, beam_line_texture_for_gun(in.beam_textures, beam.gun), p0.x, p0.y,
                        view_depth(view, cut->start), p1.x, p1.y, view_depth(view, cut->end),
                        beam_line_thickness_px(2.0f, beam_width_scale_for_gun(beam.gun)), kEffectHitscan);
    }
}

}  // namespace space_view
}  // namespace voidhaul::screens
