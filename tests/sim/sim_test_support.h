#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "sim/log.h"
#include "sim/npc/ship.h"
#include "sim/weapons/projectile.h"
#include "sim/values/rng.h"
#include "sim/world/flight_world.h"
#include "support/rand_mode.h"

// Small builders and guards shared by the flight simulation tests.
namespace voidhaul::sim::testing {

// Collects the simulation's log lines at the given level while it lives.
class SimLogCapture {
public:
    explicit SimLogCapture(int level = 2) : level_before_(log_level_slot().load()) {
        lines().clear();
        log_level_slot() = level;
        log_sink_slot() = &sink;
    }
    ~SimLogCapture() {
        log_sink_slot() = nullptr;
        log_level_slot() = level_before_;
    }
    struct Line {
        int severity;
        std::string category;
        std::string text;
    };
    static std::vector<Line>& lines() {
        static std::vector<Line> seen;
        return seen;
    }
    static int count(const std::string& category) {
        int n = 0;
        for (const Line& l : lines()) n += l.category == category ? 1 : 0;
        return n;
    }

private:
    static void sink(int severity, const char* category, const char* message) {
        lines().push_back({severity, category ? category : "", message ? message : ""});
    }
    int level_before_;
};

// Sets the rand15 mode for the test's life; in DOS mode the shared state starts at `state`.
class DosRandMode : test::RandModeGuard {
public:
    explicit DosRandMode(bool on, std::uint32_t state = 0) : RandModeGuard(on) {
        if (on) detail::set_dos_rand_state(state);
    }
};

// How many draws a generator made since `fresh` was copied from it; -1 beyond `most`. Two
// generators count as at the same place when their next eight outputs agree.
inline int draws_between(const Rng& used, Rng fresh, int most = 10000) {
    const auto same_place = [](Rng a, Rng b) {
        for (int i = 0; i < 8; ++i) {
            if (a.next() != b.next()) return false;
        }
        return true;
    };
    for (int n = 0; n <= most; ++n) {
        if (same_place(fresh, used)) return n;
        fresh.next();
    }
    return -1;
}

inline guns::GunType plain_gun(float damage = 100.0f) {
    guns::GunType g;
    g.velocity = 1000.0f;
    g.lifetime_s = 2.0f;
    g.refire_s = 0.5f;
    g.energy = 20;
    g.damage = static_cast<std::int32_t>(damage);
    return g;
}

// A seeking missile with a proximity-fused warhead, 30 hit points and a 40-degree seeker.
inline guns::MissileType seeking_missile() {
    guns::MissileType m;
    m.id = 2;
    m.velocity = 300.0f;
    m.lifetime_s = 8.0f;
    m.damage = 300;
    m.accel = 600.0f;
    m.max_speed = 900.0f;
    m.turn_rate_dps = 90.0f;
    m.has_guidance = true;
    m.guidance.seeker_cone_deg = 40.0f;
    m.hit_points = 30;
    m.warhead.present = true;
    m.warhead.fuse_radius = 80.0f;
    m.warhead.blast_radius = 200.0f;
    m.warhead.falloff = guns::kFalloffLinear;
    return m;
}

// Makes a spawned round ordnance entry `index` of type `type`, fired by `owner` at `target`.
inline void arm_missile_round(Projectile& m, const guns::MissileType& type, std::int32_t index, std::uint32_t owner,
                              std::uint32_t target) {
    m.ordnance_index = index;
    m.kind = kRoundMissile;
    m.acceleration = type.accel;
    m.max_speed = type.max_speed;
    m.target_id = target;
    m.lock_target_id = target;
    m.owner_id = owner;
    m.has_warhead = true;
    m.hit_points = static_cast<std::uint16_t>(type.hit_points);
    m.damage_set = true;
    m.damage = static_cast<float>(type.damage);
    m.damage_profile = type.profile;
}

// Art entries 0 (size 10, hit radius 5) for every gun.
inline ProjectileArt simple_art(std::size_t guns) {
    ProjectileArt art;
    art.entries.push_back({"bolt", 10, 5, 1, -1, 0.0f, 0.0f});
    art.gun_art.assign(guns, 0);
    return art;
}

// A ship facing +z at `at` with four armour facings of `armour` and no shield.
inline std::unique_ptr<NpcShip> armoured_ship(const Vector3& at, float armour, float radius = 50.0f) {
    auto ship = std::make_unique<NpcShip>();
    ship->position = at;
    ship->radius = radius;
    ship->defence.armour.fill(armour);
    ship->defence.armour_capacity.fill(armour);
    return ship;
}

}  // namespace voidhaul::sim::testing
