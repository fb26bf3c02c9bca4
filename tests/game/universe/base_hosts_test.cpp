#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/universe/base_hosts.h"
#include "game/universe/mod_base_fixtures.h"
#include "game/universe/stock_base_hosts.h"

namespace voidhaul::game {
namespace {

using test::base_nav;
using test::base_record;

SyntheticNavPoint hosted_nav(std::string name, float x, std::string variant, std::string hull,
                             std::array<std::int32_t, 3> offset = {}) {
    SyntheticNavPoint p = base_nav(std::move(name), 5, x);
    p.ship = NavPointHost{std::move(variant), std::move(hull), "PIR_SF", offset, std::nullopt};
    return p;
}

universe::ModNavDestructible block(std::uint8_t cause, std::string ruin = "") {
    universe::ModNavDestructible d;
    d.cause = cause;
    d.ruin = std::move(ruin);
    d.respawn_landings = 10;
    d.reputation = {1, 2, 3, 4, 5, -25, 7, 8, 9};
    d.radius = 3000;
    return d;
}

TEST(HostedBases, RecordsOfHostedNavPointsOfEngineBuiltSystems) {
    test::ModBaseWorld w;
    SyntheticNavPoint yard = hosted_nav("Yard", 1000, "mod/carrier", "Galleon", {100, 0, 50});
    yard.destructible = block(1, "RUINYARD");
    ASSERT_TRUE(w.add(yard));
    ASSERT_TRUE(w.add(base_nav("Plain", 9, 50000)));
    ASSERT_TRUE(w.add(hosted_nav("Ark", 90000, "mod/CARRIER", "galleon")));
    w.built().bases = {base_record(8, 50000), base_record(8, 1100, 50, 0), base_record(8, 90000)};
    w.built().bases[0].code = 32;

    std::vector<HostedBase> bases = hosted_bases(w.registry, 1, w.built());
    ASSERT_EQ(bases.size(), 2u);  // the plain base's record yields none
    const HostedBase& b = bases[0];
    EXPECT_EQ(b.record_index, 1u);
    EXPECT_EQ(b.key, "Rim/Built#Yard");
    EXPECT_EQ(b.name, "Yard");
    EXPECT_EQ(b.stock_code, -1);
    EXPECT_EQ(b.variant, "mod/carrier");
    EXPECT_EQ(b.hull, "Galleon");
    EXPECT_EQ(b.pilot, "PIR_SF");
    EXPECT_EQ(b.record_position, (sim::Vector3{1100, 50, 0}));
    EXPECT_EQ(b.station, (sim::Vector3{1000, 0, 0}));
    EXPECT_EQ(b.ship_id, 0u);
    EXPECT_FALSE(b.open || b.hostile_reported || b.host_dead || b.destroyed);
    EXPECT_EQ(hosted_base_list_key(b), "modbase:Rim/Built#Yard");

    // Every base is closed until the first frame update.
    EXPECT_EQ(closed_hosted_base_keys(bases), (std::vector<std::string>{"Rim/Built#Yard", "Rim/Built#Ark"}));
    // Variants differ: two hulls.
    EXPECT_EQ(hosted_base_hulls(bases).size(), 2u);
    bases[1].variant = "mod/carrier";
    EXPECT_EQ(hosted_base_hulls(bases), (std::vector<MissionHull>{{"Galleon", "mod/carrier"}}));

    const std::vector<HostedBaseRuin> ruins = hosted_base_ruins(bases);
    ASSERT_EQ(ruins.size(), 1u);
    EXPECT_EQ(ruins[0].picture, "RUINYARD");
    EXPECT_EQ(ruins[0].position, b.station);

    std::vector<bool> open;
    apply_destroyed_bases(bases, {{"modbase:Rim/Built#Yard", 3u}, {"modbase:Rim/Built#Ark", std::nullopt}}, open);
    EXPECT_TRUE(bases[0].destroyed);
    EXPECT_FALSE(bases[1].destroyed);  // no destructible block: the list is ignored
    EXPECT_EQ(open, (std::vector<bool>{true, false}));

    sim::NavigableBody body;
    body.base_id = 2;
    EXPECT_TRUE(is_hosted_body(bases, body));
    body.base_id = 0;
    EXPECT_FALSE(is_hosted_body(bases, body));

    EXPECT_TRUE(hosted_bases(w.registry, 0, w.records[0]).empty());
    ModBase yard_base = *resolve_mod_base(w.registry, "Rim/Built#Yard");
    EXPECT_FALSE(hosted_base_available(yard_base, false));
    EXPECT_TRUE(hosted_base_available(yard_base, true));
    yard_base.nav_point.ship.reset();
    EXPECT_TRUE(hosted_base_available(yard_base, false));
}

TEST(HostedBases, OnlyAStationHostsAndADestructibleOneCarriesItsReputation) {
    HostedBase base;
    base.hull = "Galleon";
    base.variant = "mod/carrier";
    base.pilot = "PIR_SF";
    base.station = {1, 2, 3};
    const MissionShipSpawn spawn = host_ship_spawn(base);
    EXPECT_EQ(spawn.hull_class, "Galleon");
    EXPECT_EQ(spawn.hull_variant, "mod/carrier");
    EXPECT_EQ(spawn.pilot_template, "PIR_SF");
    EXPECT_EQ(spawn.position, base.station);
    EXPECT_EQ(spawn.heading, 180.0f);

    auto ship = std::make_unique<sim::NpcShip>();
    ship->velocity = {0, 0, 250};
    EXPECT_EQ(adopt_host_ship(std::move(ship), base), nullptr);  // not a station
    EXPECT_EQ(adopt_host_ship(nullptr, base), nullptr);

    ship = std::make_unique<sim::NpcShip>();
    ship->station = 1;
    ship->velocity = {0, 0, 250};
    std::unique_ptr<sim::NpcShip> host = adopt_host_ship(std::move(ship), base);
    ASSERT_TRUE(host);
    EXPECT_EQ(host->velocity, sim::Vector3{});
    EXPECT_EQ(host->base_host, 0);
    EXPECT_EQ(host->kill_reputation_override, 0);

    base.destructible = block(0);
    ship = std::make_unique<sim::NpcShip>();
    ship->station = 1;
    host = adopt_host_ship(std::move(ship), base);
    ASSERT_TRUE(host);
    EXPECT_EQ(host->base_host, 1);
    EXPECT_EQ(host->kill_reputation_override, 1);
    EXPECT_EQ(host->kill_reputation[5], -25);
}

TEST(StockBaseHosts, RowsHostsAndTheStockSystemsBases) {
    universe::BasesMod mod;
    universe::ModBaseHost row;
    row.code = 8;
    row.name = "Den";
    row.ship = "mod/fort";
    row.hull = "Fort";
    row.pilot = "PIR_SF";
    row.dock_offset = {100, 0, 50};
    row.destructible = block(1);
    row.file = "bases.json";
    row.path = "bases[0]";
    mod.rows.push_back(row);
    row.code = 9;
    row.destructible = block(7);
    mod.rows.push_back(row);
    row.code = 10;
    row.destructible.reset();
    mod.rows.push_back(row);

    const std::vector<StockBaseHost> hosts = stock_base_hosts(mod);
    ASSERT_EQ(hosts.size(), 3u);
    EXPECT_EQ(hosts[0].source, "bases.json bases[0]");
    EXPECT_EQ(hosts[0].destructible->cause, 1);
    EXPECT_EQ(hosts[0].destructible->radius, 0);
    EXPECT_EQ(hosts[1].destructible->cause, 0);
    EXPECT_EQ(stock_base_host(hosts, 9), &hosts[1]);
    EXPECT_EQ(stock_base_host(hosts, 11), nullptr);

    const std::vector<DestroyedBase> list = {{"base:#8", 10u}, {"base:#10", std::nullopt}, {"base:#11", std::nullopt}};
    EXPECT_TRUE(stock_base_destroyed_now(hosts, list, 8));
    EXPECT_FALSE(stock_base_destroyed_now(hosts, list, 9));   // not listed
    EXPECT_FALSE(stock_base_destroyed_now(hosts, list, 10));  // its host is not destructible
    EXPECT_FALSE(stock_base_destroyed_now(hosts, list, 11));  // no host
    EXPECT_FALSE(stock_base_destroyed_now(hosts, {}, 8));

    sectors::System system;
    system.bases = {base_record(3, 0), base_record(8, 1000, 2000, 3000)};
    const std::vector<HostedBase> bases = real_system_hosted_bases(system, hosts);
    ASSERT_EQ(bases.size(), 1u);
    EXPECT_EQ(bases[0].record_index, 1u);
    EXPECT_EQ(bases[0].key, "base:#8");
    EXPECT_EQ(bases[0].stock_code, 8);
    EXPECT_EQ(bases[0].name, "Den");
    EXPECT_EQ(bases[0].record_position, (sim::Vector3{1000, 2000, 3000}));
    EXPECT_EQ(bases[0].station, (sim::Vector3{1100, 1950, 3000}));
    EXPECT_EQ(hosted_base_list_key(bases[0]), "base:#8");

    system.bases = {base_record(3, 0)};
    EXPECT_TRUE(real_system_hosted_bases(system, hosts).empty());
    system.bases = {base_record(8, 0)};
    EXPECT_TRUE(real_system_hosted_bases(system, {}).empty());
}

}  // namespace
}  // namespace voidhaul::game
