#pragma once

#include <memory>
#include <string>
#include <vector>

#include "formats/tables/guns.h"
#include "screens/space/encounter_ship_assets.h"
#include "screens/combat/player_hull_target.h"
#include "sim/npc/ship.h"
#include "sim/weapons/projectile.h"
#include "sim/world/flight_world.h"

// A small flight world for the combat presentation tests: a player ship and armoured NPC
// ships of one named hull, and a player hull target wired to records the test owns.
namespace voidhaul::test {

struct CombatWorld {
    sim::World world;
    screens::EncounterShipAssets assets;
    sim::ShieldArmourState player_defence;
    std::vector<sim::SubVolume> player_volumes;
    bool exempt = false;
    sim::PlayerCockpitDamageState cockpit;
    sim::PlayerHitFlashState flash;
    sim::Vector3 tumble;
    std::int32_t hits = 0;
    screens::PlayerHullTarget target;

    CombatWorld() {
        game::NpcHullStats hull;
        hull.ship_class = "Talon";
        assets.hull_set.hulls.push_back(hull);
        player_defence.armour.fill(500.0f);
        player_defence.armour_capacity.fill(500.0f);
        target.shield_armour = &player_defence;
        target.hull_size = 40.0f;
        target.sub_volumes = &player_volumes;
        target.exempt = &exempt;
        target.cockpit_damage = &cockpit;
        target.crack_slots = 3;
        target.hit_flash = &flash;
        target.contact_state = &tumble;
        target.hit_counter = &hits;
    }

    sim::GameObject& add_player(const sim::Vector3& at, const sim::Vector3& velocity = {}) {
        auto p = std::make_unique<sim::GameObject>();
        p->position = at;
        p->velocity = velocity;
        sim::GameObject& added = world.add(std::move(p));
        world.player = &added;
        return added;
    }

    sim::NpcShip& add_ship(const sim::Vector3& at, const sim::Vector3& velocity = {}, float armour = 300.0f,
                           float radius = 50.0f) {
        auto s = std::make_unique<sim::NpcShip>();
        s->position = at;
        s->velocity = velocity;
        s->radius = radius;
        s->hull_index = 0;
        s->faction = sim::kFactionPirate;
        s->defence.armour.fill(armour);
        s->defence.armour_capacity.fill(armour);
        return world.add(std::move(s));
    }

    // Lines containing `part`, in order.
    static std::vector<std::string> matching(const std::vector<std::string>& lines, const std::string& part) {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) out.push_back(l);
        return out;
    }
};

// One gun, "Laser" (catalogue entry 0, one bolt picture), and empty ordnance catalogues.
struct CombatWeapons {
    std::vector<guns::GunType> guns;
    std::vector<guns::MissileType> missiles;
    std::vector<guns::LauncherType> launchers;
    sim::ProjectileArt art;

    CombatWeapons(float velocity, float lifetime_s) {
        guns::GunType laser;
        laser.name = "Laser";
        laser.velocity = velocity;
        laser.lifetime_s = lifetime_s;
        laser.refire_s = 0.5f;
        laser.energy = 1;
        laser.damage = 100;
        guns.push_back(laser);
        art.entries.push_back({"bolt", 10, 5, 1, -1, 0.0f, 0.0f});
        art.gun_art.assign(1, 0);
    }
};

}  // namespace voidhaul::test
