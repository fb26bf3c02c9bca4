#include "sim/comms/contacts.h"

#include <gtest/gtest.h>

#include <memory>

#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"
#include "sim/world/flight_world.h"

namespace voidhaul::sim::comms {
namespace {

struct ContactScene {
    CommData data;
    World world;

    ContactScene() {
        aids::DialogueProfile base;
        base.kind = aids::ProfileKind::kBusr;
        base.base_send = {{{3, "request landing"}}, {{4, "thanks"}}};
        data.profiles["BASE"] = base;
        aids::DialogueProfile pilot;
        pilot.kind = aids::ProfileKind::kPusr;
        pilot.send[0] = {{1, "friendly"}};
        pilot.send[1] = {{2, "neutral"}};
        pilot.send[2] = {{0, "hostile"}};
        pilot.plot_send = {{{20, "first"}}, {{21, "second"}}};
        data.profiles["PILOT"] = pilot;
    }
    NavigableBody& body(float z, const char* profile = "base") {
        auto b = std::make_unique<NavigableBody>();
        b->position = {0, 0, z};
        b->comm_profile = profile;
        b->base_id = static_cast<std::int32_t>(z);
        return world.add(std::move(b));
    }
    NpcShip& ship(const char* name = "pilot") {
        auto s = std::make_unique<NpcShip>();
        s->spawn_name = name;
        return world.add(std::move(s));
    }
};

std::vector<std::uint32_t> ids(const std::vector<CommContact>& contacts) {
    std::vector<std::uint32_t> out;
    for (const CommContact& c : contacts) out.push_back(c.id);
    return out;
}

TEST(CommContacts, ListsBasesNearestFirstThenTheFocus) {
    {
        ContactScene s;
        for (float z : {500.0f, 100.0f, 300.0f, 300.0f, 50.0f, 10.0f}) s.body(z);
        const std::uint32_t target = s.ship().id;
        // The first four in world order, sorted; equal distances keep their order.
        EXPECT_EQ(ids(build_contacts(s.world, {}, target, s.data, 4)), (std::vector<std::uint32_t>{2, 3, 4, 1}));
    }
    {
        ContactScene s;
        s.body(900.0f);
        s.body(100.0f, "nobody");
        s.body(200.0f);
        const NavigableBody& listed = s.body(300.0f);
        const std::uint32_t target = s.ship().id;
        const auto contacts = build_contacts(s.world, {}, target, s.data, 4);
        EXPECT_EQ(ids(contacts), (std::vector<std::uint32_t>{3, 4, 1, 5}));
        EXPECT_EQ(contacts.back().is_base, 0);
        EXPECT_EQ(contacts.back().profile_key, "PILOT");
        EXPECT_EQ(contacts[0].profile_key, "BASE");
        EXPECT_EQ(build_contacts(s.world, {}, listed.id, s.data, 4).size(), 3u);  // not twice
        const std::uint32_t stranger = s.ship("stranger").id;
        EXPECT_EQ(build_contacts(s.world, {}, stranger, s.data, 4).size(), 3u);
    }
}

TEST(CommContacts, MenusByDispositionOwnerAndScript) {
    ContactScene s;
    NpcShip& ship = s.ship();
    const CommContact contact{ship.id, 0, -1, "PILOT"};
    const auto menu_code = [&](std::uint32_t player, const ScriptCommState* state) {
        const aids::LineBlock* m = contact_menu_lines(s.world, contact, s.data, local_player_relations(), player, state);
        return m && !m->empty() ? static_cast<int>((*m)[0].id) : -1;
    };
    ship.relation.tier = 0;
    EXPECT_EQ(menu_code(1, nullptr), 0);
    ship.relation.tier = 4;
    EXPECT_EQ(menu_code(1, nullptr), 1);
    ship.player_owned = 1;
    ship.owner_player = 1;
    EXPECT_EQ(menu_code(1, nullptr), 1);  // the owner: friendly
    EXPECT_EQ(menu_code(2, nullptr), 2);  // anyone else: neutral
    ScriptCommState state{1, 0, 18, -1};
    EXPECT_EQ(menu_code(1, &state), 21);
    state.reply_list = 16;
    EXPECT_EQ(menu_code(1, &state), 1);
    state.reply_list = 40;
    EXPECT_EQ(menu_code(1, &state), -1);
    ship.comm.script_armed = 1;
    ship.comm.script_reply_list = 17;
    EXPECT_EQ(menu_code(1, nullptr), 20);
    EXPECT_TRUE(contact_menu_offers(s.world, contact, s.data, local_player_relations(), 1, nullptr, 20));
    EXPECT_FALSE(contact_menu_offers(s.world, contact, s.data, local_player_relations(), 1, nullptr, 21));

    NavigableBody& base = s.body(100.0f);
    const CommContact base_contact{base.id, 1, 100, "BASE"};
    EXPECT_TRUE(contact_menu_offers(s.world, base_contact, s.data, local_player_relations(), 1, nullptr, 3));
    base.comms.stage = 1;
    EXPECT_TRUE(contact_menu_offers(s.world, base_contact, s.data, local_player_relations(), 1, nullptr, 4));
    base.comms.stage = 2;
    EXPECT_EQ(contact_menu_lines(s.world, base_contact, s.data, local_player_relations(), 1, nullptr), nullptr);
}

TEST(CommContacts, AliveAndDelivery) {
    ContactScene s;
    NpcShip& ship = s.ship();
    NavigableBody& base = s.body(100.0f);
    const CommContact to_ship{ship.id, 0, -1, "PILOT"};
    const CommContact to_base{base.id, 1, 100, "BASE"};
    EXPECT_TRUE(contact_alive(s.world, to_ship));
    EXPECT_TRUE(deliver_player_line(s.world, to_base, 3, 7));
    EXPECT_EQ(base.comms.unit.pending_reply, 3);
    EXPECT_EQ(base.comms.unit.pending_reply_from, 7u);
    EXPECT_TRUE(deliver_player_line(s.world, to_ship, 2, 7));
    EXPECT_EQ(ship.comm.unit.pending_reply, 2);
    ship.passive = 1;
    EXPECT_FALSE(contact_alive(s.world, to_ship));
    ship.passive = 0;
    ship.alive = 0;
    ship.destroyed = 1;
    EXPECT_FALSE(contact_alive(s.world, to_ship));
    EXPECT_FALSE(deliver_player_line(s.world, to_ship, 1, 7));
    EXPECT_EQ(ship.comm.unit.pending_reply, 2);  // untouched
    EXPECT_FALSE(contact_alive(s.world, CommContact{}));
    EXPECT_FALSE(contact_alive(s.world, CommContact{base.id, 0, -1, "BASE"}));  // not a ship
}

}  // namespace
}  // namespace voidhaul::sim::comms
