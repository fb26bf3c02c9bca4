#include "game/session/tessarine_import.h"

#include "game/save_bridge_fixtures.h"

#include <gtest/gtest.h>

namespace voidhaul::game {
namespace {

using test::Bytes;

// The expansion's new-game template: a fresh pilot at base 41 on the story route.
fixtures::SaveSpec vowfire_template() {
    fixtures::SaveSpec s;
    s.base_code = 41;
    s.flag_base_code = 41;
    s.flag_head = {9, 9, 9, 9, 9, 9, 9, 9};
    s.mission_flags = {7, 7, 7};
    s.route_remaining = std::vector<std::array<std::uint8_t, 2>>{{1, 4}, {4, 5}};
    s.pilot_name = "New";
    s.callsign = "Pilot";
    s.ship.credits = 2000;
    return s;
}

fixtures::SaveSpec tessarine_save() {
    fixtures::SaveSpec s = test::bridge_save_spec(false, true);
    s.merchants_guild = 1;
    s.ship.guns = {{2, 2, 10}, {8, 3, 40}, {9, 5, 0}, {9, 7, 1}};
    return s;
}

GunSlotSource slots(std::vector<std::uint8_t> list, savegame::HullClass* asked = nullptr) {
    return [list, asked](savegame::HullClass hull) {
        if (asked) *asked = hull;
        return list;
    };
}

TEST(TessarineImport, CarriesThePilotAndShipOver) {
    const Bytes tmpl = fixtures::build_save(vowfire_template());
    const Bytes old = fixtures::build_save(tessarine_save());
    const Bytes tmpl_before = tmpl;
    const Bytes old_before = old;
    savegame::HullClass asked = savegame::HullClass::none;
    std::string error;
    const auto imported = import_tessarine_save(tmpl, old, slots({1, 3, 2}, &asked), &error);
    ASSERT_TRUE(imported.has_value()) << error;
    EXPECT_EQ(tmpl, tmpl_before);
    EXPECT_EQ(old, old_before);
    EXPECT_EQ(asked, savegame::HullClass::zadave);

    EXPECT_EQ(imported->base_code, 41);
    EXPECT_TRUE(imported->gun_dropped);
    EXPECT_EQ(imported->dropped_gun, (savegame::GunMount{8, 3, 40}));
    EXPECT_EQ(imported->cargo_dropped, 3u);
    EXPECT_EQ(imported->missions_dropped, 2u);
    EXPECT_TRUE(imported->plot_mission_dropped);

    const auto entry = savegame::read_save_entry(imported->save);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->pilot_name, "Kel Marrow");
    EXPECT_EQ(entry->callsign, "Wren");
    EXPECT_EQ(entry->base_code, 41);
    EXPECT_EQ(entry->hull, savegame::HullClass::zadave);
    EXPECT_FALSE(entry->drone_ambush_off);
    EXPECT_TRUE(entry->mercenaries_guild);
    EXPECT_TRUE(entry->merchants_guild);
    EXPECT_EQ(entry->missions_to_date, 7);
    EXPECT_EQ(entry->faction_kills, (savegame::FactionValues{0, 2, 0, 4, 0, 9, 0, 0, 1}));
    EXPECT_TRUE(entry->missions.empty());
    EXPECT_FALSE(entry->plot_mission.has_value() && !entry->plot_mission->name.empty());
    EXPECT_EQ(entry->credits, 12345u);
    EXPECT_TRUE(entry->cargo.empty());
    EXPECT_EQ(entry->guns.size(), 3u);
    EXPECT_EQ(entry->route_legs, (std::vector<mission::JumpInfo>{{1, 4}, {4, 5}}));
    EXPECT_EQ(entry->mission_flags[0], 7);

    const auto chunks = test::chunks_of(imported->save);
    ASSERT_EQ(chunks.size(), 9u);
    EXPECT_EQ(chunks[0][8], 3);  // the Tessarine status block's last byte
    EXPECT_EQ(chunks[4][8], 41);  // the template's flag block
    const savegame::ShipState ship = test::ship_of(imported->save);
    EXPECT_TRUE(ship.cargo.empty());
    EXPECT_TRUE(ship.scanner.has_value());
}

TEST(TessarineImport, WhichQuennariGunIsDropped) {
    const Bytes tmpl = fixtures::build_save(vowfire_template());
    const struct {
        const char* name;
        std::vector<savegame::GunMount> guns;
        GunSlotSource source;
        bool dropped;
        savegame::GunMount gun;
    } kCases[] = {
        {"on a listed slot", {{2, 2, 0}, {8, 3, 5}}, slots({1, 3, 2}), true, {8, 3, 5}},
        {"two of type 9", {{9, 5, 1}, {9, 7, 2}}, slots({5, 7}), true, {9, 5, 1}},
        {"not on a listed slot", {{8, 3, 5}}, slots({1, 2}), false, {}},
        {"an empty list takes the first", {{2, 2, 0}, {9, 7, 2}, {8, 3, 5}}, slots({}), true, {9, 7, 2}},
        {"no source takes the first", {{9, 5, 1}, {8, 3, 5}}, GunSlotSource{}, true, {9, 5, 1}},
        {"a listed slot with a stock gun", {{2, 3, 0}, {8, 4, 0}}, slots({3}), false, {}},
        {"no Quennari gun", {{2, 2, 0}}, GunSlotSource{}, false, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fixtures::SaveSpec old = tessarine_save();
        old.ship.guns.clear();
        for (const auto& g : c.guns) old.ship.guns.push_back({g.type, g.hardpoint, g.wear_pct});
        const auto imported = import_tessarine_save(tmpl, fixtures::build_save(old), c.source);
        ASSERT_TRUE(imported.has_value());
        EXPECT_EQ(imported->gun_dropped, c.dropped);
        EXPECT_EQ(imported->dropped_gun, c.gun);
        EXPECT_EQ(test::ship_of(imported->save).guns.size(), c.guns.size() - (c.dropped ? 1 : 0));
    }
}

TEST(TessarineImport, StatusBlockAndHull) {
    const Bytes tmpl = fixtures::build_save(vowfire_template());
    fixtures::SaveSpec old = tessarine_save();
    old.hull_word = 7;  // no stock hull
    old.plot_name.clear();
    old.plot_flags = 9;  // only the name bytes count
    old.missions.clear();
    savegame::HullClass asked = savegame::HullClass::zadave;
    const auto imported = import_tessarine_save(tmpl, fixtures::build_save(old), slots({}, &asked));
    ASSERT_TRUE(imported.has_value());
    EXPECT_EQ(asked, savegame::HullClass::none);
    EXPECT_FALSE(imported->plot_mission_dropped);
    EXPECT_EQ(imported->missions_dropped, 0u);
    const auto status = test::chunks_of(imported->save)[0];
    EXPECT_EQ(status, (Bytes{7, 0, 41, 7, 0, 1, 1, 0, 3}));
}

TEST(TessarineImport, TheThreeErrors) {
    const Bytes tmpl = fixtures::build_save(vowfire_template());
    const Bytes old = fixtures::build_save(tessarine_save());
    fixtures::SaveSpec short_status = tessarine_save();
    short_status.replace_chunk[0] = Bytes(8, 0);
    fixtures::SaveSpec short_template = vowfire_template();
    short_template.replace_chunk[0] = Bytes(8, 0);
    fixtures::SaveSpec bad_ship = tessarine_save();
    bad_ship.ship_bytes = fixtures::stored_form(fixtures::iff_form("REAL", {fixtures::iff_chunk("JUNK", "x")}));
    const struct {
        const char* name;
        Bytes tmpl;
        Bytes old;
        const char* error;
    } kCases[] = {
        {"template not a save", Bytes(30, 1), old, "the Vowfire new-game template is not a valid save"},
        {"a template status block of 8 bytes", fixtures::build_save(short_template), old,
         "the Vowfire new-game template is not a valid save"},
        {"not a save", tmpl, Bytes{}, "not a valid Tessarine save"},
        {"a status block of 8 bytes", tmpl, fixtures::build_save(short_status), "not a valid Tessarine save"},
        {"both bad", Bytes{}, Bytes{}, "the Vowfire new-game template is not a valid save"},
        {"an unreadable ship", tmpl, fixtures::build_save(bad_ship), "the Tessarine save's ship could not be read"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto imported = import_tessarine_save(c.tmpl, c.old, GunSlotSource{}, &error);
        EXPECT_FALSE(imported.has_value());
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(import_tessarine_save(c.tmpl, c.old, GunSlotSource{}).has_value());
    }
}

}  // namespace
}  // namespace voidhaul::game
