#include "game/session/player_session.h"

#include <gtest/gtest.h>

#include <utility>

namespace voidhaul::game {
namespace {

TEST(PlayerSession, Defaults) {
    const PlayerSession s;
    EXPECT_EQ(s.next_ship_id, 1);
    EXPECT_EQ(s.next_pilot_id, 1);
    EXPECT_EQ(s.next_notification_id, 1);
    EXPECT_EQ(s.template_ship_id, 0);
    EXPECT_EQ(s.faction_standing, (std::array<std::int16_t, 9>{0, 0, 0, -50, 0, -50, -128, 127, -128}));
    for (std::int16_t k : s.faction_kills) EXPECT_EQ(k, 0);
    EXPECT_FALSE(s.credits);
    EXPECT_TRUE(s.mod_base.empty());
    EXPECT_TRUE(s.save_template.empty());
    EXPECT_FALSE(s.remembered_weapons.captured);
    for (bool on : s.remembered_weapons.gun_switches) EXPECT_TRUE(on);
    EXPECT_EQ(s.remembered_weapons.selected_ordnance, -1);
    EXPECT_FALSE(s.remembered_weapons.extra_switch);
    EXPECT_FALSE(s.remembered_weapons.extra_count);
    EXPECT_EQ(s.view_at_launch, FlightViewAtLaunch{});
    EXPECT_EQ(s.service_plan, ServicePlan::none);
    EXPECT_EQ(s.flown_ship, ShipLoadout{});
    EXPECT_EQ(s.piracy, PiracyLedger{});
    EXPECT_EQ(s.bounty_tally, BountyFlightTally{});
    EXPECT_FALSE(s.portrait || s.plot_mission || s.plot_mission_file || s.quadrant_maps);
    EXPECT_FALSE(s.missions_to_date || s.kills_to_date || s.route_waypoints_left);
    EXPECT_FALSE(s.mercenaries_guild || s.merchants_guild || s.hud_choice_recorded);
}

PlayerSession busy_session() {
    PlayerSession s;
    s.pilot_name = "Ada";
    s.next_ship_id = 4;
    s.next_pilot_id = 3;
    s.next_notification_id = 9;
    s.mod_flags = {"flag/a"};
    s.visited_fields = {"field/1"};
    s.destroyed_bases = {{"base:#12", 3u}};
    s.flown_ship.id = 1;
    s.flown_ship.guns = {{5, 2, 0}};
    ParkedShip parked;
    parked.loadout.id = 2;
    parked.loadout.turret_slots = {{ShipLoadout::TurretSlot::kKindRecord, 0, true, "m/tail"}};
    parked.base = 7;
    s.parked_ships = {parked};
    SideMission side;
    side.save_name = "MISN01";
    side.blob = {1, 2, 3};
    side.extras.variant_name = "escort";
    s.side_missions = {side};
    Notification note;
    note.title = "Bounty paid";
    note.lines = {"100 credits"};
    s.notifications = {note};
    s.bounty_queue = {{1, 5, 2, 300, "", ""}};
    s.hired_pilots = {{1, "Vex", 0, 2, {}}};
    s.portrait = PilotPortraitRef{std::string(64, 'a'), "me"};
    s.launch_loadouts = {s.flown_ship};
    s.credits = 1000u;
    s.plot_mission = savegame::PlotMission{"PLOT1", 2};
    return s;
}

TEST(PlayerSession, CopySharesNothing) {
    const PlayerSession first = busy_session();
    PlayerSession copy = first;
    EXPECT_EQ(copy, first);
    copy.parked_ships[0].loadout.turret_slots[0].item = "m/other";
    copy.parked_ships[0].loadout.guns.push_back({1, 3, 0});
    copy.side_missions[0].blob[0] = 99;
    copy.side_missions[0].extras.variant_name.clear();
    copy.notifications[0].lines.push_back("more");
    copy.bounty_queue[0].credits = 1;
    copy.launch_loadouts[0].guns.clear();
    copy.mod_flags.insert("flag/b");
    const PlayerSession again = busy_session();
    EXPECT_EQ(first, again);
    EXPECT_NE(copy, first);
}

TEST(PlayerSession, MovedFromIsEmptyButKeepsItsCounters) {
    PlayerSession source = busy_session();
    PlayerSession target;
    target = std::move(source);
    EXPECT_EQ(target, busy_session());
    EXPECT_TRUE(source.pilot_name.empty());
    EXPECT_TRUE(source.parked_ships.empty());
    EXPECT_TRUE(source.side_missions.empty());
    EXPECT_TRUE(source.notifications.empty());
    EXPECT_TRUE(source.bounty_queue.empty());
    EXPECT_TRUE(source.hired_pilots.empty());
    EXPECT_TRUE(source.launch_loadouts.empty());
    EXPECT_TRUE(source.destroyed_bases.empty());
    EXPECT_TRUE(source.mod_flags.empty());
    EXPECT_TRUE(source.visited_fields.empty());
    EXPECT_TRUE(source.flown_ship.guns.empty());
    EXPECT_EQ(source.next_ship_id, 4);
    EXPECT_EQ(source.next_pilot_id, 3);
    EXPECT_EQ(source.next_notification_id, 9);
    EXPECT_EQ(source.credits, 1000u);
    ASSERT_TRUE(source.plot_mission);  // an engaged optional stays engaged, its value moved from
    EXPECT_TRUE(source.plot_mission->name.empty());
}

}  // namespace
}  // namespace voidhaul::game
