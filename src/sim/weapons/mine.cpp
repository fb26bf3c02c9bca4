#include "sim/weapons/mine.h"

#include "sim/weapons/decoy.h"
#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"
#include "sim/weapons/ordnance_families.h"
#include "sim/vector_math.h"
#include "sim/world/flight_world.h"
#include "sim/values/angle_units.h"

namespace voidhaul::sim {

namespace {


// A player's mine seeks other players and the NPCs hostile to its layer.
bool player_mine_counts(const NpcShip* npc, std::uint32_t owner, const NpcRelations* relations) {
    if (!npc || !relations) return true;
    return !npc->player_owned && relation_tier(*relations, *npc, owner) < 2;
}

bool npc_mine_counts(const GameObject& candidate, const NpcShip* npc, const NpcShip* owner,
                     const NpcRelations* relations) {
    if (!relations || !owner) return true;
    if (!npc) return !owner->player_owned && relation_tier(*relations, *owner, candidate.id) < 2;
    return !(npc_disposition_tier(*relations, *owner, *npc) > 1 && npc_disposition_tier(*relations, *npc, *owner) > 1);
}

}  // namespace

bool live_mine_of(const guns::MissileType& type, std::string_view family) {
    return is_mine_type(type) && type.mine.layable && ordnance_family_name(type) == family;
}

bool mine_target_behind(const Vector3& position, const Vector3& nose, const Vector3& target, float range) {
    const Vector3 d = target - position;
    const float l = length(d);
    if (l > range) return false;
    if (l <= 0.001f) return true;
    const float nl = length(nose);
    if (nl <= 0.0f) return false;
    return dot(nose, d) / (nl * l) <= -0.5f;
}

void arm_mine_seek(Projectile& mine, const guns::MissileType& type, std::uint32_t target_id, const Vector3& target_position) {
    const guns::MineBlock& block = type.mine;
    mine.target_id = target_id;
    mine.lock_target_id = target_id;
    mine.max_speed = block.seek_max_speed;
    mine.acceleration = block.seek_accel;
    mine.turn_rate = block.seek_turn_rate_dps > 0.0f ? block.seek_turn_rate_dps * kDegToRad : 0.0f;
    mine.seeker = type.seeker;
    mine.burn_time = 0.0f;
    mine.flight_time = 0.0f;
    mine.pursuit = guns::kPursuitDirect;
    mine.pursuit_factor = 1.0f;
    mine.seeker_cone_cos = -2.0f;
    mine.reacquire = false;
    mine.launcher_guided = false;
    mine.launcher_cone_cos = 0.0f;
    mine.tracking = true;
    mine.target_lost = false;
    mine.host_guided = false;
    const Vector3 d = target_position - mine.position;
    if (length(d) > 1e-6f) mine.heading = normalized(d);
}

std::vector<std::int32_t> run_mine_seek_pass(ProjectilePool& pool, const MineSeekContext& context) {
    std::vector<std::int32_t> seeking;
    if (!context.world || !context.catalogs || !context.catalogs->ordnance) return seeking;
    const World& world = *context.world;
    for (std::size_t slot = 0; slot < pool.size(); ++slot) {
        Projectile& mine = pool[slot];
        if (!mine.active || mine.remote || mine.predicted || mine.kind != kRoundMine || mine.target_id != 0 ||
            mine.acceleration != 0.0f)
            continue;
        const guns::MissileType* type = ordnance_at(*context.catalogs, mine.ordnance_index);
        if (!type || !is_mine_type(*type) || !type->mine.seek) continue;
        if (type->mine.arm_s > round_age(mine, context.now_ns)) continue;
        const bool player_mine = mine.player_round && mine.owner_id != 0;
        const NpcShip* owner = player_mine ? nullptr : world.find_npc(mine.owner_id);
        const GameObject* best = nullptr;
        float best_distance = 0.0f;
        for (const std::unique_ptr<GameObject>& object : world.objects) {
            const GameObject* o = object.get();
            if (!o || !o->alive || o->id == 0 || o->id == mine.owner_id) continue;
            const NpcShip* npc = as_npc(o);
            if (npc && npc->destroyed) continue;
            float radius = 0.0f;
            if (o->kind == ObjectKind::kPlayerShip) {
                const PlayerShip* p = static_cast<const PlayerShip*>(o);
                if (p->out_of_play) continue;
                radius = p->radius;
            } else if (npc) {
                radius = npc->radius;
            } else if (o != world.player) {
                continue;
            }
            const float d = std::max(0.0f, distance(mine.position, o->position) - radius);
            if (d > type->mine.seek_radius || (best && !(d < best_distance))) continue;
            const bool counts = player_mine ? player_mine_counts(npc, mine.owner_id, context.relations)
                                            : npc_mine_counts(*o, npc, owner, context.relations);
            if (!counts) continue;
            best = o;
            best_distance = d;
        }
        if (!best) continue;
        arm_mine_seek(mine, *type, best->id, best->position);
        seeking.push_back(static_cast<std::int32_t>(slot));
    }
    return seeking;
}

NpcMinePick npc_mine_pick(const std::vector<savegame::LauncherMount>& mounts, AiPilotState& ai, guns::OrdnanceHold* hold,
                          const WeaponCatalogs& catalogs, const std::vector<MountWear>* wear, bool mod_ordnance) {
    if (!catalogs.ordnance || (hold && !mod_ordnance)) return {};
    const std::size_t n = hold ? mounts.size() : std::min<std::size_t>(mounts.size(), kMaxLauncherMounts);
    for (std::size_t i = 0; i < n; ++i) {
        const guns::LauncherType* launcher = launcher_type(catalogs, mounts[i].type);
        if ((launcher && launcher->dispenser) || mount_worn_out(wear, i)) continue;
        const std::string_view family = launcher_family_name(launcher, mounts[i].type);
        if (family.empty()) continue;
        if (hold) {
            std::int32_t best_index = -1;
            for (std::size_t k = 0; k < catalogs.ordnance->size(); ++k) {
                const guns::MissileType& t = (*catalogs.ordnance)[k];
                if (!live_mine_of(t, family) || hold_count(*hold, t.id) <= 0) continue;
                if (best_index < 0 || t.id < (*catalogs.ordnance)[static_cast<std::size_t>(best_index)].id)
                    best_index = static_cast<std::int32_t>(k);
            }
            if (best_index < 0) continue;
            const std::int32_t id = (*catalogs.ordnance)[static_cast<std::size_t>(best_index)].id;
            std::int32_t* counter = hold_counter(*hold, id);
            if (!counter) return {};
            return {static_cast<std::int32_t>(i), id, best_index, counter};
        }
        if (ai.mount_rounds[i] <= 0) continue;
        const std::int32_t index = ordnance_catalog_index_for_id(catalogs, ai.mount_ordnance[i]);
        if (index < 0 || !live_mine_of((*catalogs.ordnance)[static_cast<std::size_t>(index)], family)) continue;
        return {static_cast<std::int32_t>(i), ai.mount_ordnance[i], index, &ai.mount_rounds[i]};
    }
    return {};
}

float npc_mine_chance(AiPilotSkill skill) { return npc_decoy_chance(skill); }

bool npc_mine_lay(NpcMineState& state, const NpcMineStep& step, Rng& rng) {
    if (state.cooldown > 0.0f) state.cooldown -= step.dt;
    if (state.cooldown > 0.0f) return false;
    state.cooldown = 0.0f;
    if (!step.block || !step.can_lay || step.held <= step.block->npc_reserve) return false;
    if (!step.target || !step.target->alive || !step.target_close) return false;
    if (!mine_target_behind(step.position, step.nose, step.target->position, step.block->npc_range)) return false;
    state.cooldown = step.block->npc_cooldown_s;
    return static_cast<float>(rand15(rng)) < npc_mine_chance(step.skill) * 32768.0f;
}

OrdnanceLaunchResult try_npc_lay_mine(ProjectilePool& pool, const WeaponCatalogs& catalogs, const GameObject& launcher,
                                      const std::vector<savegame::LauncherMount>& mounts,
                                      const std::vector<skeleton::Hardpoint>* hardpoints, AiPilotState& ai,
                                      const NpcMinePick& pick, std::uint64_t now_ns,
                                      const std::function<std::uint32_t()>& net_id_source, Rng& rng,
                                      const std::vector<MountWear>* wear) {
    if (pick.mount_index < 0 || !pick.rounds) return {};
    OrdnanceLaunchRequest request;
    request.launcher_id = launcher.id;
    request.launcher = &launcher;
    request.mounts = &mounts;
    request.hardpoints = hardpoints;
    request.mount_index = pick.mount_index;
    request.ordnance_index = pick.ordnance_index;
    request.ammo = pick.rounds;
    request.reloads = ai.mount_reloads.data();
    request.reload_count = ai.mount_reloads.size();
    request.reload_when_pool_full = true;
    request.wear = wear;
    request.now_ns = now_ns;
    request.net_id_source = net_id_source;
    return try_launch_ordnance(pool, catalogs, request, rng);
}

}  // namespace voidhaul::sim
