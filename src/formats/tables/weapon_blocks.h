#pragma once

#include <cstdint>

// The blocks a gun or a round carries besides its stock stats. The stock catalogues leave
// them at these defaults; the weapons mods fill them.
namespace voidhaul::guns {

// How a hit's damage divides between shield and armour.
struct DamageProfile {
    float shields = 1.0f;        // factor on the shield's loss
    float armour = 1.0f;         // factor on what reaches the armour
    float shield_bypass = 0.0f;  // share of the hit that passes the shield
    bool penetrates_phase = false;
    bool bypasses_phase = false;  // past a raised phase shield, straight to the armour

    bool operator==(const DamageProfile&) const = default;
};

struct Lethal {
    bool ships = false;
    bool bases = false;  // the host ship of a destructible base
    bool planets = false;

    bool operator==(const Lethal&) const = default;
};

enum : std::uint8_t { kFuseOnTarget = 0, kFuseOnEnemies = 1, kFuseOnAny = 2 };
enum : std::uint8_t { kExplosionMedium = 0, kExplosionSmall = 1, kExplosionNone = 2 };
enum : std::uint8_t { kFalloffQuadratic = 0, kFalloffLinear = 1, kFalloffNone = 2, kFalloffInverseSquare = 3 };
enum : std::uint8_t { kFriendlyFireAllButLauncher = 0, kFriendlyFireAll = 1 };

// Defaults of a round's warhead; a gun's differs (kGunWarhead).
struct Warhead {
    bool present = false;
    float fuse_radius = 0.0f;  // 0: no proximity fuse
    std::uint8_t fuse_on = kFuseOnTarget;
    std::uint8_t explosion = kExplosionMedium;
    bool fuse_rounds = false;
    float arm_s = 0.3f;
    float blast_radius = 0.0f;
    bool has_damage = false;
    std::int32_t damage = 0;  // damage units (damage_cm x 10)
    std::uint8_t falloff = kFalloffQuadratic;
    bool has_profile = false;
    DamageProfile profile;
    std::uint8_t friendly_fire = kFriendlyFireAllButLauncher;
    bool on_hit = true;
    bool on_expiry = false;

    bool operator==(const Warhead&) const = default;
};

inline constexpr Warhead kGunWarhead{.fuse_on = kFuseOnEnemies, .explosion = kExplosionSmall, .arm_s = 0.1f};

enum : std::uint8_t { kSubmunitionCone = 0, kSubmunitionRing = 1, kSubmunitionFan = 2, kSubmunitionLine = 3 };

struct Submunitions {
    bool present = false;
    std::int32_t count = 1;  // 1 to 16
    std::uint8_t pattern = kSubmunitionCone;
    float spread_deg = 30.0f;
    std::int32_t gun = -1;  // gun catalogue index of the children; -1 the parent's own gun
    float speed = 0.0f;     // 0: the child gun's velocity
    float inherit_velocity = 1.0f;
    float lifetime_s = 0.0f;  // 0: the child gun's lifetime
    bool has_damage = false;
    std::int32_t damage = 0;
    bool on_fuse = true;
    bool on_hit = false;
    bool on_expiry = true;

    bool operator==(const Submunitions&) const = default;
};

enum : std::uint8_t { kShotPatternRing = 0, kShotPatternRandomCone = 1 };

struct GunShot {
    std::int32_t pellets = 1;  // below 2 one pellet, above 16 sixteen
    float spread_deg = 0.0f;
    std::uint8_t pattern = kShotPatternRing;
    float dispersion_deg = 0.0f;

    bool operator==(const GunShot&) const = default;
};

struct GunHeat {
    float capacity = 0.0f;  // 0 or less: the gun does not heat
    float per_shot = 0.0f;
    float per_second = 0.0f;
    float cool_per_s = 0.0f;
    float cool_delay_s = 0.0f;
    float lock_s = 0.0f;
    bool burst = false;       // the settings count the shots of a burst
    bool whole_burst = false;  // one trigger pull fires the burst until the mount locks

    bool operator==(const GunHeat&) const = default;
};

// Factors of a charge gun's shot at no charge and at full charge.
struct ChargeScale {
    float none = 1.0f;
    float full = 1.0f;

    bool operator==(const ChargeScale&) const = default;
};

struct GunCharge {
    float min_s = 0.3f;
    float full_s = 1.5f;
    float drain_per_s = 0.0f;
    bool release_at_max = false;  // "release": fires by itself at full charge; "hold" waits
    bool auto_charge = false;     // a click charges to the minimum and fires
    ChargeScale damage;
    ChargeScale speed;
    ChargeScale size;

    bool operator==(const GunCharge&) const = default;
};

enum : std::uint8_t {
    kAiTargetsAny = 0,
    kAiTargetsCapital = 1,
    kAiTargetsStrike = 2,
    kAiTargetsRounds = 3,
    kAiTargetsFightersAndRounds = 4,
};

struct GunAi {
    bool present = false;
    std::uint8_t targets = kAiTargetsAny;
    bool volley = false;
    bool burst = false;
    float refire_jitter_s = 0.0f;
    float first_delay_s = 0.0f;
    float start_arc_deg = 0.0f;
    bool release_always = false;

    bool operator==(const GunAi&) const = default;
};

enum : std::uint8_t { kPursuitDirect = 0, kPursuitLead = 1, kPursuitLag = 2 };

struct MissileGuidance {
    std::uint8_t pursuit = kPursuitDirect;
    float pursuit_factor = 1.0f;
    float seeker_cone_deg = 0.0f;  // 0: no cone
    bool reacquire = false;
    std::uint8_t guided_by = 0;  // 1: the launching ship
    float ship_cone_deg = 30.0f;
    bool torpedo_guided = false;

    bool operator==(const MissileGuidance&) const = default;
};

enum : std::uint8_t { kDecodeNpcKeyed = 0, kDecodeNpcDecode = 1, kDecodeNpcPlain = 2 };

struct PhaseDecode {
    bool present = false;
    float decode_s = 20.0f;
    float range = 12000.0f;
    float max_turn_dps = 15.0f;
    float grace_s = 0.5f;
    bool restart_on_interrupt = true;
    bool homing = true;
    float turn_rate_dps = 0.0f;
    bool require_decode = true;
    bool per_torpedo = true;
    std::uint8_t npc = kDecodeNpcKeyed;
    float max_speed = 0.0f;  // 0: the round's own
    float accel = 0.0f;
    float lifetime_s = 0.0f;
    bool has_damage = false;
    std::int32_t damage = 0;
    bool has_profile = false;
    DamageProfile profile;

    bool operator==(const PhaseDecode&) const = default;
};

// A guided round's lock acquisition: the lock builds for a time before a locked launch.
struct MissileAcquire {
    bool present = false;
    float acquire_s = 0.0f;
    float grace_s = 0.0f;  // the lock condition may fail this long before the acquisition breaks
    float cone_deg = 0.0f;  // 0: no cone
    bool restart_on_interrupt = true;  // else a broken acquisition keeps its progress
    bool require_acquire = false;  // no launch before the lock; else it flies unguided

    bool operator==(const MissileAcquire&) const = default;
};

enum : std::uint8_t { kFamilyMissile = 0, kFamilyTorpedo = 1, kFamilyDecoy = 2, kFamilyMine = 3 };

struct DecoyBlock {
    bool present = false;
    float radius = 2500.0f;
    float strength = 0.6f;
    // Heat seeker, image recognition, friend or foe, ship-guided, phase torpedo.
    float vs[5] = {1.0f, 0.6f, 0.8f, 0.5f, 0.0f};
    std::uint8_t on_seduce = 0;  // 0 chase, 1 detonate
    float lifetime_s = 4.0f;
    float eject_speed = 150.0f;
    float inherit = 0.5f;
    float drag = 0.3f;
    std::int32_t burst_count = 1;
    float burst_interval_s = 0.25f;
    float npc_cooldown_s = 3.0f;
    std::int32_t npc_reserve = 0;

    bool operator==(const DecoyBlock&) const = default;
};

struct MissileCounter {
    float resistance = 0.0f;
    std::uint8_t after_decoy = 0;  // 0 unguided, 1 self destruct

    bool operator==(const MissileCounter&) const = default;
};

struct MineBlock {
    bool layable = false;
    float lay_speed = 0.0f;
    float drag = 0.0f;
    float arm_s = 2.0f;  // contacts earlier than this after the launch are ignored
    std::int32_t max_live = 6;
    float npc_cooldown_s = 4.0f;
    float npc_range = 2000.0f;
    std::int32_t npc_reserve = 0;
    bool seek = false;
    float seek_radius = 1500.0f;
    float seek_max_speed = 600.0f;
    float seek_accel = 800.0f;
    float seek_turn_rate_dps = 0.0f;

    bool operator==(const MineBlock&) const = default;
};

enum : std::uint8_t { kLaunchFront = 0, kLaunchRear = 1, kLaunchUp = 2, kLaunchDown = 3 };

}  // namespace voidhaul::guns
