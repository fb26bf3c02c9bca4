#include "sim/weapons/projectile.h"

#include "sim/vector_math.h"

namespace voidhaul::sim {

std::int32_t gun_catalog_index(const WeaponCatalogs& catalogs, std::int32_t gun_id) {
    if (!catalogs.guns) return -1;
    const std::int32_t index = gun_id == 8 && catalogs.expansion ? 11 : gun_id;
    if (index < 0 || static_cast<std::size_t>(index) >= catalogs.guns->size()) return -1;
    return index;
}

const guns::GunType* gun_at(const WeaponCatalogs& catalogs, std::int32_t index) {
    if (!catalogs.guns || index < 0 || static_cast<std::size_t>(index) >= catalogs.guns->size()) return nullptr;
    return &(*catalogs.guns)[static_cast<std::size_t>(index)];
}

const guns::MissileType* ordnance_at(const WeaponCatalogs& catalogs, std::int32_t index) {
    if (!catalogs.ordnance || index < 0 || static_cast<std::size_t>(index) >= catalogs.ordnance->size()) {
        return nullptr;
    }
    return &(*catalogs.ordnance)[static_cast<std::size_t>(index)];
}

Projectile* acquire_projectile(ProjectilePool& pool) {
    for (Projectile& round : pool) {
        if (!round.active) return &round;
    }
    return nullptr;
}

std::int32_t slot_of(const ProjectilePool& pool, const Projectile& round) {
    return static_cast<std::int32_t>(&round - pool.data());
}

std::int32_t free_slot_count(const ProjectilePool& pool) {
    std::int32_t n = 0;
    for (const Projectile& round : pool) n += round.active ? 0 : 1;
    return n;
}

void spawn_projectile_in_frame(Projectile& round, const Vector3& origin, const Matrix3x3& frame,
                               const Vector3& local_offset, float speed, const Vector3& base_velocity,
                               float lifetime, std::int32_t art_index, const ProjectileArt* art, bool still_frame,
                               std::uint64_t now_ns, const Vector3* local_direction) {
    round.active = false;
    round.launch_position = origin + to_world(frame, local_offset);
    round.position = round.launch_position;
    round.heading = frame.row(2);
    const Vector3 direction = local_direction ? to_world(frame, *local_direction) : frame.row(2);
    round.velocity = base_velocity + direction * speed;
    round.spawn_time_ns = now_ns;
    round.lifetime = lifetime;
    round.art_index = art_index;
    round.still_frame = still_frame;
    round.size = 0;
    round.hit_radius = 0;
    if (art && art_index >= 0 && static_cast<std::size_t>(art_index) < art->entries.size()) {
        round.size = art->entries[static_cast<std::size_t>(art_index)].size;
        round.hit_radius = art->entries[static_cast<std::size_t>(art_index)].hit_radius;
    }
    round.net_id = 0;
    round.remote = false;
    round.predicted = false;
    round.chased_decoy = 0;
    round.shot_sequence = 0;
    round.mount = 0;
    round.pellet = 0;
    round.tried_decoys = {};
    round.prediction_deadline_ns = 0;
    round.acceleration = 0.0f;
    round.max_speed = 0.0f;
    round.seeker = 0;
    round.target_id = 0;
    round.turn_rate = 0.0f;
    round.burn_time = 0.0f;
    round.flight_time = 0.0f;
    round.pursuit = 0;
    round.pursuit_factor = 1.0f;
    round.seeker_cone_cos = -2.0f;
    round.reacquire = false;
    round.launcher_guided = false;
    round.launcher_cone_cos = 0.0f;
    round.tracking = true;
    round.target_lost = false;
    round.host_guided = false;
    round.keyed_target_id = 0;
    round.lock_target_id = 0;
    round.has_warhead = false;
    round.has_submunitions = false;
    round.drag = 0;
    round.pattern_seed = 0;
    round.launcher_up = {};
    round.submunition_source = -1;
    round.source_a = 0;
    round.source_b = 0;
    round.gun_index = -1;
    round.ordnance_index = -1;
    round.frame_offset = 0;
    round.tried_next = 0;
    round.expire_detonates = false;
    round.turret_round = false;
    round.kind = kRoundBolt;
    round.damage_scale = 1.0f;
    round.charge_level = 0;
    round.hit_points = 0;
    round.owner_id = 0;
    round.player_round = false;
    round.active = true;
}

float round_age(const Projectile& round, std::uint64_t now_ns) {
    if (now_ns <= round.spawn_time_ns) return 0.0f;
    return static_cast<float>(static_cast<double>(now_ns - round.spawn_time_ns) / 1e9);
}

Vector3 projectile_current_position(const Projectile& round, std::uint64_t now_ns) {
    if (round.acceleration <= 0.0f && round.kind != kRoundDecoy && round.kind != kRoundMine) {
        return round.launch_position + round.velocity * round_age(round, now_ns);
    }
    return round.position;
}

void expire_projectiles(ProjectilePool& pool, std::uint64_t now_ns, std::vector<ExpiredRound>* expired) {
    for (std::size_t slot = 0; slot < pool.size(); ++slot) {
        Projectile& round = pool[slot];
        if (!round.active) continue;
        if (round.lifetime > round_age(round, now_ns)) continue;
        round.active = false;
        if (expired) expired->push_back({static_cast<std::int32_t>(slot), round.net_id, round.kind});
    }
}

bool any_ship_guided_round(const ProjectilePool& pool) {
    for (const Projectile& round : pool) {
        if (round.active && round.launcher_guided) return true;
    }
    return false;
}

namespace {

std::int32_t live_of_kind(const ProjectilePool& pool, std::uint32_t owner_id, std::int32_t kind) {
    std::int32_t n = 0;
    for (const Projectile& round : pool) {
        if (round.active && round.kind == kind && round.owner_id == owner_id) ++n;
    }
    return n;
}

}  // namespace

std::int32_t live_mines_of(const ProjectilePool& pool, std::uint32_t owner_id) {
    return live_of_kind(pool, owner_id, kRoundMine);
}

std::int32_t live_decoys_of(const ProjectilePool& pool, std::uint32_t owner_id) {
    return live_of_kind(pool, owner_id, kRoundDecoy);
}

std::int32_t ordnance_catalog_index_for_id(const WeaponCatalogs& catalogs, std::int32_t id) {
    if (!catalogs.ordnance || id < 0 || id > 255) return -1;
    for (std::size_t i = 0; i < catalogs.ordnance->size(); ++i) {
        if ((*catalogs.ordnance)[i].id == id) return static_cast<std::int32_t>(i);
    }
    return -1;
}

}  // namespace voidhaul::sim
