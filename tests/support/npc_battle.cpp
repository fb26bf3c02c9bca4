#include "support/npc_battle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fixtures/appearance_writer.h"
#include "fixtures/ship_type_writer.h"
#include "fixtures/tre_writer.h"
#include "formats/archive/tre.h"
#include "game/npc/hull_data.h"
#include "game/npc/ship_building.h"
#include "game/npc/system_encounters.h"
#include "sim/battle_catalogues.h"
#include "sim/weapons/decoy.h"
#include "sim/world/flight_objects.h"
#include "sim/weapons/gun_fire.h"
#include "sim/world/hull_contacts.h"
#include "sim/npc/guns.h"
#include "sim/npc/ordnance.h"
#include "sim/npc/step.h"
#include "sim/npc/turning.h"
#include "sim/npc/turrets.h"
#include "sim/weapons/projectile_flight.h"
#include "sim/weapons/projectile_hits.h"
#include "sim/vector_math.h"
#include "sim/world/flight_world.h"
#include "sim/world/digest.h"

namespace voidhaul::sim::testing {

namespace {

constexpr float kStep = 0.0515f;
constexpr std::uint64_t kStepNs = 51'500'000ull;
constexpr float kOrbit = 9000.0f;
constexpr float kPlayerSpeed = 900.0f;
constexpr float kGunRange = 2500.0f;

struct ClassSpec {
    const char* ship_class;
    const char* type_key;
    const char* pilot;  // the template names the faction
    float x;
    float z;
};

// Three squads near the middle, one far out that sleeps until the player's orbit nears it.
constexpr ClassSpec kSquads[] = {
    {"TALPIR", "PIRTYPE", "PIR_ABF", -1500.0f, 0.0f},
    {"GLADIUS", "GLATYPE", "MIL_ASP", 1500.0f, 0.0f},
    {"DEMON", "DEMTYPE", "COA_AXA", 0.0f, -1500.0f},
    {"STILETTO", "STITYPE", "VOR_ADF", 0.0f, 23000.0f},
};


}  // namespace

struct NpcBattle::State {
    BattleCatalogues cat;
    const WeaponCatalogs& catalogs = cat.catalogs;
    // Stock data.
    std::vector<unsigned char> image;
    std::vector<tre::Entry> entries;
    std::vector<shields::ShieldTier> tiers;
    std::vector<skeleton::Entry> skeletons;
    std::vector<energy::GeneratorComponent> components;
    sectors::System system;
    sectors::TeamFormation formations;
    game::NpcHullSet hulls;
    PlayerFactionState standings;
    // The flight world.
    World world;
    std::unique_ptr<ProjectilePool> pool = std::make_unique<ProjectilePool>();
    PlayerShip* player = nullptr;
    ShieldArmourState player_defence;
    std::array<GunMountState, kMaxGunMounts> player_guns{};
    float player_energy = 100.0f;
    std::vector<SubVolume> player_boxes;
    Rng rng;
    ShotBlastMemo memo;
    std::uint64_t now = 1'000'000'000ull;
    std::uint32_t shots = 0;
    std::uint32_t net = 0;
    int step_index = 0;
    NpcBattleCounts counts;
    // Per-step scratch, kept to spare allocations.
    std::vector<CombatTarget> targets;
    std::vector<std::uint8_t> destroyed;
    std::vector<CombatEvent> events;
    std::vector<Detonation> detonations;
    std::vector<RoundShotDown> down;
    std::vector<RoundHit> round_hits;
    std::vector<HullContactParticipant> parts;
    std::vector<HullContactEvent> contact_events;
    std::vector<NpcIncomingRound> incoming;
    std::vector<NpcSimPlayer> players;
    ShipDesignations designations;

    explicit State(std::uint32_t seed) : rng(seed) {}

    void make_weapons();
    void make_stock_data(int ships);
    void spawn();
    void fire_turrets(NpcShip& ship);
    void fire_guns(NpcShip& ship);
    void use_ordnance(NpcShip& ship);
    void fire_player();
    void npc_step();
    void resolve_shots();
    void resolve_contacts();
    void step();
};

void NpcBattle::State::make_weapons() {
    // The shotgun fires in volleys at the lead point, its first shot held back a second.
    guns::GunType& shotgun = cat.guns[1];
    shotgun.ai.present = true;
    shotgun.ai.volley = true;
    shotgun.ai.refire_jitter_s = 0.2f;
    shotgun.ai.first_delay_s = 1.0f;
}

void NpcBattle::State::make_stock_data(int ships) {
    fixtures::TreWriter tre;
    for (std::size_t k = 0; k < std::size(kSquads); ++k) {
        const ClassSpec& c = kSquads[k];
        tre.add(std::string("DATA\\APPEARNC\\") + c.ship_class + ".IFF",
                fixtures::ship_appearance_file({fixtures::iff_chunk("VSHP", fixtures::vshp_frames(37)),
                                                fixtures::bm3d_info(30, 30, 1, 60, static_cast<std::uint16_t>(40 + 10 * k)),
                                                fixtures::skel_chunk(1)}));
        fixtures::ShipTypeFixture type;
        type.generator_byte = 90;
        const std::uint16_t armour = static_cast<std::uint16_t>(180 + 40 * k);
        type.armour_max = {armour, armour, armour, armour};
        type.armour_now = type.armour_max;
        type.guns = {{0, 1}, {static_cast<std::uint8_t>(k % 2), 2}, {0, 6}};
        type.turrets = {static_cast<std::uint8_t>(k % 2 == 0 ? 1 : 2)};
        type.launchers = {{50, 3}, {60, 4}};
        type.missiles = {{2, 3}};
        type.energy = {{1, 2}};
        type.speed = static_cast<std::uint16_t>(200 + 16 * k);
        tre.add(std::string("DATA\\TYPES\\") + c.type_key + ".IFF", fixtures::ship_type_file(type));
    }
    const std::vector<std::uint8_t> bytes = tre.build();
    image.assign(bytes.begin(), bytes.end());
    entries = tre::read_entries(image);

    shields::ShieldTier tier;
    tier.ramp_steps = 2;
    tier.damage_factor = 256;
    tier.regen = 15;
    tier.power = 30;
    tier.capacity = {80, 80, 120, 60};
    tiers = {tier};
    components = {{1, 403u * 25u, 300, 10, {0, 3}}};
    skeletons.resize(2);
    skeleton::Entry& s = skeletons[1];
    s.present = true;
    s.armour_multiplier = 1;
    s.gun_hardpoints = {{1, -10, 20, 0, 2, 0, false, 0, 0}, {2, 10, 20, 0, 2, 0, false, 0, 0},
                        {6, 0, -20, 8, 3, 1, false, 0, 0}};
    s.launcher_hardpoints = {{3, 0, -10, -5, 3, 0, false, 0, 0}, {4, 0, -20, 0, 3, 0, false, 0, 0}};
    // Left, right, front and rear boxes, stored (x, forward, up).
    s.volumes = {{'B', 0, -30, -25, -10, 0, 25, 10, 0},
                 {'B', 1, 0, -25, -10, 30, 25, 10, 0},
                 {'B', 2, -15, 25, -10, 15, 40, 10, 0},
                 {'B', 3, -15, -40, -10, 15, -25, 10, 0}};

    // Four wander groups of the system, one per faction, each its own sphere.
    const int squad = std::clamp((ships + 3) / 4, 1, 64);
    for (std::size_t k = 0; k < std::size(kSquads); ++k) {
        sectors::WandRecord w;
        w.threshold = 100;
        w.variant = kSquads[k].type_key;
        w.ship_class = kSquads[k].ship_class;
        w.cast_index = static_cast<std::uint16_t>(system.cast.size());
        system.cast.emplace_back(kSquads[k].pilot);
        w.sphere = static_cast<std::uint8_t>(k);
        w.x = static_cast<std::int32_t>(kSquads[k].x);
        w.z = static_cast<std::int32_t>(kSquads[k].z);
        w.formation = static_cast<std::uint8_t>(k == 3 ? std::min(squad, ships - 3 * squad) : squad);
        system.wanders.push_back(w);
    }
    // Team n: n slots on a grid 160 apart.
    formations.teams.resize(64);
    for (int n = 1; n <= 64; ++n) {
        for (int i = 0; i < n; ++i) {
            formations.teams[static_cast<std::size_t>(n - 1)].push_back({(i % 8) * 160 - 560, (i / 8 % 2) * 90, (i / 8) * 160});
        }
    }
    const game::NpcArchive archive{&entries, &image};
    hulls = game::load_npc_hull_set(archive, system, {&tiers, &skeletons, &components}, rng, nullptr);
    hulls.mount_catalogs = {&cat.guns, &cat.launchers, false};
    const auto standing = [this](Faction f, std::int16_t v) {
        standings.counters[static_cast<std::size_t>(faction_matrix_index(f))] = v;
    };
    standing(kFactionPirate, -50);
    standing(kFactionMilitia, 40);
    standing(kFactionCoalition, 80);
    standing(kFactionVorrakin, -90);
    standings.counters[9] = 60;  // kills raise novices
}

void NpcBattle::State::spawn() {
    auto p = std::make_unique<PlayerShip>();
    p->position = {kOrbit, 0.0f, 0.0f};
    p->radius = 50.0f;
    player = &world.add(std::move(p));
    world.player = player;
    player_defence.armour.fill(4000.0f);
    player_defence.armour_capacity.fill(4000.0f);
    game::spawn_system_encounters(world, system, hulls, formations, &standings, rng);
    for (const std::unique_ptr<GameObject>& o : world.objects) {
        NpcShip* s = as_npc(o.get());
        if (!s) continue;
        // Launcher 60 is no registered mod launcher, so building leaves it empty: decoys by hand.
        s->ai.mount_ordnance[1] = 6;
        s->ai.mount_rounds[1] = 4;
        s->rounds.clear();
    }
}

void NpcBattle::State::fire_turrets(NpcShip& ship) {
    const NpcShip* target = world.find_npc(ship.ai.target.id);
    if (!target || !target->alive || npc_disposition_tier(local_player_relations(), ship, *target) >= 2) return;
    const game::NpcHullStats& hull = hulls.hulls[static_cast<std::size_t>(ship.hull_index)];
    const AiGunRank rank = ai_gun_rank_for(ship.morale, 0);
    NpcTurretFireRequest request;
    request.target = target;
    request.target_distance = distance(ship.position, target->position);
    request.lead = true;
    request.tracking = true;
    request.dt = kStep;
    request.time_ns = now;
    request.net_id_source = [this] { return ++net; };
    request.ai_rank = &rank;
    const NpcTurretFireResult fired =
        npc_turret_fire_step(*pool, catalogs, ship, game::npc_turret_fit(ship, hull), request, rng);
    for (int i = 0; i < std::min(fired.entries, 24); ++i) {
        counts.shots += static_cast<std::uint64_t>(fired.shots[static_cast<std::size_t>(i)].fire.round_count);
    }
}

void NpcBattle::State::fire_guns(NpcShip& ship) {
    const game::NpcHullStats& hull = hulls.hulls[static_cast<std::size_t>(ship.hull_index)];
    const NpcShip* target = world.find_npc(ship.ai.target.id);
    const bool known = target && target->alive;
    const std::uint8_t tier = known ? npc_disposition_tier(local_player_relations(), ship, *target) : 255;
    const float d = known ? distance(ship.position, target->position) : 0.0f;
    const bool fire = known && tier < 2 && d <= kGunRange;
    const auto next_net = [this] { return ++net; };
    const NpcChargeStep charges{&hull.gun_mounts, &ship.equipment.gun_wear, &ship.rounds, known, d, target, nullptr,
                                fire, kStep};
    advance_npc_gun_charges(ship, catalogs, charges);
    const NpcAimedGunStep aimed{&hull.gun_mounts, &ship.equipment.gun_wear, &ship.rounds, target, known, d, nullptr,
                                fire, now, next_net};
    for (const GunFireResult& fired : npc_aimed_gun_step(*pool, catalogs, ship, aimed, rng)) {
        counts.shots += static_cast<std::uint64_t>(fired.round_count);
    }
    if (!fire) return;
    const AiGunRank rank = ai_gun_rank_for(ship.morale, tier);
    GunFireRequest r;
    r.owner_id = ship.id;
    r.position = ship.position;
    r.orientation = facing(target->position - ship.position);
    r.velocity = ship.velocity;
    r.group = GunFireGroup::kAimed;
    r.mounts = &hull.gun_mounts;
    r.ai_rank = &rank;
    r.aimed_muzzle_z = ship.radius + 10.0f;
    r.mount_states = ship.ai.gun_states.data();
    r.wear = &ship.equipment.gun_wear;
    r.rounds = &ship.rounds;
    r.refire_scale = ship.gun_cooler;
    r.energy = &ship.energy;
    r.energy_capacity = ship.energy_capacity;
    r.target_distance = d;
    r.spend_when_pool_full = true;
    r.time_ns = now;
    r.net_id_source = next_net;
    r.shot_id = ++shots;
    r.charges = ship.ai.gun_charges.data();
    r.release_full_charge = true;
    r.trigger = true;
    counts.shots += static_cast<std::uint64_t>(try_fire_guns(*pool, catalogs, r, rng).round_count);
}

void NpcBattle::State::use_ordnance(NpcShip& ship) {
    const NpcShip* target = world.find_npc(ship.ai.target.id);
    if (!target || !target->alive) return;
    const game::NpcHullStats& hull = hulls.hulls[static_cast<std::size_t>(ship.hull_index)];
    const auto next_net = [this] { return ++net; };
    OrdnanceLockContext lock;
    lock.target = target;
    lock.ai_branch = true;
    lock.mode = 1;
    lock.no_target_chance = 10;
    const OrdnanceLaunchResult launched =
        try_npc_launch_ordnance(*pool, catalogs, ship, hull.launcher_mounts, &hull.launcher_hardpoints,
                                distance(ship.position, target->position), ship.ai, lock, now, next_net, rng,
                                &ship.equipment.launcher_wear, nullptr, false);
    counts.launches += launched.launched ? 1 : 0;

    const DispenserPick pick = npc_dispenser_pick(hull.launcher_mounts, ship.ai, nullptr, catalogs, nullptr);
    if (pick.ordnance_index < 0) return;
    const guns::DecoyBlock& block = cat.ordnance[static_cast<std::size_t>(pick.ordnance_index)].decoy;
    const NpcDecoyStep decoy_step{ship.id, ship.position, ship.skill, &block, pick.rounds ? *pick.rounds : 0,
                                  pick.mount_index >= 0, kStep};
    if (!npc_decoy_deploy(ship.decoys, *pool, decoy_step, rng)) return;
    DecoyDeployRequest req;
    req.launcher = &ship;
    req.launcher_id = ship.id;
    req.mounts = &hull.launcher_mounts;
    req.mount_index = pick.mount_index;
    req.release_offset = -ship.radius;
    req.ordnance_index = pick.ordnance_index;
    req.ammo = pick.rounds;
    req.reloads = ship.ai.mount_reloads.data();
    req.reload_count = ship.ai.mount_reloads.size();
    req.now_ns = now;
    req.net_id_source = next_net;
    counts.decoys += try_deploy_decoy(*pool, catalogs, req, rng).released ? 1 : 0;
}

void NpcBattle::State::fire_player() {
    for (GunMountState& g : player_guns) g.cooldown = std::max(0.0f, g.cooldown - kStep);
    player_energy = std::min(100.0f, player_energy + 8.0f * kStep);
    const NpcShip* target = nullptr;
    float best = kGunRange;
    for (const std::unique_ptr<GameObject>& o : world.objects) {
        const NpcShip* s = as_npc(o.get());
        if (!s || !s->alive || s->faction != kFactionPirate) continue;
        const float d = distance(player->position, s->position);
        if (d < best) {
            target = s;
            best = d;
        }
    }
    if (!target) return;
    static const std::vector<savegame::GunMount> kPlayerGuns{{0, 1, 0}, {0, 2, 0}};
    GunFireRequest r;
    r.owner_id = player->id;
    r.from_player = true;
    r.position = player->position;
    r.orientation = facing(target->position - player->position);
    r.group = GunFireGroup::kAimed;
    r.mounts = &kPlayerGuns;
    r.aimed_muzzle_z = 60.0f;
    r.mount_states = player_guns.data();
    r.energy = &player_energy;
    r.energy_capacity = 400.0f;
    r.energy_in_percent = true;
    r.time_ns = now;
    r.shot_id = ++shots;
    r.trigger = true;
    counts.shots += static_cast<std::uint64_t>(try_fire_guns(*pool, catalogs, r, rng).round_count);
}

void NpcBattle::State::npc_step() {
    incoming.clear();
    for (const Projectile& round : *pool) {
        if (round.active && round.target_id != 0 && round.kind == kRoundMissile) {
            incoming.push_back({round.position, round.target_id});
        }
    }
    players.assign(1, {player, player->radius});
    NpcSimContext context;
    context.maneuver_tables = &hulls.maneuver_table;
    context.rng = &rng;
    context.players = players.data();
    context.player_count = players.size();
    context.relations = &local_player_relations();
    context.incoming = incoming.data();
    context.incoming_count = incoming.size();
    context.round_in_flight = round_in_flight_of(*pool);
    npc_simulation_step(world, context, kStep, {});
    for (const std::unique_ptr<GameObject>& o : world.objects) {
        NpcShip* s = as_npc(o.get());
        if (!s) continue;
        if (!s->alive) {
            counts.dormant_steps += s->destroyed ? 0 : 1;
            continue;
        }
        apply_npc_deflections(*s, kStep);
        s->position += s->velocity * kStep;
    }
}

void NpcBattle::State::resolve_shots() {
    targets.clear();
    destroyed.assign(world.objects.size(), 0);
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
            t.sub_volumes = &hulls.hulls[static_cast<std::size_t>(s->hull_index)].volumes;
        } else {
            t.defence = &player_defence;
            t.radius = player->radius;
            t.is_player = 1;
        }
        targets.push_back(t);
    }
    events.clear();
    detonations.clear();
    down.clear();
    round_hits.clear();
    CombatResolveContext context;
    context.targets = targets.data();
    context.target_count = targets.size();
    context.rng = &rng;
    context.step_s = kStep;
    context.now_ns = now;
    context.next_round_id = [this] { return ++net; };
    context.rounds_shot_down = &down;
    context.round_hits = &round_hits;
    const KillHandler on_kill = [this](NpcShip& dead) {
        ++counts.kills;
        provoke_faction_on_kill(world, local_player_relations(), dead);
    };
    resolve_projectile_hits(world, *pool, catalogs, context, local_player_relations(), events, on_kill, &detonations,
                            &memo);
    counts.events += events.size();
}

void NpcBattle::State::resolve_contacts() {
    parts.clear();
    destroyed.assign(world.objects.size(), 0);
    for (std::size_t i = 0; i < world.objects.size(); ++i) {
        GameObject* o = world.objects[i].get();
        if (!o || !o->alive) continue;
        HullContactParticipant p;
        p.object = o;
        p.destroyed_flag = &destroyed[i];
        if (NpcShip* s = as_npc(o)) {
            p.ship = s;
            p.defence = &s->defence;
            p.sub_volumes = &hulls.hulls[static_cast<std::size_t>(s->hull_index)].volumes;
            p.radius = s->radius;
            p.tumble_out = &s->tumble;
        } else {
            p.defence = &player_defence;
            p.sub_volumes = &player_boxes;
            p.radius = player->radius;
            p.is_player = 1;
        }
        parts.push_back(p);
    }
    contact_events.clear();
    const std::function<void(NpcShip&)> on_destroyed = [this](NpcShip& dead) {
        ++counts.kills;
        provoke_faction_on_kill(world, local_player_relations(), dead);
    };
    resolve_hull_contacts(world, parts.data(), parts.size(), kStep, rng, local_player_relations(), contact_events,
                          on_destroyed, false, nullptr);
    counts.contacts += contact_events.size();
}

void NpcBattle::State::step() {
    // The player flies its orbit; the far squad sleeps until it comes near.
    const float angle = static_cast<float>(step_index) * kStep * kPlayerSpeed / kOrbit;
    player->position = {kOrbit * std::cos(angle), 0.0f, kOrbit * std::sin(angle)};
    player->velocity = {-kPlayerSpeed * std::sin(angle), 0.0f, kPlayerSpeed * std::cos(angle)};
    player->orientation = facing(player->velocity);

    // Refire timers, turrets, gun fire (the NPCs' timers run inside their step), launches and
    // decoys.
    fire_player();
    for (std::size_t i = 0; i < world.objects.size(); ++i) {
        NpcShip* s = as_npc(world.objects[i].get());
        if (!s || !s->alive || s->destroyed) continue;
        fire_turrets(*s);
        fire_guns(*s);
        use_ordnance(*s);
    }
    npc_step();
    resolve_shots();
    resolve_contacts();
    designations.items.clear();
    if (any_ship_guided_round(*pool)) add_npc_ship_designations(world, *pool, designations);
    advance_projectiles(*pool, world, kStep, &designations);
    now += kStepNs;
    expire_projectiles(*pool, now, nullptr);
    ++step_index;
}

NpcBattle::NpcBattle(int ships, std::uint32_t seed) : state_(std::make_unique<State>(seed)) {
    state_->make_weapons();
    state_->make_stock_data(std::clamp(ships, 4, 255));
    state_->spawn();
}

NpcBattle::~NpcBattle() = default;

void NpcBattle::step() { state_->step(); }

std::size_t NpcBattle::ship_count() const {
    std::size_t n = 0;
    for (const std::unique_ptr<GameObject>& o : state_->world.objects) n += as_npc(o.get()) ? 1 : 0;
    return n;
}

std::size_t NpcBattle::alive_count() const {
    std::size_t n = 0;
    for (const std::unique_ptr<GameObject>& o : state_->world.objects) {
        const NpcShip* s = as_npc(o.get());
        n += s && s->alive ? 1 : 0;
    }
    return n;
}

std::string NpcBattle::digest() const { return world_digest_hex(state_->world, *state_->pool); }

const NpcBattleCounts& NpcBattle::counts() const { return state_->counts; }

}  // namespace voidhaul::sim::testing
