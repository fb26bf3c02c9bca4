#include "sim/weapons/decoy.h"

#include <algorithm>
#include <cmath>

#include "sim/weapons/gun_fire.h"
#include "sim/npc/ship.h"
#include "sim/weapons/ordnance_families.h"
#include "sim/weapons/ordnance_launch.h"
#include "sim/weapons/projectile_flight.h"
#include "sim/vector_math.h"
#include "sim/world/flight_world.h"

namespace voidhaul::sim {

namespace {

constexpr std::int32_t kDecoyFreeSlots = 65;
constexpr float kGoldenAngle = 2.3999631f;
constexpr float kThreatRange = 4000.0f;

enum : std::size_t { kVsHeat = 0, kVsImage = 1, kVsFriendOrFoe = 2, kVsShipGuided = 3, kVsPhaseTorpedo = 4 };

const guns::LauncherType* usable_dispenser(const WeaponCatalogs& catalogs, const savegame::LauncherMount& mount,
                                           const std::vector<MountWear>* wear, std::size_t index) {
    const guns::LauncherType* type = launcher_type(catalogs, mount.type);
    if (!type || !type->dispenser || mount_worn_out(wear, index)) return nullptr;
    return type;
}

// The smallest decoy id of the family that the hold carries; -1 when none.
std::int32_t held_decoy_of_family(const WeaponCatalogs& catalogs, std::string_view family,
                                  const guns::OrdnanceHold& hold, std::int32_t* index) {
    if (!catalogs.ordnance || family.empty()) return -1;
    std::int32_t best = -1;
    for (std::size_t i = 0; i < catalogs.ordnance->size(); ++i) {
        const guns::MissileType& t = (*catalogs.ordnance)[i];
        if (!is_decoy_type(t) || !t.decoy.present || ordnance_family_name(t) != family) continue;
        if (hold_count(hold, t.id) < 1 || (best >= 0 && t.id >= best)) continue;
        best = t.id;
        *index = static_cast<std::int32_t>(i);
    }
    return best;
}

bool in_play(const GameObject* object) {
    if (!object || !object->alive) return false;
    const NpcShip* npc = as_npc(object);
    return !npc || !npc->destroyed;
}

bool under_power(const Projectile& round) { return round.burn_time <= 0.0f || round.flight_time < round.burn_time; }

Vector3 flight_direction(const Projectile& round) {
    return length(round.velocity) > 1e-6f ? normalized(round.velocity) : round.heading;
}

bool inside_cone(const Projectile& round, const Vector3& point) {
    if (round.seeker_cone_cos <= -2.0f) return true;
    const Vector3 d = point - round.position;
    if (length(d) <= 1e-6f) return true;
    return dot(flight_direction(round), normalized(d)) >= round.seeker_cone_cos;
}

bool tried(const Projectile& round, std::int32_t slot) {
    for (const std::uint16_t t : round.tried_decoys)
        if (t == slot + 1) return true;
    return false;
}

void remember(Projectile& round, std::int32_t slot) {
    round.tried_decoys[round.tried_next] = static_cast<std::uint16_t>(slot + 1);
    round.tried_next = static_cast<std::uint8_t>((round.tried_next + 1) % 3);
}

// How an NPC regards a player: its own player 4 and any other 2 for a player-owned NPC.
std::uint8_t npc_regards_player(const NpcRelations& relations, const NpcShip& npc, std::uint32_t player) {
    if (npc.player_owned) return npc.owner_player == player ? 4 : 2;
    return relation_tier(relations, npc, player);
}

// A friend-or-foe round ignores decoys of its own side.
bool decoy_friendly(const Projectile& decoy, const Projectile& round, const DecoyPassContext& context) {
    if (!context.relations || !context.world || decoy.owner_id == 0 || round.owner_id == 0) return false;
    const NpcRelations& relations = *context.relations;
    const NpcShip* decoy_npc = decoy.player_round ? nullptr : context.world->find_npc(decoy.owner_id);
    const NpcShip* round_npc = round.player_round ? nullptr : context.world->find_npc(round.owner_id);
    if (decoy.player_round && round.player_round) return false;
    if (decoy.player_round) return round_npc && npc_regards_player(relations, *round_npc, decoy.owner_id) > 1;
    if (round.player_round) return decoy_npc && npc_regards_player(relations, *decoy_npc, round.owner_id) > 1;
    if (!decoy_npc || !round_npc) return false;
    return npc_disposition_tier(relations, *decoy_npc, *round_npc) > 1 &&
           npc_disposition_tier(relations, *round_npc, *decoy_npc) > 1;
}

float seeker_factor(const Projectile& round, const guns::MissileType& type, const guns::DecoyBlock& block) {
    float factor = 0.0f;
    if (is_decoy_type(type)) {
        factor = 0.0f;
    } else if ((is_torpedo(type) && type.has_guidance) || round.seeker == kSeekerImage) {
        factor = block.vs[kVsImage];
    } else if (round.seeker == kSeekerFriendOrFoe) {
        factor = block.vs[kVsFriendOrFoe];
    } else if (round.seeker == kSeekerHeat) {
        factor = block.vs[kVsHeat];
    }
    if (round.launcher_guided) factor *= block.vs[kVsShipGuided];
    return factor;
}

void follow_chase(ProjectilePool& pool, std::size_t slot, const DecoyPassContext& context, DecoyPassResult& result) {
    Projectile& round = pool[slot];
    const guns::MissileType* type = ordnance_at(*context.catalogs, round.ordnance_index);
    if (const Projectile* decoy = decoy_chased_by(round, pool)) {
        float reach = static_cast<float>(round.hit_radius + decoy->hit_radius);
        if (type && type->warhead.present && type->warhead.fuse_radius > reach) reach = type->warhead.fuse_radius;
        if (closest_approach(round.position, round.velocity, decoy->position, decoy->velocity, context.dt) <= reach)
            end_at_decoy(round, context.now_ns, result, static_cast<std::int32_t>(slot));
        return;
    }
    const std::uint32_t former = round.target_id;
    round.chased_decoy = 0;
    round.target_id = 0;
    if (type && type->counter.after_decoy == 1) {
        round.active = false;
        result.removed.push_back(static_cast<std::int32_t>(slot));
        return;
    }
    const GameObject* target = round.reacquire && former != 0 && context.world ? context.world->find(former) : nullptr;
    if (in_play(target)) {
        round.target_id = former;
        round.tracking = inside_cone(round, target->position);
        return;
    }
    if (length(round.velocity) > 1e-6f) round.heading = normalized(round.velocity);
}

bool may_be_seduced(const Projectile& round, const guns::MissileType* type) {
    if (!round.active || round.remote || round.predicted || round.chased_decoy != 0 || round.target_id == 0) return false;
    if (!under_power(round) || !round.tracking || !type) return false;
    if (round.kind != kRoundTorpedo && round.kind != kRoundMissile && round.kind != kRoundMine) return false;
    if (round.kind == kRoundTorpedo) return round.keyed_target_id != 0 || (is_torpedo(*type) && type->has_guidance);
    return true;
}

void try_seduce(ProjectilePool& pool, std::size_t slot, const guns::MissileType& type, const DecoyPassContext& context,
                DecoyPassResult& result) {
    Projectile& round = pool[slot];
    for (std::size_t d = 0; d < pool.size(); ++d) {
        const Projectile& decoy = pool[d];
        if (!decoy.active || decoy.kind != kRoundDecoy || decoy.remote || decoy.predicted ||
            decoy.owner_id == round.owner_id)
            continue;
        const std::int32_t decoy_slot = static_cast<std::int32_t>(d);
        const guns::MissileType* decoy_type = ordnance_at(*context.catalogs, decoy.ordnance_index);
        if (tried(round, decoy_slot) || !decoy_type || !decoy_type->decoy.present) continue;
        const guns::DecoyBlock& block = decoy_type->decoy;
        if (closest_approach(round.position, round.velocity, decoy.position, decoy.velocity, context.dt) > block.radius)
            continue;
        if (!inside_cone(round, decoy.position)) continue;
        const float resistance = 1.0f - type.counter.resistance;
        float chance = 0.0f;
        if (round.keyed_target_id != 0) {
            remember(round, decoy_slot);
            chance = resistance * block.vs[kVsPhaseTorpedo] * block.strength;
        } else {
            if (round.seeker == kSeekerFriendOrFoe && decoy_friendly(decoy, round, context)) continue;
            remember(round, decoy_slot);
            chance = resistance * seeker_factor(round, type, block) * block.strength;
        }
        bool seduced = false;
        if (chance >= 1.0f) {
            seduced = true;
        } else if (chance > 0.0f) {
            ++result.draws;
            seduced = static_cast<float>(rand15(*context.rng)) < chance * 32768.0f;
        }
        if (!seduced) continue;
        round.chased_decoy = static_cast<std::uint16_t>(decoy_slot + 1);
        result.seduced.push_back(static_cast<std::int32_t>(slot));
        if (block.on_seduce == 1) end_at_decoy(round, context.now_ns, result, static_cast<std::int32_t>(slot));
        return;
    }
}

}  // namespace

float closest_approach(const Vector3& p, const Vector3& v, const Vector3& q, const Vector3& w, float dt) {
    const Vector3 r = v - w;
    const Vector3 s = (p - q) - r * dt;
    const float rr = length_squared(r);
    float t = 0.0f;
    if (rr > 1e-9f && dt > 0.0f) t = dt * std::clamp(-dot(r, s) / (rr * dt), 0.0f, 1.0f);
    return length(s + r * t);
}

std::pair<std::int32_t, float> decoy_burst_of(const guns::DecoyBlock& block) {
    return {std::max(1, block.burst_count), block.burst_interval_s};
}

Vector3 decoy_release_direction(std::int32_t burst_index) {
    if (burst_index <= 0) return {0.0f, 0.0f, 1.0f};
    const float theta = static_cast<float>(burst_index) * kGoldenAngle;
    return normalized(Vector3{0.15f * std::cos(theta), 0.15f * std::sin(theta), 1.0f});
}

DecoyDeployResult try_deploy_decoy(ProjectilePool& pool, const WeaponCatalogs& catalogs,
                                   const DecoyDeployRequest& request, Rng& rng) {
    DecoyDeployResult result;
    if (!request.launcher || !request.mounts || !request.ammo || !request.reloads || !catalogs.art) return result;
    const std::int32_t m = request.mount_index;
    if (m < 0 || static_cast<std::size_t>(m) >= request.mounts->size() || static_cast<std::uint64_t>(m) >= request.reload_count)
        return result;
    const savegame::LauncherMount& mount = (*request.mounts)[static_cast<std::size_t>(m)];
    const guns::LauncherType* dispenser = launcher_type(catalogs, mount.type);
    if (!dispenser || !dispenser->dispenser) return result;
    const guns::MissileType* type = ordnance_at(catalogs, request.ordnance_index);
    if (!type || !is_decoy_type(*type)) return result;
    if (ordnance_family_name(*type) != launcher_family_name(dispenser, mount.type)) return result;
    float& reload = request.reloads[m];
    if ((reload > 0.0f && !request.ignore_reload) || *request.ammo < 1) return result;
    if (request.wear && static_cast<std::size_t>(m) < request.wear->size()) {
        const MountWear& wear = (*request.wear)[static_cast<std::size_t>(m)];
        if (wear.limit > 0 && wear.wear >= static_cast<float>(wear.limit)) return result;
        if (!mount_works(wear, rng)) {
            const float jammed = jam_reload(dispenser->refire_s);
            reload = request.ignore_reload ? std::max(jammed, reload) : jammed;
            return result;
        }
    }
    if (free_slot_count(pool) < kDecoyFreeSlots) return result;
    if (live_decoys_of(pool, request.launcher_id) >= std::max(1, dispenser->max_live)) {
        Projectile* oldest = nullptr;
        for (Projectile& round : pool) {
            if (!round.active || round.kind != kRoundDecoy || round.owner_id != request.launcher_id) continue;
            if (!oldest || round.spawn_time_ns < oldest->spawn_time_ns) oldest = &round;
        }
        if (oldest) {
            result.replaced_slot = slot_of(pool, *oldest);
            result.replaced_net_id = oldest->net_id;
            oldest->active = false;
        }
    }
    Projectile* round = acquire_projectile(pool);
    if (!round) return result;

    const GameObject& ship = *request.launcher;
    Matrix3x3 frame = ship.orientation;
    Vector3 offset{0.0f, 0.0f, request.release_offset};
    if (mount.hardpoint <= 4 && request.hardpoints)
        offset = launcher_muzzle_offset_for_hardpoint(mount.hardpoint, request.hardpoints);
    turn_launch_frame(dispenser->direction, frame, offset);
    const guns::DecoyBlock& block = type->decoy;
    const std::int32_t art_index =
        request.ordnance_index < static_cast<std::int32_t>(catalogs.art->ordnance_art.size())
            ? catalogs.art->ordnance_art[static_cast<std::size_t>(request.ordnance_index)]
            : -1;
    const Vector3 direction = decoy_release_direction(request.burst_index);
    spawn_projectile_in_frame(*round, ship.position, frame, offset, block.eject_speed, ship.velocity * block.inherit,
                              block.lifetime_s, art_index, catalogs.art, false, request.now_ns, &direction);
    round->kind = kRoundDecoy;
    round->ordnance_index = request.ordnance_index;
    round->owner_id = request.launcher_id;
    round->mount = static_cast<std::uint8_t>(m);
    round->player_round = request.player;
    round->drag = static_cast<std::uint16_t>(std::lround(std::clamp(block.drag, 0.0f, 60.0f) * 1000.0f));
    round->hit_points = static_cast<std::uint16_t>(std::clamp(type->hit_points, 0, 65535));
    if (request.net_id_source) round->net_id = request.net_id_source();

    reload = dispenser->refire_s;
    *request.ammo -= 1;
    result.released = true;
    result.slot = slot_of(pool, *round);
    result.reload = dispenser->refire_s;
    std::tie(result.burst_count, result.burst_interval) = decoy_burst_of(block);
    return result;
}

DispenserPick next_dispenser(const std::vector<savegame::LauncherMount>& mounts, std::int32_t current,
                             const guns::OrdnanceHold& hold, const WeaponCatalogs& catalogs,
                             const std::vector<MountWear>* wear) {
    const std::int32_t n = static_cast<std::int32_t>(mounts.size());
    const std::int32_t start = current >= 0 && current < n ? current : -1;
    for (std::int32_t step = 1; step <= n; ++step) {
        const std::int32_t i = (start + step) % n;
        const savegame::LauncherMount& mount = mounts[static_cast<std::size_t>(i)];
        const guns::LauncherType* type = usable_dispenser(catalogs, mount, wear, static_cast<std::size_t>(i));
        if (!type) continue;
        std::int32_t index = -1;
        const std::int32_t id = held_decoy_of_family(catalogs, launcher_family_name(type, mount.type), hold, &index);
        if (id >= 0) return {i, id, index, nullptr};
    }
    return {};
}

DispenserPick npc_dispenser_pick(const std::vector<savegame::LauncherMount>& mounts, AiPilotState& ai,
                                 guns::OrdnanceHold* hold, const WeaponCatalogs& catalogs,
                                 const std::vector<MountWear>* wear) {
    if (hold) {
        DispenserPick pick = next_dispenser(mounts, -1, *hold, catalogs, wear);
        if (pick.mount_index < 0) return {};
        pick.rounds = hold_counter(*hold, pick.decoy_id);
        return pick.rounds ? pick : DispenserPick{};
    }
    if (!catalogs.ordnance) return {};
    const std::size_t n = std::min<std::size_t>(mounts.size(), kMaxLauncherMounts);
    for (std::size_t i = 0; i < n; ++i) {
        if (ai.mount_rounds[i] <= 0) continue;
        const guns::LauncherType* type = usable_dispenser(catalogs, mounts[i], wear, i);
        if (!type) continue;
        std::int32_t index = -1;
        const std::int32_t found = ordnance_catalog_index_for_id(catalogs, ai.mount_ordnance[i]);
        if (found < 0) continue;
        const guns::MissileType& decoy = (*catalogs.ordnance)[static_cast<std::size_t>(found)];
        if (!is_decoy_type(decoy) || !decoy.decoy.present) continue;
        bool matches = false;
        if (!type->family.empty()) {
            matches = type->family == ordnance_family_name(decoy);
        } else {
            matches = (mounts[i].type == 50 && decoy.family_name == "missile") ||
                      (mounts[i].type == 51 && decoy.family_name == "torpedo");
        }
        if (!matches) continue;
        index = found;
        return {static_cast<std::int32_t>(i), decoy.id, index, &ai.mount_rounds[i]};
    }
    return {};
}

CarriedDecoys carried_decoys(const std::vector<savegame::LauncherMount>& mounts, const guns::OrdnanceHold& hold,
                             const WeaponCatalogs& catalogs) {
    CarriedDecoys out;
    std::vector<std::string_view> families;
    for (const savegame::LauncherMount& mount : mounts) {
        const guns::LauncherType* type = launcher_type(catalogs, mount.type);
        if (!type || !type->dispenser) continue;
        const std::string_view family = launcher_family_name(type, mount.type);
        if (family.empty() || std::find(families.begin(), families.end(), family) != families.end()) continue;
        families.push_back(family);
    }
    out.has_dispenser = !families.empty();
    if (!catalogs.ordnance) return out;
    std::int32_t smallest_held = -1;
    std::int32_t smallest = -1;
    for (const guns::MissileType& t : *catalogs.ordnance) {
        if (!is_decoy_type(t)) continue;
        if (std::find(families.begin(), families.end(), ordnance_family_name(t)) == families.end()) continue;
        const std::int32_t held = hold_count(hold, t.id);
        out.count += held;
        if (held > 0 && (smallest_held < 0 || t.id < smallest_held)) smallest_held = t.id;
        if (smallest < 0 || t.id < smallest) smallest = t.id;
    }
    out.decoy_id = smallest_held >= 0 ? smallest_held : smallest;
    return out;
}

float npc_decoy_chance(AiPilotSkill skill) {
    if (skill >= 2) return 0.85f;
    if (skill == 1) return 0.6f;
    return 0.3f;
}

bool npc_decoy_deploy(NpcDecoyState& state, const ProjectilePool& pool, const NpcDecoyStep& step, Rng& rng) {
    if (step.dt > 0.0f && state.cooldown > 0.0f) state.cooldown -= step.dt;
    if (state.cooldown > 0.0f) return false;
    state.cooldown = 0.0f;
    if (!step.block || !step.can_release || step.held <= step.block->npc_reserve) return false;
    for (std::size_t slot = 0; slot < pool.size(); ++slot) {
        const Projectile& round = pool[slot];
        if (!round.active || round.target_id != step.ship_id || !under_power(round) || !round.tracking ||
            round.chased_decoy != 0 || distance(round.position, step.position) > kThreatRange)
            continue;
        const NpcDecoyState::Threat seen{static_cast<std::int32_t>(slot), round.spawn_time_ns};
        if (std::find(state.threats.begin(), state.threats.end(), seen) != state.threats.end()) continue;
        state.threats[state.next] = seen;
        state.next = static_cast<std::uint8_t>((state.next + 1) % 4);
        if (static_cast<float>(rand15(rng)) < npc_decoy_chance(step.skill) * 32768.0f) {
            state.cooldown = step.block->npc_cooldown_s;
            return true;
        }
    }
    return false;
}

bool decoy_pass_needed(const ProjectilePool& pool) {
    for (const Projectile& round : pool)
        if (round.active && (round.kind == kRoundDecoy || round.chased_decoy != 0)) return true;
    return false;
}

void end_at_decoy(Projectile& round, std::uint64_t now_ns, DecoyPassResult& result, std::int32_t slot) {
    if (round.has_warhead || round.has_submunitions) {
        round.expire_detonates = true;
        round.lifetime = round_age(round, now_ns);
        result.detonated.push_back(slot);
    } else {
        round.active = false;
        result.removed.push_back(slot);
    }
    round.target_id = 0;
    round.chased_decoy = 0;
}

DecoyPassResult run_decoy_pass(ProjectilePool& pool, const DecoyPassContext& context) {
    DecoyPassResult result;
    if (!context.catalogs || !context.catalogs->ordnance || !context.rng || !decoy_pass_needed(pool)) return result;
    for (std::size_t slot = 0; slot < pool.size(); ++slot) {
        const Projectile& round = pool[slot];
        if (round.active && !round.remote && !round.predicted && round.chased_decoy != 0)
            follow_chase(pool, slot, context, result);
    }
    for (std::size_t slot = 0; slot < pool.size(); ++slot) {
        const guns::MissileType* type = ordnance_at(*context.catalogs, pool[slot].ordnance_index);
        if (may_be_seduced(pool[slot], type)) try_seduce(pool, slot, *type, context, result);
    }
    return result;
}

}  // namespace voidhaul::sim
