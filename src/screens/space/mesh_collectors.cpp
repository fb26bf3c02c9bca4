#include "screens/space/mesh_collectors.h"

#include <cctype>
#include <cmath>

#include "render/model/ship_model_gpu.h"
#include "screens/space/encounter_ship_draw.h"
#include "sim/npc/ship.h"
#include "sim/weapons/pellet_pattern.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kSpriteFrameNs = 54'925'000.0;
constexpr std::uint64_t kBaseTag = 0x81, kMissileTag = 0x82, kRockTag = 0x83, kDebrisTag = 0x84, kPodTag = 0x85;
constexpr std::uint64_t kDebrisSeedTag = 0x44, kPodSeedTag = 0x45;

std::uint64_t tagged_key(std::uint64_t tag, std::uint64_t index, int view_flag) {
    return (tag << 56) | ((index << 8) & 0x00FF'FFFF'FFFF'FF00ull) | static_cast<std::uint64_t>(view_flag & 0xFF);
}

float camera_distance(const render::MeshCamera& c, const sim::Vector3& p) {
    return sim::length(p - sim::Vector3{c.position[0], c.position[1], c.position[2]});
}

bool in_depth(const render::MeshCamera& c, float d, float far_limit) { return c.near_plane < d && d < far_limit; }

bool near_cut(const ViewProjection& projection, float distance, std::uint32_t id) {
    return near_cut_hides(projection, distance, id);
}

bool objects_wanted(const SceneDraw& s, render::ShipMeshMode mode, render::MeshObjectScope scope) {
    return s.meshes && mode == render::ShipMeshMode::On && scope == render::MeshObjectScope::All;
}

const sim::ProjectileArtEntry* art_entry(const SceneDraw& s, std::int32_t index) {
    if (!s.projectile_art || index < 0 || static_cast<std::size_t>(index) >= s.projectile_art->entries.size())
        return nullptr;
    return &s.projectile_art->entries[static_cast<std::size_t>(index)];
}

std::uint32_t choose_lod(const SceneDraw& s, const render::ShipModelGpu* model, float scale, float focal, float d,
                         std::uint64_t key) {
    const float size = mesh_projected_size(s, model, scale, focal, d);
    const std::int32_t lod = render::mesh_renderer_choose_lod(s.meshes, key, size, render::ship_model_gpu_lod_count(model));
    return static_cast<std::uint32_t>(lod < 0 ? 0 : lod);
}

MeshShip object_record(const SceneDraw& s, const render::MeshCamera& camera, const render::ShipModelGpu* model,
                       const sim::Vector3& position, const sim::Matrix3x3& orientation, float scale, float d,
                       std::uint32_t kind, std::uint64_t key) {
    MeshShip m;
    m.position = position;
    m.orientation = orientation;
    m.model = model;
    m.scale = scale;
    m.view_depth = d;
    m.kind = kind;
    m.detail_level = choose_lod(s, model, scale, camera.focal, d, key);
    render::mesh_renderer_count_object(s.meshes, static_cast<render::MeshObjectKind>(kind));
    return m;
}

// One ship record, or nothing; the near cut only for NPC ships.
bool collect_ship(const SceneDraw& s, render::ShipMeshMode mode, const sim::GameObject& ship,
                  const EncounterHullGpu& hull, bool own, bool afterburner, float throttle,
                  const render::MeshCamera& camera, const ViewProjection& projection, int view_flag,
                  std::vector<MeshShip>& out) {
    const float distance = camera_distance(camera, ship.position);
    if (!own && near_cut(projection, distance, ship.id)) return false;
    const float d = render::mesh_view_position(camera, ship.position).depth;
    if (!in_depth(camera, d, static_cast<float>(projection.far_depth))) return false;
    if (!(hull.stats.radius > 0.0f)) return false;
    const render::ShipModelGpu* model = ship_mesh(s, mode, hull, own);
    if (!model) return false;
    float scale = render::mesh_size_parity_scale(static_cast<float>(hull.stats.appearance_summary.size),
                                                 static_cast<float>(hull.stats.appearance_summary.radius), distance, d,
                                                 camera.focal);
    if (model == render::mesh_renderer_synthetic_ship(s.meshes)) scale *= hull.stats.radius;
    MeshShip m;
    m.id = ship.id;
    m.position = ship.position;
    m.orientation = ship.orientation;
    m.model = model;
    m.scale = scale;
    m.view_depth = d;
    m.afterburner = afterburner;
    m.throttle = throttle;
    m.has_flames = !hull.burn_frames.empty();
    m.flame_ramp = static_cast<std::uint32_t>(hull.burn_ramp);
    m.kind = 0;
    m.detail_level = choose_lod(s, model, scale, camera.focal, d, ship_lod_key(ship.id, view_flag));
    render::mesh_renderer_count_ship(s.meshes, static_cast<std::int32_t>(m.detail_level));
    out.push_back(m);
    return true;
}

const EncounterHullGpu* hull_at(const EncounterShipAssets& hulls, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= hulls.hull_gpu.size()) return nullptr;
    const EncounterHullGpu& h = hulls.hull_gpu[static_cast<std::size_t>(index)];
    return h.frames.empty() ? nullptr : &h;
}

}  // namespace

std::string mesh_model_key(const char* prefix, const std::string& art_name) {
    std::string stem = art_name;
    if (stem.size() > 4) {
        const std::string tail = stem.substr(stem.size() - 4);
        if (tail.size() == 4 && tail[0] == '.' && std::toupper(static_cast<unsigned char>(tail[1])) == 'I' &&
            std::toupper(static_cast<unsigned char>(tail[2])) == 'F' &&
            std::toupper(static_cast<unsigned char>(tail[3])) == 'F')
            stem.resize(stem.size() - 4);
    }
    if (stem.empty() || stem.size() > 8) return {};
    for (char& c : stem) {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool letter = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (!letter && !(u >= '0' && u <= '9') && c != '-' && c != '_') return {};
        if (u >= 'a' && u <= 'z') c = static_cast<char>(u - 'a' + 'A');
    }
    return std::string(prefix) + stem;
}

std::uint64_t splitmix64_next(std::uint64_t& state) {
    state += sim::kGoldenGamma;
    return sim::splitmix_mix(state);
}

sim::Matrix3x3 tumble_orientation(std::uint64_t seed, double phase) {
    std::uint64_t state = seed;
    const double u1 = static_cast<double>(splitmix64_next(state) >> 11) * 0x1.0p-53;
    const double u2 = static_cast<double>(splitmix64_next(state) >> 11) * 0x1.0p-53;
    const double z = 2.0 * u1 - 1.0;
    const double rr = 1.0 - z * z;
    const double r = rr > 0.0 ? std::sqrt(rr) : 0.0;
    const double phi = kTwoPi * u2;
    const double k[3] = {r * std::cos(phi), r * std::sin(phi), z};
    const double theta = kTwoPi * (phase - std::floor(phase));
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    sim::Matrix3x3 m;
    for (int row = 0; row < 3; ++row) {
        double v[3] = {0, 0, 0};
        v[row] = 1.0;
        const double kxv[3] = {k[1] * v[2] - k[2] * v[1], k[2] * v[0] - k[0] * v[2], k[0] * v[1] - k[1] * v[0]};
        const double kv = k[0] * v[0] + k[1] * v[1] + k[2] * v[2];
        for (int i = 0; i < 3; ++i)
            m.m[3 * row + i] = static_cast<float>(v[i] * c + kxv[i] * s + k[i] * kv * (1.0 - c));
    }
    return m;
}

std::uint64_t ship_lod_key(std::uint32_t id, int view_flag) {
    return (static_cast<std::uint64_t>(id) << 8) | static_cast<std::uint64_t>(view_flag & 0xFF);
}

std::vector<MeshShip> collect_mesh_ships(const SceneDraw& s, render::ShipMeshMode mode, const sim::World& world,
                                         const EncounterShipAssets& hulls, const OwnHullSprite* own_hull,
                                         const render::MeshCamera& camera, const ViewProjection& projection,
                                         int view_flag) {
    std::vector<MeshShip> out;
    if (!s.meshes || (mode != render::ShipMeshMode::On && mode != render::ShipMeshMode::Box)) return out;
    for (const auto& object : world.objects) {
        const sim::NpcShip* ship = sim::as_npc(object.get());
        if (!ship || (ship->alive == 0 && ship->dying == 0)) continue;
        const EncounterHullGpu* hull = hull_at(hulls, ship->hull_index);
        if (!hull) continue;
        const float max = ship->flight.max_speed;
        const float throttle = max > 0.0f ? sim::length(ship->velocity) / max : 0.0f;
        collect_ship(s, mode, *ship, *hull, false, ship->afterburner_lit != 0, throttle, camera, projection, view_flag,
                     out);
    }
    if (own_hull && own_hull->ship) {
        if (const EncounterHullGpu* hull = hull_at(hulls, own_hull->hull))
            collect_ship(s, mode, *own_hull->ship, *hull, true, own_hull->afterburner, own_hull->throttle, camera,
                         projection, view_flag, out);
    }
    return out;
}

std::vector<MeshShip> collect_mesh_rocks(const SceneDraw& s, render::ShipMeshMode mode,
                                         render::MeshObjectScope scope, const AsteroidFieldState& field,
                                         const std::array<int, 2>& frame_counts, const sim::GameObject& viewer,
                                         const render::MeshCamera& camera, const ViewProjection& projection,
                                         std::uint64_t time_ns, std::vector<bool>& meshed) {
    std::vector<MeshShip> out;
    meshed.assign(kAsteroidSlots, false);
    if (!objects_wanted(s, mode, scope)) return out;
    static const char* const kArtNames[2] = {"ASTROID1.IFF", "ASTROID2.IFF"};
    for (std::size_t i = 0; i < kAsteroidSlots; ++i) {
        const AsteroidRock& rock = field.rocks[i];
        if (!rock.active || rock.appearance < 0 || rock.appearance > 1) continue;
        const int frames = frame_counts[static_cast<std::size_t>(rock.appearance)];
        if (frames <= 0) continue;
        const render::ShipModelGpu* model = object_mesh(s, mode, scope, render::MeshObjectKind::Asteroid,
                                                        mesh_model_key("ROCK_", kArtNames[rock.appearance]));
        if (!model) continue;
        const sim::Vector3 position = asteroid_current_position(rock, time_ns);
        if (near_cut(projection, camera_distance(camera, position), 0)) continue;
        const float d = render::mesh_view_position(camera, position).depth;
        if (!in_depth(camera, d, camera.far_plane)) continue;
        const float viewer_distance = sim::length(position - viewer.position);
        const float scale = viewer_distance > 0.0f && d > 0.0f && camera.focal > 0.0f
                                ? d * 194.0f / (camera.focal * viewer_distance)
                                : 1.0f;
        const double phase = (static_cast<double>(time_ns - rock.spawn_ns) / kSpriteFrameNs + rock.start_frame) / frames;
        const std::uint64_t seed = rock.spawn_ns ^ (static_cast<std::uint64_t>(i) << 56);
        out.push_back(object_record(s, camera, model, position, tumble_orientation(seed, phase), scale, d, 3,
                                    tagged_key(kRockTag, i, 0)));
        meshed[i] = true;
    }
    return out;
}

std::vector<MeshShip> collect_mesh_bases(const SceneDraw& s, render::ShipMeshMode mode,
                                         render::MeshObjectScope scope, const std::vector<BaseBillboard>& bases,
                                         const render::MeshCamera& camera, int view_flag, std::vector<bool>& meshed) {
    std::vector<MeshShip> out;
    meshed.assign(bases.size(), false);
    if (!objects_wanted(s, mode, scope)) return out;
    for (std::size_t i = 0; i < bases.size(); ++i) {
        const BaseBodyGpu* art = bases[i].body;
        if (!art) continue;
        const render::ShipModelGpu* model =
            object_mesh(s, mode, scope, render::MeshObjectKind::Base, mesh_model_key("BASE_", art->appearance));
        if (!model) continue;
        const float d = render::mesh_view_position(camera, art->position).depth;
        if (!in_depth(camera, d, camera.far_plane)) continue;
        float scale = render::mesh_size_parity_scale(static_cast<float>(art->reference_size_px),
                                                     static_cast<float>(art->distance_offset),
                                                     camera_distance(camera, art->position), d, camera.focal);
        const float radius = render::ship_model_gpu_radius(model);
        if (radius > 0.0f && d > 0.0f) scale = std::min(scale, 0.9f * d / radius);
        out.push_back(object_record(s, camera, model, art->position, sim::Matrix3x3{}, scale, d, 1,
                                    tagged_key(kBaseTag, i, view_flag)));
        meshed[i] = true;
    }
    return out;
}

std::vector<MeshShip> collect_mesh_debris(const SceneDraw& s, render::ShipMeshMode mode,
                                          render::MeshObjectScope scope, const MeshDebrisView& debris,
                                          const sim::GameObject& viewer, const render::MeshCamera& camera,
                                          const ViewProjection& projection, int view_flag, std::vector<bool>& meshed) {
    std::vector<MeshShip> out;
    meshed.assign(debris.pieces.size(), false);
    if (!objects_wanted(s, mode, scope) || !s.projectile_art) return out;
    for (std::size_t i = 0; i < debris.pieces.size(); ++i) {
        const MeshDebrisPiece& piece = debris.pieces[i];
        if (piece.kind >= debris.kinds.size()) continue;
        const MeshDebrisKindArt& kind = debris.kinds[piece.kind];
        const sim::ProjectileArtEntry* entry = art_entry(s, kind.art_index);
        if (!entry) continue;
        const std::uint32_t frames = piece.kind == 4 ? 15 : (piece.kind == 5 ? 14 : 12);
        if (piece.frame >= frames) continue;
        const render::ShipModelGpu* model =
            object_mesh(s, mode, scope, render::MeshObjectKind::Debris, mesh_model_key("DEBRIS_", entry->name));
        if (!model) continue;
        const float d = render::mesh_view_position(camera, piece.position).depth;
        if (!in_depth(camera, d, static_cast<float>(projection.far_depth))) continue;
        const float scale = render::mesh_size_parity_scale(
            static_cast<float>(kind.sprite_size), static_cast<float>(kind.sprite_distance_offset),
            sim::length(piece.position - viewer.position), d, camera.focal);
        const float f = std::clamp(piece.time_in_frame / 0.0515f, 0.0f, 1.0f);
        const double phase = (static_cast<double>(piece.frame) + (piece.reverse != 0 ? -f : f)) / frames;
        const std::uint64_t seed = (piece.seed & 0x00FF'FFFF'FFFF'FFFFull) | (kDebrisSeedTag << 56);
        out.push_back(object_record(s, camera, model, piece.position, tumble_orientation(seed, phase), scale, d, 4,
                                    tagged_key(kDebrisTag, piece.seed & 0x00FF'FFFF'FFFF'FFFFull, view_flag) &
                                        0xFF00'FFFF'FFFF'FFFFull));
        meshed[i] = true;
    }
    return out;
}

std::vector<MeshShip> collect_mesh_missiles(const SceneDraw& s, render::ShipMeshMode mode,
                                            render::MeshObjectScope scope, const sim::Projectile* pool,
                                            std::uint64_t count, const sim::GameObject& viewer,
                                            const render::MeshCamera& camera, const ViewProjection& projection,
                                            std::uint64_t time_ns, int view_flag, std::vector<bool>& meshed) {
    std::vector<MeshShip> out;
    meshed.assign(static_cast<std::size_t>(pool ? count : 0), false);
    if (!objects_wanted(s, mode, scope) || !s.projectile_art || !pool || count == 0) return out;
    for (std::size_t i = 0; i < count; ++i) {
        const sim::Projectile& round = pool[i];
        if (!round.active) continue;
        const sim::ProjectileArtEntry* entry = art_entry(s, round.art_index);
        if (!entry) continue;
        const render::ShipModelGpu* model =
            object_mesh(s, mode, scope, render::MeshObjectKind::Missile, mesh_model_key("MISSILE_", entry->name));
        if (!model) continue;
        const sim::Vector3 position = sim::projectile_current_position(round, time_ns);
        const float d = render::mesh_view_position(camera, position).depth;
        if (!in_depth(camera, d, static_cast<float>(projection.far_depth))) continue;
        const float scale = render::mesh_size_parity_scale(static_cast<float>(round.size), 0.0f,
                                                           sim::length(position - viewer.position), d, camera.focal);
        sim::Vector3 f = sim::length(round.velocity) > 0.001f ? round.velocity : round.heading;
        sim::Matrix3x3 orientation;
        if (sim::length(f) > 1e-6f) {
            f = sim::normalized(f);
            const sim::Vector3 hint = std::fabs(f.y) > 0.999f ? sim::Vector3{0, 0, 1} : sim::Vector3{0, 1, 0};
            const sim::Vector3 right = sim::normalized(sim::cross(hint, f));
            orientation = sim::frame_of_rows(right, sim::cross(f, right), f);
        }
        out.push_back(object_record(s, camera, model, position, orientation, scale, d, 2,
                                    tagged_key(kMissileTag, i, view_flag)));
        meshed[i] = true;
    }
    return out;
}

std::vector<MeshShip> collect_mesh_pods(const SceneDraw& s, render::ShipMeshMode mode,
                                        render::MeshObjectScope scope, std::span<const MeshPodCandidate> pods,
                                        const sim::GameObject& viewer, const render::MeshCamera& camera,
                                        const ViewProjection& projection, std::uint64_t time_ns, int view_flag,
                                        std::vector<unsigned>& meshed_ids) {
    std::vector<MeshShip> out;
    meshed_ids.clear();
    if (!objects_wanted(s, mode, scope) || !s.projectile_art) return out;
    for (const MeshPodCandidate& pod : pods) {
        const sim::ProjectileArtEntry* entry = art_entry(s, pod.art_index);
        if (!entry || entry->frame_count <= 0) continue;
        const render::ShipModelGpu* model =
            object_mesh(s, mode, scope, render::MeshObjectKind::Pod, mesh_model_key("POD_", entry->name));
        if (!model) continue;
        const float d = render::mesh_view_position(camera, pod.position).depth;
        if (!in_depth(camera, d, static_cast<float>(projection.far_depth))) continue;
        const float scale = render::mesh_size_parity_scale(
            static_cast<float>(pod.sprite_size), static_cast<float>(pod.sprite_distance_offset),
            sim::length(pod.position - viewer.position), d, camera.focal);
        const double phase =
            (static_cast<double>(time_ns - pod.spawn_ns) / kSpriteFrameNs + pod.start_frame) / entry->frame_count;
        const std::uint64_t seed = static_cast<std::uint64_t>(pod.id) | (kPodSeedTag << 56);
        out.push_back(object_record(s, camera, model, pod.position, tumble_orientation(seed, phase), scale, d, 5,
                                    tagged_key(kPodTag, pod.id, view_flag)));
        meshed_ids.push_back(pod.id);
    }
    return out;
}

}  // namespace voidhaul::screens
