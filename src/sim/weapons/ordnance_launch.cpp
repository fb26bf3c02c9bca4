#include "sim/weapons/ordnance_launch.h"

#include <algorithm>
#include <cmath>

#include "sim/weapons/gun_fire.h"
#include "sim/log.h"
#include "sim/weapons/ordnance_families.h"
#include "sim/weapons/pellet_pattern.h"
#include "sim/weapons/projectile_flight.h"
#include "sim/vector_math.h"
#include "sim/values/angle_units.h"

namespace voidhaul::sim {

namespace {

constexpr std::int32_t kMineFreeSlots = 65;
constexpr float kMaxLockSeconds = 9.0f;

std::uint64_t mix(std::uint64_t x) { return splitmix_mix(x + kGoldenGamma); }

std::uint16_t clamp_hit_points(std::int32_t hp) { return static_cast<std::uint16_t>(std::clamp(hp, 0, 65535)); }

const ProjectileArtEntry* art_entry(const ProjectileArt& art, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= art.entries.size()) return nullptr;
    return &art.entries[static_cast<std::size_t>(index)];
}

std::int32_t ordnance_art_index(const ProjectileArt& art, std::int32_t ordnance_index) {
    if (ordnance_index < 0 || static_cast<std::size_t>(ordnance_index) >= art.ordnance_art.size()) return -1;
    return art.ordnance_art[static_cast<std::size_t>(ordnance_index)];
}

Vector3 inherited(std::uint8_t inherit, const Vector3& nose, const Vector3& launcher_velocity) {
    if (inherit == 1) return nose * dot(launcher_velocity, nose);
    if (inherit == 2) return launcher_velocity;
    return {};
}

// The stock rule keeps every lock within 9 s of top speed and inside the seeker cone.
bool target_in_reach(const Projectile& round, const GameObject& target) {
    if (round.max_speed <= 0.0f || distance(round.position, target.position) / round.max_speed > kMaxLockSeconds)
        return false;
    if (round.seeker_cone_cos <= -2.0f) return true;
    const Vector3 d = target.position - round.position;
    const float l = length(d);
    if (l <= 1e-6f) return true;
    return dot(round.heading, d * (1.0f / l)) >= round.seeker_cone_cos;
}

bool lock_allows(const Projectile& round, const guns::MissileType& type, const GameObject& launcher,
                 const OrdnanceLockContext& lock) {
    const GameObject& target = *lock.target;
    if (is_torpedo(type) && type.has_guidance) return lock.ai_branch || lock.locked;
    if (lock.ai_branch) {
        if (lock.ai_seeker_rules && round.seeker == kSeekerDumbFire) return false;
        if (lock.ai_seeker_rules && round.seeker == kSeekerHeat)
            return ordnance_can_lock(kSeekerHeat, launcher, target, lock.locked, lock.iff_first, lock.iff_second);
        return true;
    }
    if (round.seeker == kSeekerImage || round.seeker == kSeekerFriendOrFoe || round.seeker == kSeekerHeat)
        return ordnance_can_lock(round.seeker, launcher, target, lock.locked, lock.iff_first, lock.iff_second);
    return false;
}

void choose_lock(Projectile& round, const guns::MissileType& type, const GameObject& launcher,
                 const OrdnanceLockContext& lock, Rng& rng) {
    if (lock.mode != 1 || !lock.target) return;
    if (!lock_allows(round, type, launcher, lock)) return;
    if (lock.no_target_chance > 0 && rand15(rng) * 100 / 32768 < lock.no_target_chance) return;
    if (target_in_reach(round, *lock.target)) round.target_id = lock.target->id;
}

void send_at_keyed_ship(Projectile& round, const guns::MissileType& type) {
    round.target_id = round.keyed_target_id;
    if (type.phase_decode.turn_rate_dps > 0.0f) {
        round.turn_rate = type.phase_decode.turn_rate_dps * kDegToRad;
    } else if (is_torpedo(type) && !type.has_guidance) {
        round.turn_rate = 0.0f;
    }
}

void keyed_flight(Projectile& round, const guns::PhaseDecode& block) {
    if (block.max_speed > 0.0f) round.max_speed = block.max_speed;
    if (block.accel > 0.0f) round.acceleration = block.accel;
}

struct LauncherStats {
    float refire = 0.0f;
    std::uint8_t direction = guns::kLaunchFront;
    std::int32_t salvo_count = 1;
    float salvo_interval = 0.25f;
};

LauncherStats stats_of(const guns::LauncherType* type) {
    if (!type) return {};
    return {type->refire_s, type->direction, type->salvo_count, type->salvo_interval_s};
}

// The ship's oldest live mine is freed to make room for a new one.
void replace_oldest_mine(ProjectilePool& pool, std::uint32_t owner, OrdnanceLaunchResult& result) {
    Projectile* oldest = nullptr;
    for (Projectile& round : pool) {
        if (!round.active || round.kind != kRoundMine || round.owner_id != owner) continue;
        if (!oldest || round.spawn_time_ns < oldest->spawn_time_ns) oldest = &round;
    }
    if (!oldest) return;
    result.replaced_mine_slot = slot_of(pool, *oldest);
    result.replaced_mine_position = oldest->position;
    result.replaced_mine_net_id = oldest->net_id;
    oldest->active = false;
}

}  // namespace

float jam_reload(float refire_s) {
    if (!(refire_s > 0.0f)) return 0.0f;
    const std::int64_t fixed = std::llround(static_cast<double>(refire_s) * 256.0) >> 8;
    return static_cast<float>(fixed / 3);
}

Vector3 missile_launch_velocity(const guns::MissileType& type, const Vector3& nose, const Vector3& launcher_velocity,
                                float top_speed) {
    Vector3 v;
    if (type.launch_speed > 0.0f) v = nose * type.launch_speed;
    v += inherited(type.launch_inherit, nose, launcher_velocity);
    if (top_speed > 0.0f) {
        const float l = length(v);
        if (l > top_speed) v = v * (top_speed / l);
    }
    return v;
}

Vector3 mine_lay_velocity(const guns::MissileType& type, const Vector3& nose, const Vector3& launcher_velocity) {
    return nose * type.mine.lay_speed + inherited(type.launch_inherit, nose, launcher_velocity);
}

Vector3 launcher_muzzle_offset_for_hardpoint(std::int32_t hardpoint_id, const std::vector<skeleton::Hardpoint>* hardpoints) {
    if (hardpoints) {
        if (const skeleton::Hardpoint* hp = skeleton::find_hardpoint(*hardpoints, hardpoint_id))
            return {static_cast<float>(hp->x), static_cast<float>(hp->z), static_cast<float>(hp->y)};
    }
    static constexpr float kSideBySide[4] = {-24.0f, -12.0f, 12.0f, 24.0f};
    const float x = hardpoint_id >= 1 && hardpoint_id <= 4 ? kSideBySide[hardpoint_id - 1] : 0.0f;
    return {x, -3.0f, 24.0f};
}

bool ordnance_can_lock(std::int32_t seeker, const GameObject& launcher, const GameObject& target, bool locked,
                       bool iff_first, bool iff_second) {
    switch (seeker) {
        case kSeekerHeat: {
            const Vector3 nose = target.orientation.row(2);
            const Vector3 line = target.position - launcher.position;
            const float nl = length(nose);
            const float ll = length(line);
            if (nl <= 1e-6f || ll <= 1e-6f) return false;  // counts as 90 degrees
            return dot(nose, line) / (nl * ll) >= std::cos(45.0f * kDegToRad);
        }
        case kSeekerImage: return locked;
        case kSeekerFriendOrFoe: return locked && iff_first && iff_second;
        default: return false;
    }
}

void turn_launch_frame(std::uint8_t direction, Matrix3x3& frame, Vector3& offset) {
    const Vector3 r0 = frame.row(0);
    const Vector3 r1 = frame.row(1);
    const Vector3 r2 = frame.row(2);
    switch (direction) {
        case guns::kLaunchRear:
            frame = frame_of_rows(-r0, r1, -r2);
            offset.x = -offset.x;
            break;
        case guns::kLaunchUp:
            frame = frame_of_rows(r0, -r2, r1);
            offset = {offset.x, -offset.z, offset.y};
            break;
        case guns::kLaunchDown:
            frame = frame_of_rows(r0, r2, -r1);
            offset = {offset.x, offset.z, -offset.y};
            break;
        default: break;
    }
}

bool launcher_mount_is_fixed(const savegame::LauncherMount& mount, const std::vector<skeleton::Hardpoint>* hardpoints,
                             const PlayerHardpointLayout* layout) {
    const std::int32_t id = mount.hardpoint;
    if (layout) {
        const std::uint8_t entry = id <= 31 ? layout->launcher_turret[static_cast<std::size_t>(id)] : PlayerHardpointLayout::kAbsent;
        if (entry == PlayerHardpointLayout::kForward) return true;
        if (entry == PlayerHardpointLayout::kAbsent) return id < 5;
        return false;
    }
    const skeleton::Hardpoint* hp = hardpoints ? skeleton::find_hardpoint(*hardpoints, id) : nullptr;
    if (hp) return hp->turret == 0;
    return id < 5;
}

OrdnanceLaunchResult try_launch_ordnance(ProjectilePool& pool, const WeaponCatalogs& catalogs,
                                         const OrdnanceLaunchRequest& request, Rng& rng) {
    OrdnanceLaunchResult result;
    if (!request.launcher || !request.mounts || !request.ammo || !request.reloads) return result;
    if (!catalogs.ordnance || !catalogs.launchers || !catalogs.art) return result;
    const std::int32_t m = request.mount_index;
    if (m < 0 || static_cast<std::size_t>(m) >= request.mounts->size() || static_cast<std::uint64_t>(m) >= request.reload_count)
        return result;
    const guns::MissileType* type = ordnance_at(catalogs, request.ordnance_index);
    if (!type || is_decoy_type(*type)) return result;
    const bool mine = is_mine_type(*type);
    if (mine && !type->mine.layable) return result;

    const savegame::LauncherMount& mount = (*request.mounts)[static_cast<std::size_t>(m)];
    if (launcher_mount_is_fixed(mount, request.hardpoints, request.layout) == request.turret) return result;
    if (launcher_family_name(launcher_type(catalogs, mount.type), mount.type) != ordnance_family_name(*type)) return result;
    float& reload = request.reloads[m];
    if ((reload > 0.0f && !request.ignore_reload) || *request.ammo < 1) return result;

    const ProjectileArt& art = *catalogs.art;
    const std::int32_t art_index = ordnance_art_index(art, request.ordnance_index);
    const ProjectileArtEntry* entry = art_entry(art, art_index);
    if (request.target_distance > 0.0f) {
        const float accel = type->accel > 0.0f ? type->accel : entry ? entry->acceleration : 0.0f;
        const float top = type->max_speed > 0.0f ? type->max_speed : entry ? entry->max_speed : 0.0f;
        if (request.target_distance > guns::ordnance_ai_reach(*type, accel, top)) return result;
    }
    const LauncherStats stats = stats_of(launcher_type(catalogs, mount.type, true));

    if (request.wear && static_cast<std::size_t>(m) < request.wear->size()) {
        const MountWear& wear = (*request.wear)[static_cast<std::size_t>(m)];
        if (wear.limit > 0 && wear.wear >= static_cast<float>(wear.limit)) return result;
        if (!mount_works(wear, rng)) {
            const float jammed = jam_reload(stats.refire);
            reload = request.ignore_reload ? std::max(jammed, reload) : jammed;
            return result;
        }
    }

    if (mine) {
        if (free_slot_count(pool) < kMineFreeSlots) return result;
        const std::int32_t limit = std::max(1, type->mine.max_live);
        if (live_mines_of(pool, request.launcher_id) >= limit) replace_oldest_mine(pool, request.launcher_id, result);
    }
    Projectile* round = acquire_projectile(pool);
    if (!round) {
        if (request.reload_when_pool_full) reload = stats.refire;
        return result;
    }

    const GameObject& launcher = *request.launcher;
    Matrix3x3 frame = launcher.orientation;
    Vector3 offset = launcher_muzzle_offset_for_hardpoint(mount.hardpoint, request.hardpoints);
    turn_launch_frame(stats.direction, frame, offset);
    Vector3 origin = launcher.position;
    if (request.turret) {
        frame = request.turret_frame;
        origin = request.turret_position;
        offset = {};
    }
    const bool tracing = log_level() > 0;
    const char* who = request.player ? "player" : "npc";
    if (mine) {
        spawn_projectile_in_frame(*round, origin, frame, offset, 0.0f, {}, type->lifetime_s, art_index, &art, false,
                                  request.now_ns, nullptr);
        round->velocity = mine_lay_velocity(*type, frame.row(2), launcher.velocity);
        round->owner_id = request.launcher_id;
        round->kind = kRoundMine;
        round->acceleration = 0.0f;
        round->drag = static_cast<std::uint16_t>(std::lround(std::clamp(type->mine.drag, 0.0f, 60.0f) * 1000.0f));
        round->player_round = request.player;
        round->shot_sequence = request.shot_sequence;
        round->mount = static_cast<std::uint8_t>(m);
        round->ordnance_index = request.ordnance_index;
        round->has_warhead = type->warhead.present;
        round->damage_set = true;
        round->damage = static_cast<float>(std::abs(type->damage));
        round->damage_profile = type->profile;
        round->hit_points = clamp_hit_points(type->hit_points);
        if (request.net_id_source) round->net_id = request.net_id_source();
        if (tracing)
            log_message(LogSeverity::kTrace, "gunfire", "%s %u laid a mine pos=(%.0f,%.0f,%.0f) vel=(%.0f,%.0f,%.0f)",
                        who, request.launcher_id, round->launch_position.x, round->launch_position.y,
                        round->launch_position.z, round->velocity.x, round->velocity.y, round->velocity.z);
        result.mine_laid = true;
    } else {
        const bool torpedo = is_torpedo(*type);
        spawn_projectile_in_frame(*round, origin, frame, offset, type->velocity, torpedo ? launcher.velocity : Vector3{},
                                  type->lifetime_s, art_index, &art, !torpedo, request.now_ns, nullptr);
        round->kind = torpedo ? kRoundTorpedo : kRoundMissile;
        round->owner_id = request.launcher_id;
        round->player_round = request.player;
        round->mount = static_cast<std::uint8_t>(m);
        round->shot_sequence = request.shot_sequence;
        round->predicted = request.predicted;
        round->prediction_deadline_ns = request.predicted ? request.prediction_deadline_ns : 0;
        if (request.predicted) {
            OrdnanceLockContext none;
            none.mode = 1;
            arm_launched_round(*round, launcher, art, art_index, *type, request.ordnance_index, none, rng, 0);
        } else {
            arm_launched_round(*round, launcher, art, art_index, *type, request.ordnance_index, request.lock, rng,
                               request.keyed_target_id);
        }
        if (request.net_id_source) round->net_id = request.net_id_source();
        if (tracing)
            log_message(LogSeverity::kTrace, "gunfire",
                        "%s %u launcher mount=%d torpedo=%d homing=%u pos=(%.0f,%.0f,%.0f) vel=(%.0f,%.0f,%.0f)", who,
                        request.launcher_id, mount.hardpoint, torpedo ? 1 : 0, round->target_id,
                        round->launch_position.x, round->launch_position.y, round->launch_position.z,
                        round->velocity.x, round->velocity.y, round->velocity.z);
        result.torpedo = torpedo;
    }
    reload = stats.refire;
    *request.ammo -= 1;
    result.launched = true;
    result.slot = slot_of(pool, *round);
    result.mount_index = m;
    result.ordnance_index = request.ordnance_index;
    result.reload = stats.refire;
    result.salvo_count = stats.salvo_count;
    result.salvo_interval = stats.salvo_interval;
    return result;
}

void arm_launched_round(Projectile& round, const GameObject& launcher, const ProjectileArt& art,
                        std::int32_t art_index, const guns::MissileType& type, std::int32_t ordnance_index,
                        const OrdnanceLockContext& lock, Rng& rng, std::uint32_t keyed_target_id) {
    round.seeker = type.seeker;
    round.lock_target_id = lock.target ? lock.target->id : 0;
    round.has_warhead = type.warhead.present;
    if (type.submunitions.present) {
        round.has_submunitions = true;
        round.launcher_up = launcher.orientation.row(1);
        const std::uint64_t base = round.shot_sequence != 0 ? mix(round.shot_sequence)
                                                            : mix(launcher.id ^ mix(round.spawn_time_ns));
        round.pattern_seed = mix(static_cast<std::uint64_t>(round.mount) * 256u + base);
    }
    const guns::PhaseDecode& block = type.phase_decode;
    const bool missile_or_torpedo = !type.has_family || type.family < guns::kFamilyDecoy;
    if (missile_or_torpedo && block.present) round.keyed_target_id = keyed_target_id;
    const bool keyed = round.keyed_target_id != 0 && block.present;

    round.ordnance_index = ordnance_index;
    round.damage_set = true;
    round.damage = keyed && block.has_damage ? static_cast<float>(block.damage) : static_cast<float>(std::abs(type.damage));
    round.damage_profile = keyed && block.has_profile ? block.profile : type.profile;
    if (keyed && block.lifetime_s > 0.0f) round.lifetime = block.lifetime_s;
    round.hit_points = is_decoy_type(type) ? 0 : clamp_hit_points(type.hit_points);

    const ProjectileArtEntry* entry = art_entry(art, art_index);
    round.acceleration = entry ? entry->acceleration : 0.0f;
    round.max_speed = entry ? entry->max_speed : 0.0f;
    if (type.accel > 0.0f) round.acceleration = type.accel;
    if (type.max_speed > 0.0f) round.max_speed = type.max_speed;
    if (round.acceleration <= 0.0f || round.max_speed <= 0.0f) {
        round.acceleration = 0.0f;
        round.max_speed = 0.0f;
        return;
    }
    apply_record_flight(round, type);

    if (is_torpedo(type)) {
        if (keyed) {
            keyed_flight(round, block);
            if (block.homing) send_at_keyed_ship(round, type);
            return;
        }
        if (!type.has_guidance) return;
        choose_lock(round, type, launcher, lock, rng);
        return;
    }
    if (keyed) keyed_flight(round, block);
    round.velocity = missile_launch_velocity(type, round.heading, launcher.velocity, round.max_speed);
    if (keyed && block.homing) {
        send_at_keyed_ship(round, type);
        return;
    }
    choose_lock(round, type, launcher, lock, rng);
}

std::int32_t advance_selected_launcher(std::int32_t selected, const std::vector<savegame::LauncherMount>& mounts,
                                       std::string_view family, const PlayerHardpointLayout* layout,
                                       const std::vector<guns::LauncherType>* launchers) {
    if (mounts.empty() || family.empty()) return selected;
    const std::int32_t n = static_cast<std::int32_t>(mounts.size());
    const std::int32_t start = selected >= 0 && selected < n ? selected : -1;
    for (std::int32_t step = 1; step <= n; ++step) {
        const std::int32_t i = ((start + step) % n + n) % n;
        const savegame::LauncherMount& mount = mounts[static_cast<std::size_t>(i)];
        if (layout && mount.hardpoint > 31) continue;
        if (!launcher_mount_is_fixed(mount, nullptr, layout)) continue;
        const guns::LauncherType* type = nullptr;
        if (launchers) {
            for (const guns::LauncherType& t : *launchers) {
                if (t.id == mount.type) {
                    type = &t;
                    break;
                }
            }
        }
        if (launcher_family_name(type, mount.type) == family) return i;
    }
    return selected;
}

}  // namespace voidhaul::sim

namespace voidhaul::guns {

double powered_distance(double u, double v, double a, double t) {
    if (t <= 0.0) return 0.0;
    if (v < u) return v * t;
    if (v == u) return u * t;
    const double w = (v - u) / a;
    if (t <= w) return u * t + a / 2.0 * t * t;
    return a / 2.0 * w * w + u * w + (t - w) * v;
}

float ordnance_ai_reach(const MissileType& type, float acceleration, float top_speed) {
    const float nominal = type.velocity * type.lifetime_s;
    if (type.burn_s <= 0.0f) return nominal;
    const bool torpedo = sim::is_torpedo(type);
    const bool qualifies = acceleration > 0.0f && top_speed > 0.0f && (!torpedo || type.has_guidance);
    if (!qualifies) return nominal;
    const double u = torpedo ? type.velocity : type.launch_speed;
    const double t = std::min(type.lifetime_s, type.burn_s);
    const double d = powered_distance(u, top_speed, acceleration, t);
    return std::min(static_cast<float>(d), nominal);
}

}  // namespace voidhaul::guns
