#include "screens/base/mod_dealer_rows.h"

#include <gtest/gtest.h>

#include "fixtures/png_file_writer.h"
#include "support/temp_dir.h"
#include "support/weapon_mod_defs.h"

namespace voidhaul::screens {
namespace {

using weapons_mods::WeaponDef;

struct DealerMod {
    test::TempDir root;
    mod_loader::ModFolderMap folders;
    mod_media::Palette palette{};

    DealerMod() {
        folders.folders["wd"] = (root.path() / "wd").string();
        root.write("wd/shop.png", fixtures::solid_png(102, 66, 255, 255, 255));
        root.write("wd/wide.png", fixtures::solid_png(120, 40, 255, 255, 255));
        root.write("wd/broken.png", fixtures::solid_png(2, 2, 255, 255, 255));
        for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)};
    }
};

WeaponDef new_gun(std::string key, int type, int alias) { return test::new_mod_gun(std::move(key), type, alias, "wd"); }

TEST(ModDealerRows, AliasRule) {
    weapons_mods::WeaponMods mods;
    const struct {
        int type, alias;
    } kCases[] = {{-3, 0}, {300, 255}, {11, 8}, {5, 5}, {255, 255}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(alias_weapon_type(mods, c.type), c.alias);
    }
    mods.fusion_type = 400;
    EXPECT_EQ(alias_weapon_type(mods, 11), 255);
}

TEST(ModDealerRows, GunAndAmmunitionRows) {
    DealerMod mod;
    weapons_mods::WeaponMods mods;
    WeaponDef named = new_gun("wd/lance", 130, 11);
    named.names = {{"en", "Lance"}, {"de", "Lanze"}};
    named.price.buy = 5000;
    named.price.repair = 40;
    named.art.shop = "wide.png";
    named.hulls = {"dozeva", "ships/barge", "nohull"};
    named.sellable = false;
    named.ammo = weapons_mods::GunAmmo{30, {}, {}, {}};
    WeaponDef plain = new_gun("wd/needle", 128, 2);
    plain.art.shop = "shop.png";
    plain.art.shop_broken = "broken.png";
    plain.ammo = weapons_mods::GunAmmo{12, 6, 80, {{"", "Needles"}}};
    WeaponDef no_type = new_gun("wd/none", -1, 2);
    no_type.ammo = weapons_mods::GunAmmo{5, {}, {}, {}};
    WeaponDef fusion = new_gun("fusion", -1, 11);
    fusion.stock_type = 11;
    fusion.ammo = weapons_mods::GunAmmo{5, {}, {}, {}};
    mods.guns = {fusion};
    mods.new_guns = {named, plain, no_type};

    std::vector<std::string> warnings;
    const std::vector<ModDealerRow> rows = mod_gun_dealer_rows(mods, "de", mod.folders, mod.palette, warnings);
    std::vector<std::string> keys;
    for (const ModDealerRow& r : rows) keys.push_back(r.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"wd/lance", "wd/needle", "fusion#ammo", "wd/lance#ammo",
                                              "wd/needle#ammo"}));
    EXPECT_EQ(warnings, (std::vector<std::string>{"wd/wide.png: larger than the dealer's 102x66 item box"}));

    const ModDealerRow& lance = rows[0];
    EXPECT_EQ(lance.label, "Lanze");
    EXPECT_EQ(std::tuple(lance.kind, lance.id, lance.alias), std::tuple(0, 130, 8));
    EXPECT_EQ(lance.buy, 5000);
    EXPECT_FALSE(lance.sell);
    EXPECT_EQ(lance.repair, 40);
    ASSERT_TRUE(lance.picture);
    EXPECT_EQ(lance.picture->pixels.size(), 120u * 40u);
    EXPECT_EQ(lance.picture->pixels.front(), (shp::Pixel{0, 0, 255}));
    ASSERT_TRUE(lance.broken_picture);
    EXPECT_EQ(lance.broken_picture->pixels, lance.picture->pixels);
    EXPECT_TRUE(lance.hulls_given);
    EXPECT_EQ(lance.hulls, (std::array<bool, 4>{true, false, false, false}));
    EXPECT_EQ(lance.mod_hulls, (std::vector<std::string>{"ships/barge"}));
    EXPECT_FALSE(lance.sellable);

    const ModDealerRow& needle = rows[1];
    EXPECT_EQ(needle.label, "needle");
    EXPECT_EQ(needle.broken_picture->pixels.size(), 4u);
    EXPECT_FALSE(needle.hulls_given);  // an empty list leaves the stock row's hulls

    const struct {
        std::size_t row;
        const char* label;
        int id;
        int buy;
        int rounds;
    } kAmmo[] = {{2, "", 8, 0, 5}, {3, "Lanze Ammo", 130, 0, 30}, {4, "Needles", 128, 80, 6}};
    for (const auto& c : kAmmo) {
        SCOPED_TRACE(c.label);
        const ModDealerRow& r = rows[c.row];
        EXPECT_EQ(r.label, c.label);
        EXPECT_EQ(std::tuple(r.kind, r.id, r.alias), std::tuple(17, c.id, c.id));
        EXPECT_EQ(r.buy, c.buy);
        EXPECT_EQ(r.sell, 0);
        EXPECT_EQ(r.repair, 0);
        EXPECT_EQ(r.rounds_per_pack, c.rounds);
        EXPECT_FALSE(r.picture);
        EXPECT_TRUE(r.hulls_given);
        EXPECT_EQ(r.hulls, (std::array<bool, 4>{true, true, true, true}));
        EXPECT_FALSE(r.sellable);
    }
}

TEST(ModDealerRows, RoundAndLauncherRows) {
    DealerMod mod;
    weapons_mods::WeaponMods mods;
    const auto round = [](std::string key, int id, std::string like, int kind) {
        weapons_mods::NewOrdnanceDef r;
        r.key = std::move(key);
        r.runtime_id = id;
        r.like = std::move(like);
        r.ordnance.kind = kind;
        r.art_mod = "wd";
        return r;
    };
    mods.new_ordnance = {round("wd/spear", 131, "friend_or_foe", 0), round("wd/mine", 129, "wd/x", 3),
                         round("wd/odd", 130, "wd/x", 0), round("wd/dumb", 128, "dumbfire", 0)};
    mods.new_ordnance[0].names = {{"", "Sp\x01" "ear"}};
    mods.new_ordnance[0].price.buy = 90;
    mods.new_ordnance[0].art.shop = "missing.png";
    mods.new_ordnance[1].hulls = std::vector<std::string>{};
    mods.new_ordnance[3].art.shop = "shop.png";
    std::vector<std::string> warnings;
    const auto rounds = mod_ordnance_dealer_rows(mods, "en", mod.folders, mod.palette, warnings);
    ASSERT_EQ(rounds.size(), 3u);
    EXPECT_EQ(std::tuple(rounds[0].key, rounds[0].alias, rounds[0].label), std::tuple("wd/dumb", 1, ""));
    ASSERT_TRUE(rounds[0].broken_picture);
    EXPECT_EQ(rounds[0].broken_picture->pixels.size(), 102u * 66u);
    EXPECT_EQ(std::tuple(rounds[1].key, rounds[1].alias, rounds[1].label), std::tuple("wd/mine", -1, "mine"));
    EXPECT_TRUE(rounds[1].hulls_given);
    EXPECT_EQ(rounds[1].hulls, (std::array<bool, 4>{}));
    EXPECT_EQ(std::tuple(rounds[2].key, rounds[2].alias, rounds[2].label), std::tuple("wd/spear", 4, "Sp?ear"));
    EXPECT_EQ(rounds[2].kind, 2);
    EXPECT_EQ(rounds[2].buy, 90);
    EXPECT_FALSE(rounds[2].sell);
    EXPECT_EQ(rounds[2].repair, 0);
    EXPECT_FALSE(rounds[2].picture);  // made without its picture
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"wd/missing.png (wd/spear dealer icon): cannot be read; not used"}));

    const auto launcher = [](std::string key, int id, int alias, bool dispenser) {
        return test::new_mod_launcher(std::move(key), id, alias, dispenser, "wd");
    };
    mods.new_launchers = {launcher("wd/rack", 140, 51, false), launcher("wd/chaff", 139, 50, true),
                          launcher("wd/odd", 141, 60, false)};
    mods.new_launchers[0].art_shop = "shop.png";
    mods.new_launchers[0].art_shop_broken = "gone.png";
    mods.new_launchers[0].hulls = std::vector<std::string>{"zaziz", "zadave"};
    mods.new_launchers[0].price.sell = 10;
    warnings.clear();
    const auto launchers = mod_launcher_dealer_rows(mods, "en", mod.folders, mod.palette, warnings);
    ASSERT_EQ(launchers.size(), 2u);
    EXPECT_EQ(std::tuple(launchers[0].key, launchers[0].label, launchers[0].alias), std::tuple("wd/chaff", "chaff", 50));
    EXPECT_EQ(std::tuple(launchers[1].key, launchers[1].label, launchers[1].kind), std::tuple("wd/rack", "", 1));
    EXPECT_EQ(launchers[1].sell, 10);
    EXPECT_EQ(launchers[1].hulls, (std::array<bool, 4>{false, true, false, true}));
    ASSERT_TRUE(launchers[1].broken_picture);
    EXPECT_EQ(launchers[1].broken_picture->pixels, launchers[1].picture->pixels);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"wd/gone.png (wd/rack dealer broken icon): cannot be read; not used"}));
}

}  // namespace
}  // namespace voidhaul::screens
