#include "screens/combat/mod_weapon_registries.h"

#include <gtest/gtest.h>

#include "support/weapon_mod_defs.h"

namespace voidhaul::screens {
namespace {

using test::new_mod_gun;

VendorItem row(int kind, std::string mod_key, std::string label, std::int64_t buy, std::int64_t sell) {
    VendorItem r;
    r.kind = kind;
    r.id = 0;
    r.label = std::move(label);
    r.buy = buy;
    r.sell = sell;
    r.repair = 7;
    r.hulls = {true, false, true, false};
    r.mod_key = std::move(mod_key);
    return r;
}

TEST(ModWeaponRegistries, Guns) {
    weapons_mods::WeaponMods mods;
    mods.new_guns = {new_mod_gun("wm/b", 130, 5), new_mod_gun("wm/a", 128, 11), new_mod_gun("wm/none", -1, 1),
                     new_mod_gun("plain", 129, 300)};
    mods.new_guns[0].wear_exempt = true;
    const std::vector<VendorItem> rows{row(0, "", "Laser", 1, 1), row(2, "wm/b", "Bee Gun", 900, 450),
                                       row(0, "wm/b", "Second", 1, 1)};
    const game::ModGunRegistry registry = build_mod_gun_registry(mods, rows);
    ASSERT_EQ(registry.guns.size(), 3u);
    const struct {
        const char* key;
        int type, alias;
        const char* label;
        int buy, sell, repair;
        bool from_row;
        std::array<bool, 4> hulls;
    } kGuns[] = {
        {"wm/a", 128, 8, "a", 0, 0, 0, false, {true, true, true, true}},
        {"plain", 129, 255, "plain", 0, 0, 0, false, {true, true, true, true}},
        {"wm/b", 130, 5, "Bee Gun", 900, 450, 7, true, {true, false, true, false}},
    };
    for (std::size_t i = 0; i < std::size(kGuns); ++i) {
        const auto& c = kGuns[i];
        const game::ModGun& g = registry.guns[i];
        SCOPED_TRACE(c.key);
        EXPECT_EQ(g.key, c.key);
        EXPECT_EQ(g.type, c.type);
        EXPECT_EQ(g.alias, c.alias);
        EXPECT_EQ(g.label, c.label);
        EXPECT_EQ(std::tuple(g.buy_price, g.sell_price, g.repair_price), std::tuple(c.buy, c.sell, c.repair));
        EXPECT_EQ(g.has_dealer_row, c.from_row);
        EXPECT_EQ(g.stock_hulls, c.hulls);
        EXPECT_TRUE(g.sellable);
    }
    EXPECT_TRUE(registry.guns[2].wear_exempt);
}

TEST(ModWeaponRegistries, RoundsFamiliesAndLaunchers) {
    weapons_mods::WeaponMods mods;
    const auto round = [](std::string key, int id, std::string like, int kind, std::string family) {
        weapons_mods::NewOrdnanceDef r;
        r.key = std::move(key);
        r.runtime_id = id;
        r.like = std::move(like);
        r.family = std::move(family);
        r.ordnance.kind = kind;
        r.ordnance.short_name = "SHORT";
        return r;
    };
    mods.new_ordnance = {round("wm/spear", 131, "torpedo", 1, "torpedo"),
                         round("wm/mine", 129, "wm/other", 3, "mines"),
                         round("wm/new_missile", 130, "wm/other", 0, "missile"),
                         round("wm/seeker", 128, "heat_seeker", 0, "missile"),
                         round("wm/spikes", 132, "wm/other", 3, "spikes"), round("wm/none", -1, "torpedo", 1, "x")};
    const auto launcher = [](std::string key, int id, int alias, bool dispenser, std::string family,
                             std::string empty) {
        weapons_mods::NewLauncherDef l = test::new_mod_launcher(std::move(key), id, alias, dispenser);
        l.family = std::move(family);
        if (!empty.empty()) l.empty_text = {{"", std::move(empty)}};
        l.wear_limit = 70000;
        return l;
    };
    mods.new_launchers = {launcher("wm/z_layer", 141, 50, true, "mines", "Z text"),
                          launcher("wm/a_layer", 140, 50, true, "mines", "A\ttext"),
                          launcher("wm/odd", 142, 60, false, "odd", ""),
                          launcher("wm/rack", 139, 51, false, "torpedo", "")};
    mods.new_launchers[3].hardpoints = std::vector<std::int32_t>{1, 257};
    guns::LauncherType stock_torpedo;
    stock_torpedo.id = 51;
    stock_torpedo.wear_limit = 30;
    guns::LauncherType later;
    later.id = 51;
    later.wear_limit = 40;
    mods.launcher_types = {stock_torpedo, later};
    const std::vector<VendorItem> rows{row(0, "wm/spear", "Gun row", 1, 1), row(2, "wm/spear", "Spear", 100, 60),
                                       row(1, "wm/rack", "Rack", 300, 150)};

    const game::ModOrdnanceRegistry registry = build_mod_ordnance_registry(mods, rows, "en");
    std::vector<std::string> keys;
    for (const game::ModOrdnance& r : registry.ordnance) keys.push_back(r.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"wm/seeker", "wm/mine", "wm/spear", "wm/spikes"}));
    EXPECT_EQ(registry.ordnance[0].alias, 2);
    EXPECT_EQ(registry.ordnance[1].alias, 0);
    EXPECT_EQ(registry.ordnance[1].label, "mine");
    EXPECT_FALSE(registry.ordnance[1].has_dealer_row);
    EXPECT_EQ(registry.ordnance[2].alias, 1);
    EXPECT_EQ(registry.ordnance[2].label, "Spear");
    EXPECT_EQ(registry.ordnance[2].sell_price, 60);
    EXPECT_TRUE(registry.ordnance[2].has_dealer_row);
    EXPECT_EQ(registry.ordnance[2].short_name, "SHORT");
    EXPECT_EQ(registry.ordnance[2].kind, 1);

    // The launcher first by key names the family; a mine family without one says "No Mines".
    ASSERT_EQ(registry.family_texts.size(), 2u);
    EXPECT_EQ(registry.family_texts[0].family, "mines");
    EXPECT_EQ(registry.family_texts[0].empty_text, "A?text");
    EXPECT_EQ(registry.family_texts[1].family, "spikes");
    EXPECT_EQ(registry.family_texts[1].empty_text, "No Mines");

    std::vector<int> ids;
    for (const game::ModLauncher& l : registry.launchers) ids.push_back(l.id);
    EXPECT_EQ(ids, (std::vector<int>{139, 140, 141}));  // the launcher like neither stock one is left out
    const game::ModLauncher& rack = registry.launchers[0];
    EXPECT_EQ(rack.label, "Rack");
    EXPECT_EQ(std::tuple(rack.buy_price, rack.sell_price, rack.repair_price), std::tuple(300, 150, 7));
    EXPECT_EQ(rack.alias_wear_limit, 40);  // the last stock type of its alias
    EXPECT_EQ(rack.wear_limit, 65535);
    EXPECT_EQ(rack.positions, (std::vector<std::uint8_t>{1, 1}));
    EXPECT_FALSE(rack.dispenser);
    EXPECT_EQ(registry.launchers[1].label, "a_layer");
    EXPECT_EQ(registry.launchers[1].stock_hulls, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(registry.launchers[1].alias_wear_limit, 0);
}

}  // namespace
}  // namespace voidhaul::screens
