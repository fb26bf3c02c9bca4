#include "sim/world/flight_world.h"

#include <gtest/gtest.h>

#include <memory>

#include "sim/world/factions.h"
#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"

namespace voidhaul::sim {
namespace {

TEST(HandleRegistry, AssignListsOnceAndIdZeroUnlists) {
    HandleRegistry registry;
    RegisteredHandle h;
    registry.assign(h, 7);
    EXPECT_EQ(h.id, 7u);
    EXPECT_EQ(h.registry, &registry);
    registry.assign(h, 9);
    EXPECT_EQ(registry.handles().size(), 1u);
    EXPECT_EQ(h.id, 9u);
    registry.assign(h, 0);
    EXPECT_EQ(h.id, 0u);
    EXPECT_EQ(h.registry, nullptr);
    EXPECT_TRUE(registry.handles().empty());
}

TEST(HandleRegistry, TheTwoHundredAndFirstHandleIsNotListed) {
    HandleRegistry registry;
    std::vector<std::unique_ptr<RegisteredHandle>> handles;
    for (int i = 0; i < 200; ++i) {
        handles.push_back(std::make_unique<RegisteredHandle>());
        registry.assign(*handles.back(), static_cast<std::uint32_t>(i + 1));
    }
    RegisteredHandle extra;
    registry.assign(extra, 555);
    EXPECT_EQ(registry.handles().size(), 200u);
    EXPECT_EQ(extra.id, 555u);
    EXPECT_EQ(extra.registry, nullptr);
    EXPECT_EQ(registry.overflow(), 1u);
}

TEST(HandleRegistry, DetachKeepsTheIdRemoveSelfClearsIt) {
    HandleRegistry registry;
    RegisteredHandle a;
    RegisteredHandle b;
    registry.assign(a, 3);
    registry.assign(b, 4);
    a.detach();
    EXPECT_EQ(a.id, 3u);
    EXPECT_EQ(a.registry, nullptr);
    ASSERT_EQ(registry.handles().size(), 1u);
    EXPECT_EQ(registry.handles()[0], &b);
    registry.remove_self(b);
    EXPECT_EQ(b.id, 0u);
    EXPECT_TRUE(registry.handles().empty());
}

TEST(HandleRegistry, ACopyIsNotListedAndTheOriginalLeavesOnDestruction) {
    HandleRegistry registry;
    auto h = std::make_unique<RegisteredHandle>();
    registry.assign(*h, 5);
    const RegisteredHandle copy = *h;
    EXPECT_EQ(copy.id, 5u);
    EXPECT_EQ(copy.registry, nullptr);
    h.reset();
    EXPECT_TRUE(registry.handles().empty());
}

TEST(World, IdentitiesStartAtOneAndRemovalClearsHandles) {
    World world;
    auto& a = world.add(std::make_unique<NpcShip>());
    auto& b = world.add(std::make_unique<NavigableBody>());
    EXPECT_EQ(a.id, 1u);
    EXPECT_EQ(b.id, 2u);
    EXPECT_EQ(world.find(2), &b);
    EXPECT_EQ(world.find_npc(2), nullptr);
    EXPECT_EQ(world.find_npc(1), &a);

    RegisteredHandle outside;
    RegisteredHandle other;
    world.registry.assign(outside, 1);
    world.registry.assign(a.ai.target, 1);
    world.registry.assign(other, 2);
    EXPECT_TRUE(world.remove(1));
    EXPECT_EQ(outside.id, 0u);
    EXPECT_EQ(outside.registry, nullptr);
    EXPECT_EQ(other.id, 2u);
    EXPECT_EQ(world.find(1), nullptr);
    EXPECT_FALSE(world.remove(1));
    world.registry.remove_self(other);
}

TEST(World, DestroyingTheWorldClearsTheRegistryOfHandlesOutsideIt) {
    RegisteredHandle outside;
    {
        World world;
        world.add(std::make_unique<NpcShip>());
        world.registry.assign(outside, 1);
        // A ship's own target handle is listed too; the ship goes first and unlists it.
        auto& ship = static_cast<NpcShip&>(*world.objects[0]);
        world.registry.assign(ship.ai.target, 1);
    }
    EXPECT_EQ(outside.id, 1u);
    EXPECT_EQ(outside.registry, nullptr);
}

TEST(Factions, AttitudeToTier) {
    const struct {
        int attitude;
        int tier;
    } kCases[] = {{-77, 0}, {-76, 1}, {-26, 1}, {-25, 2}, {25, 2}, {26, 3}, {76, 3}, {77, 4}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.attitude);
        EXPECT_EQ(tier_for_attitude(c.attitude), c.tier);
    }
    NpcPlayerRelation r;
    force_tier(r, 0);
    EXPECT_EQ(r.attitude, -102);
    force_tier(r, 4);
    EXPECT_EQ(r.attitude, 103);
}

TEST(Factions, NpcToNpcTiers) {
    const struct {
        const char* name;
        Faction a;
        Faction b;
        int tier;
    } kCases[] = {
        {"merchant judges vorrakin: entry 7 is hostile", kFactionMerchant, kFactionVorrakin, 0},
        {"merchant judges coalition: entry 8", kFactionMerchant, kFactionCoalition, 2},
        {"two pirates", kFactionPirate, kFactionPirate, 4},
        {"faction 0 judges anyone neutral", kFactionUnknown, kFactionPirate, 2},
        {"faction above 9", 12, kFactionMerchant, 2},
        {"pirate judges coalition: 7", kFactionPirate, kFactionCoalition, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        NpcShip a;
        NpcShip b;
        a.faction = c.a;
        b.faction = c.b;
        EXPECT_EQ(npc_disposition_tier(local_player_relations(), a, b), c.tier);
    }
    EXPECT_STREQ(faction_name(12), "?");
    EXPECT_STREQ(faction_name(kFactionQuennariScout), "QuennariScout");
}

TEST(Factions, OwnedShipsJudgeThroughTheirOwners) {
    NpcShip wing;
    wing.player_owned = 1;
    wing.owner_player = 3;
    NpcShip mate = wing;
    NpcShip stranger = wing;
    stranger.owner_player = 4;
    NpcShip pirate;
    pirate.faction = kFactionPirate;
    pirate.relation.tier = 1;
    const auto& r = local_player_relations();
    EXPECT_EQ(npc_disposition_tier(r, wing, mate), 4);
    EXPECT_EQ(npc_disposition_tier(r, wing, stranger), 2);
    EXPECT_EQ(npc_disposition_tier(r, wing, pirate), 1);
    EXPECT_EQ(npc_disposition_tier(r, pirate, wing), 1);
}

TEST(NpcShip, NewShipDefaults) {
    const NpcShip s;
    EXPECT_EQ(s.kind, ObjectKind::kNpcShip);
    EXPECT_EQ(s.alive, 1);
    EXPECT_EQ(s.orientation, Matrix3x3{});
    EXPECT_EQ(s.scene_owner, 0xFFFFFFFFu);
    EXPECT_EQ(s.squad_record, -1);
    EXPECT_EQ(s.relation.tier, 2);
    EXPECT_EQ(s.armour_memo, -1.0f);
    EXPECT_EQ(s.ai.opcode, 4);
    EXPECT_EQ(s.ai.reselect, 1);
    EXPECT_EQ(s.ai.last_round_slot, -1);
    EXPECT_EQ(s.close_margin, 600.0f);
    EXPECT_EQ(s.pursuer_range, 1500.0f);
    EXPECT_EQ(s.turn_budget, 45.0f);
    EXPECT_EQ(s.scatter_angle, 60.0f);
    EXPECT_EQ(s.reaction_time, 1.0f);
    EXPECT_EQ(s.formation_slot_index, -1);
    EXPECT_EQ(s.comm.next_line, -1);
    EXPECT_EQ(s.comm.unit.voice, 255);
    EXPECT_EQ(s.comm.script_reply_list, 65535);
    for (const ChargeState& c : s.ai.gun_charges) EXPECT_EQ(c.release_level, -1.0f);
}

}  // namespace
}  // namespace voidhaul::sim
