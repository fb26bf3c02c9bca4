#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/tables/guns.h"
#include "sim/values/matrix3x3.h"
#include "sim/values/vector3.h"

namespace voidhaul::sim {

// Round kinds.
enum : std::int32_t {
    kRoundBolt = -1,
    kRoundTorpedo = 0,
    kRoundMissile = 1,
    kRoundDecoy = 2,
    kRoundMine = 3,
};

// One round of the pool. A slot is free exactly when `active` is false.
struct Projectile {
    bool active = false;
    std::uint32_t net_id = 0;
    bool remote = false;     // a copy of a server round
    bool predicted = false;  // the client's own, not yet confirmed
    std::uint16_t chased_decoy = 0;  // decoy slot + 1; 0 none
    std::uint32_t shot_sequence = 0;
    std::uint8_t mount = 0;
    std::uint8_t pellet = 0;
    std::array<std::uint16_t, 3> tried_decoys{};  // decoy slots + 1
    std::uint64_t prediction_deadline_ns = 0;
    Vector3 launch_position;
    Vector3 velocity;
    Vector3 position;
    Vector3 heading;  // unit direction of flight at the last moment it had one
    float acceleration = 0.0f;
    float max_speed = 0.0f;
    std::int32_t seeker = 0;
    std::uint32_t target_id = 0;
    float turn_rate = 0.0f;  // radians a second; 0 or less: no limit
    float burn_time = 0.0f;  // 0: the whole life
    float flight_time = 0.0f;
    std::uint8_t pursuit = 0;
    float pursuit_factor = 1.0f;
    float seeker_cone_cos = -2.0f;  // -2: no seeker cone
    bool reacquire = false;
    bool launcher_guided = false;
    float launcher_cone_cos = 0.0f;
    bool tracking = false;
    bool target_lost = false;
    bool host_guided = false;
    std::uint32_t keyed_target_id = 0;
    std::uint32_t lock_target_id = 0;
    bool has_warhead = false;
    bool has_submunitions = false;
    std::uint16_t drag = 0;  // thousandths a second
    std::uint64_t pattern_seed = 0;
    Vector3 launcher_up;
    // -1 ordinary; a submunition: the parent's gun index, or -2 minus its ordnance index.
    std::int32_t submunition_source = -1;
    std::int32_t source_a = 0;  // a submunition: the object its parent struck
    std::int32_t source_b = 0;  // a submunition: its parent's net id
    std::uint64_t spawn_time_ns = 0;
    float lifetime = 0.0f;
    std::int32_t art_index = -1;
    std::int32_t gun_index = -1;
    std::int32_t ordnance_index = -1;
    std::int32_t frame_offset = 0;
    bool still_frame = false;
    std::uint8_t tried_next = 0;
    bool expire_detonates = false;
    bool turret_round = false;
    std::int32_t size = 0;
    std::int32_t hit_radius = 0;
    std::int32_t kind = kRoundBolt;
    float damage_scale = 1.0f;
    bool damage_set = false;
    std::uint8_t charge_level = 0;
    std::uint16_t hit_points = 0;  // 0: cannot be shot down
    float damage = 0.0f;
    guns::DamageProfile damage_profile;
    std::uint32_t owner_id = 0;
    bool player_round = false;
};

inline constexpr std::size_t kProjectilePoolSize = 512;
using ProjectilePool = std::array<Projectile, kProjectilePoolSize>;

struct ExpiredRound {
    std::int32_t slot = 0;
    std::uint32_t net_id = 0;
    std::int32_t kind = 0;

    bool operator==(const ExpiredRound&) const = default;
};

struct ProjectileArtEntry {
    std::string name;
    std::int32_t size = 0;
    std::int32_t hit_radius = 0;
    std::int32_t frame_count = 0;
    std::int32_t skeleton_index = -1;
    float acceleration = 0.0f;
    float max_speed = 0.0f;
};

// The drawing data of the rounds; the pictures live in the flight screen's art store, in
// the same order.
struct ProjectileArt {
    std::vector<ProjectileArtEntry> entries;
    std::vector<std::int32_t> gun_art;       // entry per gun-catalogue index; -1 none
    std::vector<std::int32_t> ordnance_art;  // entry per ordnance-catalogue index
};

// The read-only bundle every weapon function takes; the caller owns the catalogues.
struct WeaponCatalogs {
    const std::vector<guns::GunType>* guns = nullptr;
    const std::vector<guns::MissileType>* ordnance = nullptr;
    const std::vector<guns::LauncherType>* launchers = nullptr;
    const ProjectileArt* art = nullptr;
    bool expansion = false;  // Vowfire: gun id 8 is catalogue entry 11
};

// The catalogue index of a gun id (8 is 11 in the expansion); -1 when out of the catalogue.
std::int32_t gun_catalog_index(const WeaponCatalogs& catalogs, std::int32_t gun_id);
// The gun of a catalogue index, or null.
const guns::GunType* gun_at(const WeaponCatalogs& catalogs, std::int32_t index);
const guns::MissileType* ordnance_at(const WeaponCatalogs& catalogs, std::int32_t index);

// The first free slot, in index order; null when all 512 are in use. Marks nothing.
Projectile* acquire_projectile(ProjectilePool& pool);
std::int32_t slot_of(const ProjectilePool& pool, const Projectile& round);
std::int32_t free_slot_count(const ProjectilePool& pool);

// Fills a slot as a fresh round leaving `origin + frame x offset` along the frame's nose (or
// along frame x `local_direction`, not normalised), at `speed` on top of `base_velocity`.
// Sets `active` last. The ordnance damage fields are left as they were.
void spawn_projectile_in_frame(Projectile& round, const Vector3& origin, const Matrix3x3& frame,
                               const Vector3& local_offset, float speed, const Vector3& base_velocity,
                               float lifetime, std::int32_t art_index, const ProjectileArt* art, bool still_frame,
                               std::uint64_t now_ns, const Vector3* local_direction);

// A round flying at constant velocity is placed exactly from its launch; others are where
// their last step left them.
Vector3 projectile_current_position(const Projectile& round, std::uint64_t now_ns);

// Frees every round whose age reached its lifetime (a NaN lifetime at once), reporting each
// in slot order when `expired` is given.
void expire_projectiles(ProjectilePool& pool, std::uint64_t now_ns, std::vector<ExpiredRound>* expired);

bool any_ship_guided_round(const ProjectilePool& pool);
std::int32_t live_mines_of(const ProjectilePool& pool, std::uint32_t owner_id);
std::int32_t live_decoys_of(const ProjectilePool& pool, std::uint32_t owner_id);

// The first ordnance type with that 8-bit id; -1 when none (an id above 255 never matches).
std::int32_t ordnance_catalog_index_for_id(const WeaponCatalogs& catalogs, std::int32_t id);

// Age in seconds at `now_ns`; 0 before the spawn.
float round_age(const Projectile& round, std::uint64_t now_ns);

}  // namespace voidhaul::sim
