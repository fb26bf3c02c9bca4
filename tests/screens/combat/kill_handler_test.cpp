#include "screens/combat/kill_handler.h"

#include "audio/combat_music.h"
#include "sim/npc/ship.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

EncounterShipAssets hulls() {
    EncounterShipAssets assets;
    game::NpcHullStats stock;
    stock.ship_class = "Talon";
    stock.standing_deltas = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    stock.has_standing_deltas = true;
    assets.hull_set.hulls.push_back(stock);
    game::NpcHullStats plain;
    plain.ship_class = "Drayman";
    assets.hull_set.hulls.push_back(plain);
    return assets;
}

sim::NpcShip victim(std::uint8_t faction, std::int32_t hull = 0) {
    sim::NpcShip ship;
    ship.id = 33;
    ship.faction = faction;
    ship.hull_index = hull;
    ship.relation.marked = 1;
    ship.pilot_template = "PIRATE1";
    ship.encounter_text_a = "a";
    ship.encounter_value = 7;
    return ship;
}

TEST(KillTally, CreditsStandingKillsAndARecord) {
    audio::combat_music::event_flags() = {};
    const EncounterShipAssets assets = hulls();
    sim::PlayerFactionState factions;
    factions.kills()[3] = 2;
    std::vector<sim::CreditedKill> credited;
    apply_kill_tally(assets, victim(6), factions, &credited);
    EXPECT_EQ(factions.kills()[0], 1);  // faction code 6 counts as merchants
    EXPECT_THAT(factions.standing(), ::testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_EQ(audio::combat_music::event_flags()[0], 1);
    ASSERT_EQ(credited.size(), 1u);
    EXPECT_EQ(credited[0].victim_id, 33u);
    EXPECT_EQ(credited[0].faction_index, 0);
    EXPECT_EQ(credited[0].kills_before, 2);
    EXPECT_EQ(credited[0].craft, "TALON");
    EXPECT_EQ(credited[0].hull_key, "");
    EXPECT_EQ(credited[0].pilot_template, "PIRATE1");
    EXPECT_EQ(credited[0].encounter_value, 7u);
}

TEST(KillTally, FactionCodesToTallyIndexes) {
    const int kExpected[] = {-1, 2, 3, 4, 5, 8, 0, 1, 6, 7, -1};
    for (int code = 0; code <= 10; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(sim::tally_index_of_faction(static_cast<std::uint8_t>(code)), kExpected[code]);
    }
}

TEST(KillTally, AShipTheFirePlayerNeverHitOrAnOwnedShipChangesNothing) {
    audio::combat_music::event_flags() = {};
    const EncounterShipAssets assets = hulls();
    sim::PlayerFactionState factions;
    std::vector<sim::CreditedKill> credited;
    sim::NpcShip unmarked = victim(4);
    unmarked.relation.marked = 0;
    apply_kill_tally(assets, unmarked, factions, &credited);
    sim::NpcShip owned = victim(4);
    owned.player_owned = 1;
    apply_kill_tally(assets, owned, factions, &credited);
    EXPECT_EQ(factions, sim::PlayerFactionState{});
    EXPECT_TRUE(credited.empty());
    EXPECT_EQ(audio::combat_music::event_flags()[0], 0);
}

TEST(KillTally, TheShipsOwnDeltasWinOverTheHulls) {
    const EncounterShipAssets assets = hulls();
    sim::PlayerFactionState factions;
    sim::NpcShip ship = victim(1);
    ship.kill_reputation = {-5, 0, 0, 0, 0, 0, 0, 0, 0};
    ship.kill_reputation_override = 1;
    apply_kill_tally(assets, ship, factions, nullptr);
    EXPECT_THAT(factions.standing(), ::testing::ElementsAre(-5, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(factions.kills()[2], 1);
    // Without any deltas only the counter moves; a hull outside the list credits nothing.
    apply_kill_tally(assets, victim(1, 1), factions, nullptr);
    EXPECT_EQ(factions.standing()[0], -5);
    EXPECT_EQ(factions.kills()[2], 2);
    apply_kill_tally(assets, victim(1, 9), factions, nullptr);
    EXPECT_EQ(factions.kills()[2], 2);
}

TEST(KillTally, StandingSaturatesInsteadOfFlippingSign) {
    EncounterShipAssets assets = hulls();
    assets.hull_set.hulls[0].standing_deltas = {1, -1, 127, -128, 0, 0, 0, 0, 0};
    sim::PlayerFactionState factions;
    for (const auto& [i, v] : {std::pair{0, 32767}, {1, -32768}, {2, 32700}, {3, -32700}}) factions.standing()[i] = static_cast<std::int16_t>(v);
    factions.kills()[5] = 32767;
    apply_kill_tally(assets, victim(4), factions, nullptr);
    EXPECT_EQ(factions.standing()[0], 32767);  // the stock game wrapped to -32768
    EXPECT_EQ(factions.standing()[1], -32768);
    EXPECT_EQ(factions.standing()[2], 32767);
    EXPECT_EQ(factions.standing()[3], -32768);
    EXPECT_EQ(factions.kills()[5], 32767);
}

TEST(KillTally, ModHullsAreCreditedUnderTheirBaseCraft) {
    EncounterShipAssets assets;
    ship_mods::ShipVariant variant;
    variant.base_craft = "Stiletto";
    game::NpcHullStats mod;
    mod.ship_class = "mymod/raider";
    mod.variant = &variant;
    assets.hull_set.hulls.push_back(mod);
    sim::PlayerFactionState factions;
    std::vector<sim::CreditedKill> credited;
    apply_kill_tally(assets, victim(4), factions, &credited);
    ASSERT_EQ(credited.size(), 1u);
    EXPECT_EQ(credited[0].craft, "STILETTO");
    EXPECT_EQ(credited[0].hull_key, "mymod/raider");
}

struct HandlerScene {
    EncounterShipAssets assets = hulls();
    sim::PlayerFactionState factions;
    sim::OwnedShipCombatEvents events;
    sim::World world;
    ObjectList spawned;
    CargoCanisterAssets canisters;
    EjectedPilotAssets pilots;
    sim::Rng rng{3};
    DebrisEffectState debris;

    HandlerScene() {
        canisters.class_of_type.fill(-1);
        canisters.class_of_type[0] = 0;
        canisters.classes[0].appearance_index = 1;
    }
    sim::KillHandler handler() {
        return make_kill_handler({assets, factions, &events, world, spawned, canisters, pilots, rng, 5, &debris});
    }
};

TEST(KillHandler, AnOwnedShipsLossIsRecordedButChangesNoStanding) {
    HandlerScene scene;
    sim::NpcShip& ship = scene.world.add(std::make_unique<sim::NpcShip>(victim(4)));
    ship.player_owned = 1;
    ship.fitted.present = true;
    ship.owned_ship_key = 77;
    ship.group_id = 2;
    ship.cargo = {{0, 10, 0}};
    scene.handler()(ship);
    EXPECT_EQ(scene.factions, sim::PlayerFactionState{});
    EXPECT_TRUE(scene.events.credited_kills.empty());
    EXPECT_EQ(scene.events.losses, (std::vector<sim::OwnedShipLoss>{{77, ship.id, 2}}));
    EXPECT_EQ(scene.spawned.size(), 1u);
}

TEST(KillHandler, AKillProvokesTheFactionAndSpillsTheCargo) {
    HandlerScene scene;
    sim::NpcShip& ship = scene.world.add(std::make_unique<sim::NpcShip>(victim(4)));
    ship.cargo = {{0, 10, 0}, {41, 2, 1}};
    ship.last_hit_player = 1;
    sim::NpcShip& mate = scene.world.add(std::make_unique<sim::NpcShip>());
    mate.faction = 4;
    mate.relation.tier = 3;
    mate.spawn_name = "RAIDERS1";
    sim::NpcShip& twin = scene.world.add(std::make_unique<sim::NpcShip>());
    twin.faction = 1;
    twin.relation.tier = 4;
    twin.spawn_name = "RAIDERS1x";
    sim::NpcShip& stranger = scene.world.add(std::make_unique<sim::NpcShip>());
    stranger.faction = 1;
    stranger.relation.tier = 4;
    scene.handler()(ship);
    EXPECT_EQ(scene.events.credited_kills.size(), 1u);
    EXPECT_EQ(mate.relation.tier, 0);
    EXPECT_EQ(mate.relation.attitude, -102);
    EXPECT_EQ(twin.relation.tier, 0);  // shares the first 8 characters of the spawn name
    EXPECT_EQ(stranger.relation.tier, 4);
    EXPECT_EQ(scene.spawned.size(), 1u);
    EXPECT_EQ(scene.debris.pieces.size(), 4u);
}

}  // namespace
}  // namespace voidhaul::screens
