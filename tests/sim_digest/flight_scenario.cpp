#include "flight_scenario.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "sim/weapons/decoy.h"
#include "sim/world/flight_objects.h"
#include "sim/weapons/gun_fire.h"
#include "sim/weapons/mine.h"
#include "sim/npc/maneuver.h"
#include "sim/npc/ordnance.h"
#include "sim/npc/ship.h"
#include "sim/npc/turning.h"
#include "sim/weapons/projectile_flight.h"
#include "sim/weapons/projectile_hits.h"
#include "sim/vector_math.h"
#include "sim/world/flight_world.h"
#include "sim/world/digest.h"
#include "../sim/battle_catalogues.h"
#include "../sim/sim_test_support.h"

namespace voidhaul::sim::scenario {

const char* const kGoldenTwisterDigest = "5d7e1432eacdc96f7a6b7e0cfe1f965c434032f84e4e1dc812012c4f5ab05a35";
const char* const kGoldenDosDigest = "c84c28f782a738096a8f5920b08d1bb814d6738f58991a188eed12d5fb2a6261";

namespace {

using testing::BattleCatalogues;
using testing::facing;

constexpr float kStep = 0.0515f;
constexpr std::uint64_t kStepNs = 51'500'000ull;
constexpr int kShipsASide = 6;
constexpr int kRespawnSteps = 100;

const std::vector<savegame::GunMount> kMounts{{0, 1, 0}, {1, 2, 10}, {2, 3, 0}, {3, 4, 30}};
// A missile rack, a decoy dispenser and a rear mine layer.
const std::vector<savegame::LauncherMount> kLaunchers{{50, 1, 0}, {60, 2, 0}, {61, 3, 0}};
const std::vector<SubVolume> kHull{{3, {-30, -20, -60}, {30, 20, -10}}, {0, {-60, -20, -10}, {0, 20, 60}},
                                   {1, {0, -20, -10}, {60, 20, 60}}, {2, {-30, -20, 60}, {30, 20, 70}}};


struct Slot {
    Faction faction = kFactionCoalition;
    Vector3 home;
    Vector3 drift;
    std::uint32_t id = 0;
    int dead_steps = 0;
    bool with_hull = false;
    // Kept by the slot across replacements, so a new ship remembers the rounds already answered.
    NpcDecoyState decoys;
    NpcMineState mines;
};

std::unique_ptr<NpcShip> make_ship(const Slot& slot, int index) {
    auto s = std::make_unique<NpcShip>();
    s->faction = slot.faction;
    s->position = slot.home;
    s->home = slot.home;
    s->velocity = slot.drift;
    s->radius = 60.0f;
    s->spawn_name = slot.faction == kFactionCoalition ? "CONFED" : "VORRAKIN";
    s->defence.has_shield = 1;
    s->defence.shield.fill(200.0f);
    s->defence.shield_capacity.fill(200.0f);
    s->defence.armour.fill(600.0f);
    s->defence.armour_capacity.fill(600.0f);
    s->defence.shield_hit_points = 40;
    s->defence.shield_table = {2, 3};
    s->defence.shield_levels = 2;
    s->defence.shield_level = 2;
    s->defence.shield_phase = index == 2 ? 1 : 0;
    s->damage_model = 1;
    s->equipment.maxima.value = {100, 100, 100, 400, 200, 800};
    s->equipment.generators.push_back({true, 0.0f, 50, {0, 3}, 10.0f});
    s->equipment.scanner = {true, 0.0f, 20, {2}};
    s->equipment.jump_drive = {true, 0.0f, 30, {3}};
    for (int m = 0; m < 4; ++m) s->equipment.gun_wear.push_back({static_cast<std::int16_t>(m), 20.0f * m, 150, m == 0});
    s->cargo = {{3, 12, 0}, {42, 5, 0}, {7, 2, 0}};
    s->energy = 500.0f;
    s->energy_capacity = 500.0f;
    s->energy_recharge = 40.0f;
    s->gun_cooler = 1.0f + 0.1f * static_cast<float>(index);
    s->morale = static_cast<AiPilotMorale>(index % 3);
    s->skill = static_cast<AiPilotSkill>((index + 1) % 3);
    s->flight.max_speed = 300.0f;
    s->flight.afterburner_speed = 450.0f;
    s->flight.pitch_rate = 1.1f;
    s->flight.yaw_rate = 1.0f;
    s->flight.roll_rate = 1.6f;
    s->equipment.launcher_wear = {{0, 10.0f, 100, false}};
    s->ai.mount_rounds = {6, 8, 4};
    s->ai.mount_ordnance = {4, 6, 140};
    return s;
}

NpcShip* nearest_enemy(World& world, const NpcShip& self) {
    NpcShip* best = nullptr;
    float best_distance = 0.0f;
    for (const std::unique_ptr<GameObject>& o : world.objects) {
        NpcShip* other = as_npc(o.get());
        if (!other || other == &self || !other->alive || other->faction == self.faction) continue;
        const float d = distance(self.position, other->position);
        if (!best || d < best_distance) {
            best = other;
            best_distance = d;
        }
    }
    return best;
}

void tick_mounts(NpcShip& ship, float dt) {
    for (GunMountState& g : ship.ai.gun_states) {
        g.cooldown = std::max(0.0f, g.cooldown - dt);
        if (g.locked) {
            g.lock_left -= dt;
            if (g.lock_left <= 1e-6f) {
                g.locked = false;
                g.lock_left = 0.0f;
                g.heat = 0.0f;
            }
        } else if (g.heat > 0.0f) {
            g.heat = std::max(0.0f, g.heat - g.heat_block.cool_per_s * dt);
        }
    }
    ship.energy = std::min(ship.energy_capacity, ship.energy + ship.energy_recharge * dt);
}

struct Battle {
    BattleCatalogues cat;
    World world;
    std::unique_ptr<ProjectilePool> pool = std::make_unique<ProjectilePool>();
    PlayerShip* player = nullptr;
    ShieldArmourState player_defence;
    std::array<GunMountState, kMaxGunMounts> player_guns{};
    float player_energy = 100.0f;
    std::vector<Slot> slots;
    ShotBlastMemo memo;
    std::vector<PlanetTarget> planets{{0.0f, 4000.0f, 0.0f, 500.0f}};
    std::uint64_t now = 1'000'000'000ull;
    std::uint32_t shot_counter = 0;
    std::uint32_t net_counter = 0;
    FlightScenarioResult result;

    Battle() {
        for (int i = 0; i < 2 * kShipsASide; ++i) {
            Slot slot;
            const bool a = i < kShipsASide;
            const int k = a ? i : i - kShipsASide;
            slot.faction = a ? kFactionCoalition : kFactionVorrakin;
            slot.home = {a ? -900.0f : 900.0f, static_cast<float>(k % 2) * 150.0f, static_cast<float>(k) * 260.0f - 650.0f};
            slot.drift = {a ? 12.0f : -12.0f, 0.0f, static_cast<float>(k - 3) * 4.0f};
            slot.with_hull = k % 2 == 1;
            slots.push_back(slot);
        }
        for (std::size_t i = 0; i < slots.size(); ++i) spawn(i);
        auto p = std::make_unique<PlayerShip>();
        p->position = {-1200.0f, 0.0f, 0.0f};
        p->radius = 50.0f;
        p->orientation = facing({1.0f, 0.0f, 0.0f});
        player = &world.add(std::move(p));
        world.player = player;
        player_defence.armour.fill(5000.0f);
        player_defence.armour_capacity.fill(5000.0f);
    }

    void spawn(std::size_t i) {
        NpcShip& s = world.add(make_ship(slots[i], static_cast<int>(i % kShipsASide)));
        slots[i].id = s.id;
        slots[i].dead_steps = 0;
    }

    void replace_the_dead() {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const NpcShip* s = world.find_npc(slots[i].id);
            if (s && s->alive) continue;
            if (++slots[i].dead_steps < kRespawnSteps) continue;
            world.remove(slots[i].id);
            spawn(i);
        }
    }

    void fire_npc(NpcShip& ship) {
        NpcShip* target = nearest_enemy(world, ship);
        if (!target) return;
        world.registry.assign(ship.ai.target, target->id);
        const float d = distance(ship.position, target->position);
        // The guns aim at the target; the ship itself turns by its deflections.
        const Matrix3x3 aim = facing(target->position - ship.position);
        if (d > 3000.0f) return;
        static const AiGunRank kRank{1, 2, -1, 2};
        GunFireRequest r;
        r.owner_id = ship.id;
        r.position = ship.position;
        r.orientation = aim;
        r.velocity = ship.velocity;
        r.group = GunFireGroup::kAimed;
        r.mounts = &kMounts;
        r.ai_rank = &kRank;
        r.target_is_capital = false;
        r.aimed_muzzle_z = 70.0f;
        r.mount_states = ship.ai.gun_states.data();
        r.wear = &ship.equipment.gun_wear;
        r.rounds = &ship.rounds;
        r.refire_scale = ship.gun_cooler;
        r.energy = &ship.energy;
        r.energy_capacity = ship.energy_capacity;
        r.target_distance = d;
        r.spend_when_pool_full = true;
        r.time_ns = now;
        r.net_id_source = [this] { return ++net_counter; };
        r.shot_id = ++shot_counter;
        r.charges = ship.ai.gun_charges.data();
        r.trigger = true;
        const GunFireResult fired = try_fire_guns(*pool, cat.catalogs, r, rng());
        result.shots += static_cast<std::uint64_t>(fired.round_count);
    }

    void fire_player() {
        const NpcShip* target = nullptr;
        float best = 0.0f;
        for (const std::unique_ptr<GameObject>& o : world.objects) {
            const NpcShip* s = as_npc(o.get());
            if (!s || !s->alive || s->faction != kFactionVorrakin) continue;
            const float d = distance(player->position, s->position);
            if (!target || d < best) {
                target = s;
                best = d;
            }
        }
        if (!target) return;
        player->orientation = facing(target->position - player->position);
        player_energy = std::min(100.0f, player_energy + 5.0f * kStep);
        GunFireRequest r;
        r.owner_id = player->id;
        r.from_player = true;
        r.position = player->position;
        r.orientation = player->orientation;
        r.group = GunFireGroup::kAimed;
        r.mounts = &kMounts;
        r.fire_mask = 0b0011;
        r.aimed_muzzle_z = 60.0f;
        r.mount_states = player_guns.data();
        r.energy = &player_energy;
        r.energy_capacity = 400.0f;
        r.energy_in_percent = true;
        r.time_ns = now;
        r.shot_id = ++shot_counter;
        r.trigger = true;
        result.shots += static_cast<std::uint64_t>(try_fire_guns(*pool, cat.catalogs, r, rng()).round_count);
        for (GunMountState& g : player_guns) g.cooldown = std::max(0.0f, g.cooldown - kStep);
    }

    void launch_missile(NpcShip& ship) {
        if (!ship.ai.target.id) return;
        Projectile* m = acquire_projectile(*pool);
        if (!m) return;
        const guns::MissileType& type = cat.ordnance[0];
        spawn_projectile_in_frame(*m, ship.position, ship.orientation, {0.0f, -20.0f, 40.0f}, type.velocity,
                                  ship.velocity, type.lifetime_s, 2, &cat.art, true, now, nullptr);
        testing::arm_missile_round(*m, type, 0, ship.id, ship.ai.target.id);
        m->net_id = ++net_counter;
        apply_record_flight(*m, type);
    }

    Rng& rng() { return rng_; }

    Slot* slot_of_ship(std::uint32_t id) {
        for (Slot& slot : slots)
            if (slot.id == id) return &slot;
        return nullptr;
    }

    // The nearest enemy in the cone behind the ship, within 2500.
    const NpcShip* enemy_behind(const NpcShip& ship) const {
        const NpcShip* best = nullptr;
        float best_distance = 0.0f;
        for (const std::unique_ptr<GameObject>& o : world.objects) {
            const NpcShip* other = as_npc(o.get());
            if (!other || !other->alive || other->faction == ship.faction) continue;
            if (!mine_target_behind(ship.position, ship.orientation.row(2), other->position, 2500.0f)) continue;
            const float d = distance(ship.position, other->position);
            if (!best || d < best_distance) {
                best = other;
                best_distance = d;
            }
        }
        return best;
    }

    // Missiles through the launch decision, decoys against incoming rounds, mines behind.
    void use_ordnance(NpcShip& ship) {
        NpcShip* target = world.find_npc(ship.ai.target.id);
        Slot* slot = slot_of_ship(ship.id);
        if (!target || !target->alive || !slot) return;
        const float d = distance(ship.position, target->position);
        const auto net = [this] { return ++net_counter; };
        OrdnanceLockContext lock;
        lock.target = target;
        lock.ai_branch = true;
        lock.mode = 1;
        lock.no_target_chance = 10;
        const OrdnanceLaunchResult launched =
            try_npc_launch_ordnance(*pool, cat.catalogs, ship, kLaunchers, nullptr, d, ship.ai, lock, now, net, rng(),
                                    &ship.equipment.launcher_wear, nullptr, false);
        result.launches += launched.launched ? 1 : 0;

        const DispenserPick dispenser = npc_dispenser_pick(kLaunchers, ship.ai, nullptr, cat.catalogs, nullptr);
        const guns::DecoyBlock* block =
            dispenser.ordnance_index >= 0 ? &cat.ordnance[static_cast<std::size_t>(dispenser.ordnance_index)].decoy : nullptr;
        NpcDecoyStep decoy_step{ship.id, ship.position, ship.skill, block, dispenser.rounds ? *dispenser.rounds : 0,
                                dispenser.mount_index >= 0, kStep};
        if (npc_decoy_deploy(slot->decoys, *pool, decoy_step, rng())) {
            const auto [count, interval] = decoy_burst_of(*block);
            (void)interval;
            for (std::int32_t k = 0; k < count; ++k) {
                DecoyDeployRequest req;
                req.launcher = &ship;
                req.launcher_id = ship.id;
                req.mounts = &kLaunchers;
                req.mount_index = dispenser.mount_index;
                req.release_offset = -40.0f;
                req.ordnance_index = dispenser.ordnance_index;
                req.ammo = dispenser.rounds;
                req.reloads = ship.ai.mount_reloads.data();
                req.reload_count = ship.ai.mount_reloads.size();
                req.ignore_reload = k > 0;
                req.burst_index = k;
                req.now_ns = now;
                req.net_id_source = net;
                result.decoys += try_deploy_decoy(*pool, cat.catalogs, req, rng()).released ? 1 : 0;
            }
        }

        const NpcMinePick pick = npc_mine_pick(kLaunchers, ship.ai, nullptr, cat.catalogs, nullptr, false);
        const guns::MineBlock* mine =
            pick.ordnance_index >= 0 ? &cat.ordnance[static_cast<std::size_t>(pick.ordnance_index)].mine : nullptr;
        const bool can_lay = pick.mount_index >= 0 && ship.ai.mount_reloads[static_cast<std::size_t>(pick.mount_index)] <= 0.0f;
        const NpcShip* behind = enemy_behind(ship);
        NpcMineStep mine_step{ship.position, ship.orientation.row(2), behind, static_cast<std::uint8_t>(behind ? 1 : 0),
                              ship.skill, mine, pick.rounds ? *pick.rounds : 0, static_cast<std::uint8_t>(can_lay ? 1 : 0),
                              kStep};
        if (npc_mine_lay(slot->mines, mine_step, rng()))
            result.mines_laid +=
                try_npc_lay_mine(*pool, cat.catalogs, ship, kLaunchers, nullptr, ship.ai, pick, now, net, rng(), nullptr)
                        .mine_laid
                    ? 1
                    : 0;
    }

    // The pilot steers at its target with the stock maneuvers and turns by its deflections.
    void steer(NpcShip& ship, int n) {
        const NpcShip* target = world.find_npc(ship.ai.target.id);
        static const maneuver::Tables kTables = [] {
            maneuver::Tables t;
            const std::vector<maneuver::Row> rows{{kCondArmourFell, 0, {17, 7, 15}},
                                                  {kCondNear, kCondImminent, {6, 10, 12}},
                                                  {kCondHasTarget, 0, {4, 18, 19}},
                                                  {0, 0, {0, 0, 0}}};
            t.by_morale = {rows, rows, rows};
            t.loaded = true;
            return t;
        }();
        if (target && target->alive) {
            update_engaged_npc(ship, *target, true, n % 4 == 0, distance(ship.position, target->position), 300.0f,
                               target->radius, kStep, rng(), kTables, false);
        } else {
            update_unengaged_npc(ship, 300.0f, n % 4 == 0, kStep, rng(), kTables);
        }
        const auto [commanded, suppressed] = apply_npc_deflections(ship, kStep);
        result.axes_turned += static_cast<std::uint64_t>(commanded - suppressed);
    }

    void step(int n) {
        for (const std::unique_ptr<GameObject>& o : world.objects) {
            if (NpcShip* s = as_npc(o.get()); s && s->alive) tick_mounts(*s, kStep);
        }
        for (std::size_t i = 0; i < world.objects.size(); ++i) {
            NpcShip* s = as_npc(world.objects[i].get());
            if (!s || !s->alive) continue;
            fire_npc(*s);
            if (n % 40 == static_cast<int>(i % 40) && (i % kShipsASide) == 0) launch_missile(*s);
            tick_npc_ordnance_gate(s->ai, *pool, kStep);
            for (float& reload : s->ai.mount_reloads) reload = std::max(0.0f, reload - kStep);
            use_ordnance(*s);
            steer(*s, n);
        }
        fire_player();
        DecoyPassContext decoy_context{&world, &cat.catalogs, &local_player_relations(), &rng(), now, kStep};
        if (decoy_pass_needed(*pool)) result.seductions += run_decoy_pass(*pool, decoy_context).seduced.size();
        MineSeekContext mine_context{&world, &cat.catalogs, &local_player_relations(), now};
        result.mines_seeking += run_mine_seek_pass(*pool, mine_context).size();
        for (const std::unique_ptr<GameObject>& o : world.objects) {
            if (NpcShip* s = as_npc(o.get()); s && s->alive) {
                if (n % 300 == 150) s->velocity = -s->velocity;
                s->position += s->velocity * kStep;
            }
        }

        std::vector<CombatTarget> targets;
        std::vector<std::uint8_t> destroyed(world.objects.size(), 0);
        for (std::size_t i = 0; i < world.objects.size(); ++i) {
            GameObject* o = world.objects[i].get();
            if (!o || !o->alive) continue;
            CombatTarget t;
            t.object = o;
            t.destroyed_flag = &destroyed[i];
            if (NpcShip* s = as_npc(o)) {
                t.ship = s;
                t.defence = &s->defence;
                t.radius = s->radius;
                const Slot* slot = nullptr;
                for (const Slot& candidate : slots) {
                    if (candidate.id == s->id) slot = &candidate;
                }
                if (slot && slot->with_hull) t.sub_volumes = &kHull;
            } else {
                t.defence = &player_defence;
                t.radius = player->radius;
                t.is_player = 1;
            }
            targets.push_back(t);
        }
        std::vector<CombatEvent> events;
        std::vector<Detonation> detonations;
        std::vector<RoundShotDown> down;
        std::vector<RoundHit> round_hits;
        std::vector<std::uint64_t> planets_hit;
        CombatResolveContext context;
        context.targets = targets.data();
        context.target_count = targets.size();
        context.rng = &rng();
        context.step_s = kStep;
        context.now_ns = now;
        context.next_round_id = [this] { return ++net_counter; };
        context.planets = &planets;
        context.planets_hit = &planets_hit;
        context.rounds_shot_down = &down;
        context.round_hits = &round_hits;
        std::uint64_t& kills = result.kills;
        const KillHandler on_kill = [&kills](NpcShip&) { ++kills; };
        resolve_projectile_hits(world, *pool, cat.catalogs, context, local_player_relations(), events, on_kill,
                                &detonations, &memo);
        result.events += events.size();
        result.detonations += detonations.size();
        result.rounds_shot_down += down.size();

        ShipDesignations designations;
        if (any_ship_guided_round(*pool)) add_npc_ship_designations(world, *pool, designations);
        advance_projectiles(*pool, world, kStep, &designations);
        now += kStepNs;
        expire_projectiles(*pool, now, nullptr);
        replace_the_dead();
    }

    Rng rng_{20240607u};
};

}  // namespace

FlightScenarioResult run_flight_scenario(bool dos_mode, int steps) {
    const bool mode_before = g_bUseDosRand.load();
    g_bUseDosRand = dos_mode;
    if (dos_mode) detail::set_dos_rand_state(0x1234u);
    auto battle = std::make_unique<Battle>();
    for (int n = 0; n < steps; ++n) battle->step(n);
    battle->result.digest = world_digest_hex(battle->world, *battle->pool);
    g_bUseDosRand = mode_before;
    return battle->result;
}

}  // namespace voidhaul::sim::scenario
