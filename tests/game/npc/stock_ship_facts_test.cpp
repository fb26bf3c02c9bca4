#include "game/npc/stock_ship_facts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "game/npc_hull_test_support.h"
#include "sim/sim_test_support.h"

namespace voidhaul::game {
namespace {

using testing::HullArchive;

TEST(StockShipFacts, CacheComputesEachEntryOnceWhateverTheThreads) {
    std::atomic<int> computed{0};
    const ship_mods::StockShipFactsLookup lookup =
        shared_facts_lookup([&computed](const std::string& key, const std::string&) -> std::optional<ship_mods::StockShipFacts> {
            ++computed;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // widens the race
            if (key == "GONE") return std::nullopt;
            ship_mods::StockShipFacts f;
            f.display_name = key;
            return f;
        });
    const ship_mods::StockShipFactsLookup copy = lookup;  // shares the cache
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            const auto& use = t % 2 ? copy : lookup;
            for (int i = 0; i < 20; ++i) {
                const std::string key = i % 3 == 0 ? "GONE" : "TYPE" + std::to_string(i % 4);
                const auto facts = use(key, "TALPIR");
                if (key == "GONE" ? facts.has_value() : (!facts || facts->display_name != key)) ++wrong;
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(computed.load(), 5);  // GONE and TYPE0 to TYPE3, each once
}

TEST(StockShipFacts, FactsOfATypeFile) {
    HullArchive a;
    fixtures::ShipTypeFixture type;
    type.generator_byte = 90;
    type.armour_max = {5, 6, 7, 8};
    type.guns = {{1, 1}};
    type.speed = 512;
    a.shield_tiers.resize(1);
    a.shield_tiers[0].ramp_steps = 1;
    a.shield_tiers[0].capacity = {1, 2, 3, 4};
    a.appearance("DEMON", 37, 55).type("DEMTYPE", type);
    const NpcArchive archive = a.build();
    const auto facts = stock_ship_facts(archive, a.tables(), "DEMTYPE", "DEMON");
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->display_name, "Demon");
    EXPECT_EQ(facts->armour, (std::array<std::uint16_t, 4>{5, 6, 7, 8}));
    EXPECT_TRUE(facts->shield_tier_found);
    EXPECT_EQ(facts->shield_facings, (std::array<std::uint16_t, 4>{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(facts->max_speed, 400.0f);  // improvers are not applied
    EXPECT_EQ(facts->improvers.speed_enhancer, std::optional<std::uint16_t>(512));
    EXPECT_EQ(facts->radius, 55);
    EXPECT_NEAR(facts->yaw_dps, 1.3450052f * 57.29578f, 1e-3f);
    EXPECT_FALSE(stock_ship_facts(archive, a.tables(), "NONE", "DEMON"));
    const auto lookup = shared_stock_facts_lookup(archive, a.tables());
    EXPECT_FALSE(lookup("NONE", "DEMON"));
    EXPECT_FALSE(lookup("NONE", "DEMON"));
    EXPECT_EQ(lookup("DEMTYPE", "DEMON")->gun_mounts.size(), 1u);
}

TEST(StockShipFacts, ShieldLevelsPickTheirTier) {
    struct Case {
        int level;
        std::optional<std::uint8_t> byte;
    };
    for (const Case& c : {Case{1, 90}, Case{5, 94}, Case{6, 101}, Case{7, 102}, Case{8, std::nullopt}, Case{0, std::nullopt}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(shield_byte_for_level(c.level), c.byte);
    }
}

TEST(StockShipFacts, PlayerHullDefence) {
    HullArchive a;
    a.shield_tiers.resize(12);
    a.shield_tiers[11].ramp_steps = 3;
    a.shield_tiers[11].capacity = {100, 100, 200, 50};
    a.shield_tiers[11].damage = 40;
    a.shield_tiers[11].damage_table = {2, 3};
    std::vector<HullProfile> stock = detail::stock_hull_profiles();
    ASSERT_FALSE(stock.empty());
    a.appearance(stock[0].appearance, 37, 33);
    const NpcArchive archive = a.build();
    const PlayerHullDefence none = build_player_hull_defence(archive, a.tables(), nullptr, 6, 0, {}, 0.0f, {});
    EXPECT_FLOAT_EQ(none.defence.shield_damage_factor, 256.0f);
    EXPECT_EQ(none.radius, 0.0f);
    const PlayerHullDefence d =
        build_player_hull_defence(archive, a.tables(), &stock[0], 6, 0, std::array<float, 4>{-5, 10, 1e6f, 3}, 150.0f, {});
    EXPECT_FLOAT_EQ(d.radius, 33.0f);
    EXPECT_EQ(d.defence.has_shield, 1);
    EXPECT_EQ(d.defence.shield_levels, 2);
    EXPECT_EQ(d.defence.shield_hit_points, 40);
    EXPECT_FLOAT_EQ(d.defence.shield_damage_percent, 100.0f);
    EXPECT_EQ(d.defence.shield[2], 0.0f);
    const float a0 = static_cast<float>(savegame::armor_facing_value(savegame::ArmorType::plasteel));
    EXPECT_EQ(d.defence.armour_capacity[0], a0);
    EXPECT_EQ(d.defence.armour[0], 0.0f);
    EXPECT_EQ(d.defence.armour[2], a0);
    const PlayerHullDefence level8 = build_player_hull_defence(archive, a.tables(), &stock[0], 8, 0, {}, 0.0f, {});
    EXPECT_EQ(level8.defence.has_shield, 0);
}

}  // namespace
}  // namespace voidhaul::game
