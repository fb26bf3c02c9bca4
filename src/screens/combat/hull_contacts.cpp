#include "screens/combat/hull_contacts.h"

#include <array>
#include <vector>

#include "input/combat_settings.h"
#include "screens/combat/log.h"
#include "screens/combat/kill_handler.h"
#include "screens/combat/player_hit.h"
#include "screens/space/pod_destruction.h"
#include "sim/world/hull_contacts.h"
#include "sim/log.h"
#include "sim/npc/step.h"
#include "sim/world/factions.h"

namespace voidhaul::screens {

namespace {

const std::vector<sim::SubVolume> kNoVolumes;

const std::vector<sim::SubVolume>& hull_volumes(const EncounterShipAssets& assets, const sim::NpcShip& ship) {
    const auto& hulls = assets.hull_set.hulls;
    if (ship.hull_index < 0 || static_cast<std::size_t>(ship.hull_index) >= hulls.size()) return kNoVolumes;
    return hulls[static_cast<std::size_t>(ship.hull_index)].volumes;
}

// Hull damage needs armour to take it.
sim::ShieldArmourState* armoured(sim::ShieldArmourState* state) {
    if (!state) return nullptr;
    for (const float a : state->armour_capacity)
        if (a > 0.0f) return state;
    return nullptr;
}

struct Participants {
    std::vector<sim::HullContactParticipant> list;
    std::vector<sim::GameObject> rock_objects;
    std::vector<AsteroidContactBody> rocks;
};

void build_participants(Participants& out, sim::World& world, const EncounterShipAssets& assets,
                        PlayerHullTarget& player, AsteroidFieldState* field, std::uint64_t now) {
    if (world.player && player.hull_size > 0.0f && !player.is_exempt()) {
        sim::HullContactParticipant p;
        p.object = world.player;
        p.radius = player.hull_size;
        p.sub_volumes = player.sub_volumes ? player.sub_volumes : &kNoVolumes;
        p.tumble_out = player.contact_state;
        p.defence = armoured(player.shield_armour);
        p.is_player = 1;
        out.list.push_back(p);
    }
    for (const std::unique_ptr<sim::GameObject>& slot : world.objects) {
        sim::GameObject* object = slot.get();
        if (!object || object == world.player || !object->alive) continue;
        if (sim::NpcShip* ship = sim::as_npc(object)) {
            if (!(ship->radius > 0.0f) || ship->dying || ship->destruction.active) continue;
            sim::HullContactParticipant p;
            p.object = ship;
            p.ship = ship;
            p.radius = ship->radius;
            p.sub_volumes = &hull_volumes(assets, *ship);
            p.tumble_out = &ship->tumble;
            p.defence = armoured(&ship->defence);
            out.list.push_back(p);
        } else if (object->kind == sim::ObjectKind::kEjectedPilot) {
            auto& pod = static_cast<sim::EjectedPilot&>(*object);
            if (!(pod.hit_points > 0.0f)) continue;
            sim::HullContactParticipant p;
            p.object = &pod;
            p.radius = pod.hit_points;
            p.kind = sim::kContactKindPod;
            p.mass = 5.0f;
            p.sub_volumes = &kNoVolumes;
            p.fragile = 1;
            out.list.push_back(p);
        }
    }
    if (!field) return;
    asteroid_contact_participants(*field, now, out.rock_objects, out.rocks);
    for (const AsteroidContactBody& rock : out.rocks) {
        sim::HullContactParticipant p;
        p.object = rock.object;
        p.radius = rock.radius;
        p.kind = rock.kind;
        p.mass = rock.dpot_given ? rock.dpot : 0.0f;
        p.sub_volumes = &kNoVolumes;
        p.destroyed_flag = rock.gone;
        p.fragile = 1;
        out.list.push_back(p);
    }
}

struct OtherParty {
    const char* description = "unknown";
    const char* faction = "-";
};

OtherParty describe_other(const sim::World& world, std::uint32_t id) {
    if (id == 0) return {"asteroid", "-"};
    const sim::GameObject* other = world.find(id);
    if (!other) return {};
    if (const sim::NpcShip* ship = sim::as_npc(other)) return {"ship", hit_log_faction_name(ship->faction)};
    if (other->kind == sim::ObjectKind::kEjectedPilot) {
        const auto& pod = static_cast<const sim::EjectedPilot&>(*other);
        return {pod.code == kCargoCodePilot ? "pilot_pod" : "cargo_pod", "-"};
    }
    if (other->kind == sim::ObjectKind::kNavigableBody) return {"base_or_planet", "-"};
    return {"object", "-"};
}

void present_player_contact(const sim::World& world, const sim::HullContactEvent& e, const CombatSfx& sfx,
                            PlayerHullTarget& player) {
    const OtherParty other = describe_other(world, e.other_id);
    const std::int32_t f = e.facing >= 0 && e.facing < 4 ? e.facing : 0;
    const sim::ShieldArmourState empty;
    const sim::ShieldArmourState& s = player.shield_armour ? *player.shield_armour : empty;
    const auto i = static_cast<std::size_t>(f);
    sim::log_message(sim::LogSeverity::kTrace, "damage",
                     "player hit by collision with %s id=%u faction=%s facing=%s damage=%.1f closing_speed=%.0f "
                     "shield_absorbed=%.1f armour_applied=%.1f shield=%.1f/%.1f armour=%.1f/%.1f%s",
                     other.description, e.other_id, other.faction, facing_name(e.facing),
                     static_cast<double>(e.damage), static_cast<double>(e.closing_speed),
                     static_cast<double>(e.shield_absorbed), static_cast<double>(e.armour_applied),
                     static_cast<double>(s.shield[i]), static_cast<double>(effective_shield_capacity(s, f)),
                     static_cast<double>(s.armour[i]), static_cast<double>(s.armour_capacity[i]),
                     e.destroyed ? " DESTROYED" : "");
    const sim::Vector3& at = world.player->position;
    sim::log_message(sim::LogSeverity::kTrace, "combat",
                     "collision: player took %.1f on the %s facing at (%.0f, %.0f, %.0f) | shield ate %.1f | armour "
                     "took %.1f (now %.1f/%.1f)",
                     static_cast<double>(e.damage), facing_name(e.facing), static_cast<double>(at.x),
                     static_cast<double>(at.y), static_cast<double>(at.z), static_cast<double>(e.shield_absorbed),
                     static_cast<double>(e.armour_applied), static_cast<double>(s.armour[i]),
                     static_cast<double>(s.armour_capacity[i]));
    if (player.shield_armour && player.cockpit_damage && player.hit_flash) {
        present_player_hit(*player.shield_armour, *player.cockpit_damage, player.crack_slots, *player.hit_flash, sfx,
                           e.armour_applied, e.armour_damage, sim::global_rng(), player.condition, e.facing,
                           player.cargo, true);
    }
    if (player.hit_counter) ++*player.hit_counter;
    if (e.destroyed) {
        play_combat_sfx(sfx.big_explosion_sfx);
        sim::log_message(sim::LogSeverity::kTrace, "combat", "destroyed: player at (%.0f, %.0f, %.0f) | killed by collision",
                         static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z));
    }
}

void present_npc_contact(const sim::World& world, const EncounterShipAssets& assets, const sim::NpcShip& ship,
                         const sim::HullContactEvent& e, const CombatSfx& sfx) {
    if (!world.player || !within_listen_range(ship.position, world.player->position)) return;
    play_combat_sfx(e.armour_applied > 0.0f ? sfx.npc_armour_hit_sfx : sfx.npc_shield_hit_sfx);
    const char* name = hull_log_name(assets, ship);
    const std::size_t i = e.facing >= 0 && e.facing < 4 ? static_cast<std::size_t>(e.facing) : 0;
    const sim::Vector3& at = ship.position;
    sim::log_message(sim::LogSeverity::kTrace, "combat",
                     "collision: %s took %.1f on the %s facing at (%.0f, %.0f, %.0f) | shield ate %.1f | armour took "
                     "%.1f (now %.1f/%.1f)",
                     name, static_cast<double>(e.damage), facing_name(e.facing), static_cast<double>(at.x),
                     static_cast<double>(at.y), static_cast<double>(at.z), static_cast<double>(e.shield_absorbed),
                     static_cast<double>(e.armour_applied), static_cast<double>(ship.defence.armour[i]),
                     static_cast<double>(ship.defence.armour_capacity[i]));
    if (e.destroyed) {
        sim::log_message(sim::LogSeverity::kTrace, "combat", "destroyed: %s at (%.0f, %.0f, %.0f) | killed by collision",
                         name, static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z));
    }
}

}  // namespace

void adopt_spawned_objects(sim::World& world, ObjectList& spawned) {
    for (std::unique_ptr<sim::GameObject>& object : spawned) {
        if (object) world.add(std::move(object));
    }
    spawned.clear();
}

void resolve_hull_contacts(sim::World& world, const EncounterShipAssets& assets, const EjectedPilotAssets& pilots,
                           const CargoCanisterAssets& canisters, const CombatSfx& sfx, PlayerHullTarget& player,
                           sim::PlayerFactionState& factions, ExplosionEffectState& explosions,
                           DebrisEffectState& debris, std::uint64_t now, float dt,
                           sim::OwnedShipCombatEvents* events, AsteroidFieldState* field, bool classic_grid) {
    Participants parts;
    build_participants(parts, world, assets, player, field, now);
    sim::HullContactBroadPhase grid;
    grid.enabled = classic_grid ? 1 : 0;
    if (world.player) grid.centres.push_back(world.player->position);

    std::array<bool, kAsteroidSlots> broken_before{};
    if (field) {
        for (std::size_t i = 0; i < kAsteroidSlots; ++i) broken_before[i] = field->rocks[i].gone != 0;
    }

    ObjectList spawned;
    sim::Rng& rng = sim::global_rng();
    const sim::KillHandler on_kill =
        make_kill_handler({assets, factions, events, world, spawned, canisters, pilots, rng, now, &debris});
    std::vector<sim::HullContactEvent> contacts;
    sim::resolve_hull_contacts(world, parts.list.data(), parts.list.size(), dt, rng, sim::local_player_relations(),
                               contacts, on_kill, g_bNoFriendlyCollision, &grid);

    for (const sim::HullContactEvent& e : contacts) {
        spawn_debris(debris, e.debris, e.position);
        if (e.fragile_destroyed) {
            const sim::GameObject* object = world.find(e.id);
            if (object && object->kind == sim::ObjectKind::kEjectedPilot)
                present_pod_destruction(static_cast<const sim::EjectedPilot&>(*object), explosions, debris, sfx, rng);
            continue;
        }
        if (e.is_player && world.player) {
            present_player_contact(world, e, sfx, player);
        } else if (const sim::NpcShip* ship = world.find_npc(e.id)) {
            present_npc_contact(world, assets, *ship, e, sfx);
        }
    }

    if (field) {
        for (std::size_t i = 0; i < kAsteroidSlots; ++i) {
            const AsteroidRock& rock = field->rocks[i];
            if (!rock.active || rock.gone == 0 || broken_before[i]) continue;
            spawn_detonation_effect(explosions, guns::DetonationArt::medium, asteroid_current_position(rock, now));
            play_combat_sfx(sfx.impact_sfx);
        }
    }
    adopt_spawned_objects(world, spawned);
}

}  // namespace voidhaul::screens
