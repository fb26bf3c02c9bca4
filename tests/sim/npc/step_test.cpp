#include "sim/npc/step.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "sim/npc/ship.h"
#include "sim/npc/upkeep.h"
#include "sim/vector_math.h"
#include "sim/world/flight_world.h"
#include "sim/sim_test_support.h"

namespace voidhaul::sim {
namespace {

using testing::DosRandMode;
using testing::SimLogCapture;

struct StepFixture {
    World world;
    Rng rng{7};
    GameObject* player = nullptr;
    std::vector<NpcSimPlayer> players;

    StepFixture() {
        auto p = std::make_unique<GameObject>();
        p->position = {0.0f, 0.0f, -2000.0f};
        player = &world.add(std::move(p));
        players.push_back({player, 40.0f});
    }
    NpcShip& ship(const Vector3& at, Faction faction = kFactionPirate, const char* name = "PIRATE01") {
        auto s = testing::armoured_ship(at, 100.0f);
        s->faction = faction;
        s->spawn_name = name;
        s->home = at;
        s->ai.target_timer = 10.0f;
        return world.add(std::move(s));
    }
    NpcSimContext context() {
        NpcSimContext c;
        c.rng = &rng;
        c.players = players.data();
        c.player_count = players.size();
        c.relations = &local_player_relations();
        return c;
    }
    std::vector<NpcStepResult> step(float dt = kStockFrameSeconds) {
        std::vector<NpcStepResult> out;
        npc_simulation_step(world, context(), dt, [&](NpcShip&, const NpcStepResult& r) { out.push_back(r); });
        return out;
    }
};

TEST(NpcStep, PreconditionsDoNothingOrWarn) {
    DosRandMode mode(false);
    StepFixture f;
    NpcShip& s = f.ship({0, 0, 0});
    NpcSimContext c = f.context();
    c.rng = nullptr;
    int calls = 0;
    npc_simulation_step(f.world, c, 0.05f, [&](NpcShip&, const NpcStepResult&) { ++calls; });
    EXPECT_EQ(calls, 0);
    SimLogCapture log(0);
    c = f.context();
    c.relations = nullptr;
    npc_simulation_step(f.world, c, 0.05f, [&](NpcShip&, const NpcStepResult&) { ++calls; });
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "npc_simulation_step called with no relation store; nothing simulated");
    EXPECT_EQ(s.armour_memo, -1.0f);
}

TEST(NpcStep, ArmourDropFlipsTheSpawnGroupAndFirstStepNeverCounts) {
    DosRandMode mode(false);
    StepFixture f;
    NpcShip& a = f.ship({0, 0, 0}, kFactionPirate, "PIRATE01x");
    NpcShip& b = f.ship({0, 500, 0}, kFactionPirate, "PIRATE01y");
    NpcShip& other = f.ship({0, -500, 0}, kFactionPirate, "PIRATE02");
    for (NpcShip* s : {&a, &b, &other}) force_tier(s->relation, 3);
    a.relation.marked = 1;
    a.defence.armour[2] = 50.0f;  // before the first step: not a drop
    f.step();
    EXPECT_EQ(a.relation.tier, 3);
    SimLogCapture log(2);
    a.relation.marked = 1;
    a.defence.armour[2] = 40.0f;
    f.step();
    EXPECT_EQ(a.relation.tier, 0);
    EXPECT_EQ(a.relation.attitude, -102);
    EXPECT_EQ(b.relation.tier, 0);
    EXPECT_EQ(other.relation.tier, 3);
    bool seen = false;
    for (const auto& l : log.lines()) {
        if (l.category != "combat") continue;
        seen = true;
        EXPECT_EQ(l.text,
                  "provoked: PIRATE01x pilot dropped from disposition tier 3 to 0 toward player 1 (now hostile) -- the "
                  "player's fire reached its armour, and every live ship sharing that spawn name follows");
    }
    EXPECT_TRUE(seen);
}

TEST(NpcStep, SixHitsLowerOneTier) {
    DosRandMode mode(false);
    StepFixture f;
    NpcShip& a = f.ship({0, 0, 0});
    force_tier(a.relation, 4);
    a.relation.marked = 1;
    a.relation.player_hits = 5;
    f.step();
    EXPECT_EQ(a.relation.tier, 4);
    a.relation.marked = 1;
    a.relation.player_hits = 6;
    f.step();
    EXPECT_EQ(a.relation.tier, 3);
    EXPECT_EQ(a.relation.attitude, 51);
    EXPECT_EQ(a.relation.player_hits, 0);
}

TEST(NpcStep, TimeToContactMakesImminentAndTheThreatATarget) {
    DosRandMode mode(false);
    StepFixture f;
    f.player->position = {0, 0, -14000};
    NpcShip& a = f.ship({0, 0, 0}, kFactionMerchant, "MERCH");
    NpcShip& b = f.ship({0, 0, 250}, kFactionMerchant, "MERCH");
    a.radius = b.radius = 50.0f;  // gap 150
    a.velocity = {0, 0, 50};
    b.velocity = {0, 0, -50};
    a.reaction_time = 1.0f;
    a.ai.target_timer = 0.5f;
    SimLogCapture log(1);
    f.step(0.0001f);
    EXPECT_EQ(a.ai.imminent, 1);
    EXPECT_EQ(a.ai.threat, b.id);
    bool line = false;
    for (const auto& l : log.lines()) {
        if (l.category == "clearance" && l.text.rfind("ship=2 ", 0) == 0) {
            EXPECT_EQ(l.text, "ship=2 min_clearance_raw=384 limit_raw=512 imminent=1 threat=3 radius=50");
            line = true;
        }
    }
    EXPECT_TRUE(line);
    // The next step evaluates because the ship was imminent: the threat becomes its target.
    a.position = {0, 0, 0};
    b.position = {0, 0, 250};
    a.velocity = {0, 0, 50};
    b.velocity = {0, 0, -50};
    f.step(0.0001f);
    EXPECT_EQ(a.ai.target.id, b.id);
}

TEST(NpcStep, ContactBeyond3500IsNeverAThreat) {
    DosRandMode mode(false);
    StepFixture f;
    f.player->position = {0, 0, -14000};
    NpcShip& a = f.ship({0, 0, 0}, kFactionMerchant, "MERCH");
    NpcShip& b = f.ship({0, 0, 3501}, kFactionMerchant, "MERCH");
    a.velocity = {0, 0, 5000};
    b.velocity = {0, 0, -5000};
    f.step(0.0001f);
    EXPECT_EQ(a.ai.imminent, 0);
    EXPECT_EQ(a.ai.threat, 0u);
}

TEST(NpcStep, DormancyAndWakingAtHome) {
    DosRandMode mode(false);
    StepFixture f;
    NpcShip& far = f.ship({0, 0, 20000});
    NpcShip& near = f.ship({0, 0, 0});
    f.world.registry.assign(near.ai.target, far.id);
    far.tumble = {1, 0, 0};
    far.ai.target_timer = 0.25f;
    far.ai.opcode = 9;
    const auto results = f.step();
    EXPECT_EQ(results.size(), 1u);  // the dormant ship reports nothing
    EXPECT_EQ(far.alive, 0);
    EXPECT_EQ(near.ai.target.id, 0u);  // its handle was cleared with the ship
    far.position = {9, 9, 9};
    f.player->position = {0, 0, 6000};  // 14000 from the home
    f.step();
    EXPECT_EQ(far.alive, 1);
    EXPECT_EQ(far.ai.opcode != 9 || far.ai.reselect == 1, true);
    EXPECT_FLOAT_EQ(far.tumble.x, 0.0f);
    // A squad ship never goes dormant nor wakes here.
    NpcShip& squad = f.ship({0, 0, 40000});
    squad.squad_record = 0;
    f.step();
    EXPECT_EQ(squad.alive, 1);
}

TEST(NpcStep, EnergyTicksStopAtTwentyAndBrownOut) {
    DosRandMode mode(false);
    Rng rng(3);
    {
        NpcShip s;
        s.energy_capacity = 1000.0f;
        s.energy_recharge = 10.0f;
        const NpcEnergyReport r = npc_energy_step(s, 25.0f * kStockFrameSeconds, rng);
        EXPECT_EQ(r.ticks, 20);
        EXPECT_FLOAT_EQ(s.energy_tick_clock, kStockFrameSeconds);
    }
    {
        NpcShip s;
        s.energy = 10.0f;
        s.energy_capacity = 100.0f;
        s.defence.has_shield = 1;
        s.defence.shield.fill(50.0f);
        s.defence.shield_capacity.fill(50.0f);
        // One tick draws 20: 200 x power x 0.25 / 402.98102 x 0.0515 = 20.
        s.defence.shield_power = 20.0f / (200.0f * 0.25f / 402.98102f * kStockFrameSeconds);
        s.energy_tick_clock = 0.01f;
        const NpcEnergyReport r = npc_energy_step(s, 0.02f, rng);
        EXPECT_EQ(r.ticks, 1);
        EXPECT_NEAR(r.brownout, 0.5f, 1e-5f);
        EXPECT_EQ(s.energy, 0.0f);
        for (float v : s.defence.shield) EXPECT_NEAR(v, 25.0f, 1e-4f);
    }
}

TEST(NpcStep, ShieldRegenerationChargesTheLowestFacing) {
    struct Case {
        std::array<float, 4> shield;
        int charged;
    };
    for (const Case& c : {Case{{10, 10, 10, 10}, 0}, Case{{20, 10, 10, 5}, 3}, Case{{20, 15, 10, 10}, 2}}) {
        SCOPED_TRACE(c.charged);
        Rng rng(1);
        NpcShip s;
        s.energy = 100.0f;
        s.energy_capacity = 100.0f;
        s.defence.has_shield = 1;
        s.defence.shield = c.shield;
        s.defence.shield_capacity.fill(100.0f);
        s.defence.shield_regen = 10.0f;
        s.shield_regenerator = 1.0f;
        s.energy_tick_clock = 0.01f;
        npc_energy_step(s, 0.02f, rng);
        for (int i = 0; i < 4; ++i) {
            const float want = c.shield[i] + (i == c.charged ? 10.0f * kStockFrameSeconds * 4.0f : 0.0f);
            EXPECT_NEAR(s.defence.shield[i], want, 1e-4f) << i;
        }
    }
}

TEST(NpcStep, StationShipNeverMoves) {
    DosRandMode mode(false);
    StepFixture f;
    NpcShip& s = f.ship({0, 0, 0}, kFactionPirate);
    s.station = 1;
    s.velocity = {10, 0, 0};
    s.flight.max_speed = 300.0f;
    s.flight.accel = 100.0f;
    force_tier(s.relation, 0);
    for (int i = 0; i < 5; ++i) {
        f.step();
        EXPECT_EQ(s.velocity, Vector3{});
        EXPECT_EQ(s.ai.yaw_cmd, 0.0f);
        EXPECT_EQ(s.ai.pitch_cmd, 0.0f);
        EXPECT_EQ(s.ai.roll_cmd, 0.0f);
    }
}

TEST(NpcStep, TierZeroPlayerFirstEvenFarAway) {
    DosRandMode mode(false);
    World world;
    Rng rng(2);
    auto p1 = std::make_unique<GameObject>();
    p1->position = {0, 0, 9000};
    GameObject& far = world.add(std::move(p1));
    auto p2 = std::make_unique<GameObject>();
    p2->position = {0, 0, 300};
    GameObject& close = world.add(std::move(p2));
    auto ship = testing::armoured_ship({0, 0, 0}, 100.0f);
    ship->faction = kFactionPirate;
    NpcShip& s = world.add(std::move(ship));
    auto enemy = testing::armoured_ship({0, 100, 0}, 100.0f);
    enemy->faction = kFactionCoalition;
    world.add(std::move(enemy));

    // Per-player tiers: the far player 0, the near one 1.
    struct Relations : NpcRelations {
        std::uint32_t far_id = 0;
        NpcPlayerRelation relation(const NpcShip&, std::uint32_t p) const override {
            NpcPlayerRelation r;
            r.tier = p == far_id ? 0 : 1;
            return r;
        }
        NpcPlayerRelation* relation_for_write(NpcShip&, std::uint32_t) override { return nullptr; }
        void marked_players(const NpcShip&, std::vector<std::uint32_t>&) const override {}
        bool any_player_marked(const NpcShip&) const override { return false; }
        void clear_marks(NpcShip&) override {}
    } relations;
    relations.far_id = far.id;
    const NpcSimPlayer players[2] = {{&far, 30.0f}, {&close, 30.0f}};
    NpcSimContext c;
    c.rng = &rng;
    c.players = players;
    c.player_count = 2;
    c.relations = &relations;
    npc_simulation_step(world, c, kStockFrameSeconds, {});
    EXPECT_EQ(s.ai.target.id, far.id);
}

TEST(NpcStep, ProvokeFactionOnKill) {
    SimLogCapture log(2);
    World world;
    auto add = [&](Faction f, const char* name) -> NpcShip& {
        auto s = testing::armoured_ship({}, 100.0f);
        s->faction = f;
        s->spawn_name = name;
        force_tier(s->relation, 3);
        return world.add(std::move(s));
    };
    NpcShip& dead = add(kFactionMilitia, "MIL1");
    NpcShip& a = add(kFactionMilitia, "MIL2");
    NpcShip& b = add(kFactionMilitia, "MIL3");
    NpcShip& c = add(kFactionMilitia, "MIL4");
    NpcShip& pirate = add(kFactionPirate, "MIL2");  // shares a's spawn group
    NpcShip& stranger = add(kFactionPirate, "PIR");
    force_tier(b.relation, 0);
    provoke_faction_on_kill(world, local_player_relations(), dead);  // not marked: nothing
    EXPECT_EQ(a.relation.tier, 3);
    EXPECT_TRUE(log.lines().empty());
    dead.relation.marked = 1;
    dead.last_hit_player = 7;
    provoke_faction_on_kill(world, local_player_relations(), dead);
    EXPECT_EQ(a.relation.tier, 0);
    EXPECT_EQ(c.relation.tier, 0);
    EXPECT_EQ(pirate.relation.tier, 0);
    EXPECT_EQ(stranger.relation.tier, 3);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text,
              "provoked: destroying a ship player 7 had shot turned 3 other live ships of the same faction hostile to "
              "that player");
    NpcShip& unknown = add(kFactionUnknown, "X");
    unknown.relation.marked = 1;
    provoke_faction_on_kill(world, local_player_relations(), unknown);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(NpcStep, GunMountCoolsAfterItsDelay) {
    GunMountState g;
    g.heat_block.capacity = 10.0f;
    g.heat_block.cool_per_s = 2.0f;
    g.heat_block.cool_delay_s = 0.5f;
    g.heat = 5.0f;
    g.since_shot = 0.3f;
    tick_gun_mount(g, 0.4f);  // 0.2 s of it after the delay
    EXPECT_NEAR(g.heat, 4.6f, 1e-5f);
    EXPECT_FLOAT_EQ(g.since_shot, 0.5f);
    g.locked = true;
    g.lock_left = 0.1f;
    tick_gun_mount(g, 0.1f);
    EXPECT_FALSE(g.locked);
    EXPECT_EQ(g.heat, 0.0f);
}

TEST(NpcStep, VelocityMeetsTheCommandAtTheAccelerationLimit) {
    NpcShip s;
    s.flight.accel = 100.0f;
    s.ai.commanded_speed = 400.0f;
    npc_apply_velocity(s, 300.0f, 0.5f);
    EXPECT_NEAR(s.velocity.z, 50.0f, 1e-4f);
    EXPECT_NEAR(s.position.z, -12.5f, 1e-4f);
}

TEST(NpcStep, MobilityFollowsDriveDamage) {
    NpcShip s;
    s.damage_model = 1;
    s.undamaged_flight = {400.0f, 100.0f, 800.0f, 50.0f, 200.0f};
    s.equipment.mobility.damage[6] = 50;
    s.equipment.mobility.damage[7] = 101;
    s.equipment.mobility.damage[8] = 101;
    EXPECT_FLOAT_EQ(npc_mobility_and_speed_limit(s, 250.0f), 200.0f);
    EXPECT_FLOAT_EQ(s.flight.accel, 0.001f);
    EXPECT_FLOAT_EQ(s.flight.afterburner_speed, 0.0f);
    s.undamaged_flight.max_speed = 0.0f;
    EXPECT_FLOAT_EQ(npc_mobility_and_speed_limit(s, 250.0f), 250.0f);
}

}  // namespace
}  // namespace voidhaul::sim
