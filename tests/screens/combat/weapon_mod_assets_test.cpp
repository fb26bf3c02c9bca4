#include "screens/combat/weapon_mod_assets.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/png_file_writer.h"
#include "support/temp_dir.h"
#include "support/weapon_mod_defs.h"

namespace voidhaul::screens {
namespace {

using weapons_mods::WeaponDef;

// A weapons mod "wm" on disk with its pictures written as the test asks.
struct WeaponsModFolder {
    test::TempDir root;
    mod_loader::ModFolderMap folders;

    WeaponsModFolder() { folders.folders["wm"] = (root.path() / "wm").string(); }
    void png(const std::string& path, std::int32_t w, std::int32_t h, std::uint8_t grey = 255) const {
        root.write("wm/" + path, fixtures::solid_png(w, h, grey, grey, grey));
    }
};

// Index i is grey i, except for a few pure colours.
ModPalette grey_palette() {
    ModPalette p{};
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)};
    p[200] = {255, 0, 0};
    p[201] = {0, 255, 0};
    return p;
}

WeaponDef new_gun(std::string key, int type, int alias) { return test::new_mod_gun(std::move(key), type, alias, "wm"); }

WeaponDef stock_override(std::string key, int stock_type) {
    return test::stock_gun_override(std::move(key), stock_type, "wm");
}

shp::Image marked(std::int16_t tag) {
    shp::Image image;
    image.pixels.push_back({tag, 0, 1});
    return image;
}

TEST(WeaponModAssets, BoltFramesAreAllOrNothing) {
    WeaponsModFolder mod;
    for (const char* name : {"f1.png", "f2.png", "f4.png", "f5.png"}) mod.png(name, 3, 3);
    mod.png("big.png", 65, 10);
    const struct {
        const char* name;
        std::vector<std::string> frames;
        std::size_t count;
        std::vector<std::string> warnings;
    } kCases[] = {
        {"no frames", {}, 0, {}},
        {"all load", {"f1.png", "f2.png"}, 2, {}},
        {"third of five missing",
         {"f1.png", "f2.png", "f3.png", "f4.png", "f5.png"},
         0,
         {"wm/f3.png (wm/gun bolt): cannot be read; not used"}},
        {"large frame used with a warning", {"big.png"}, 1, {"wm/big.png: 65x10 is larger than 64x64"}},
        {"path out of the folder", {"../x.png"}, 0,
         {"wm/../x.png (wm/gun bolt): climbs out of the mod's folder ('..'); not used"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        WeaponDef gun = new_gun("wm/gun", 128, 5);
        gun.art.projectile_frames = c.frames;
        std::vector<std::string> warnings;
        const auto frames = load_mod_bolt_frames(gun, mod.folders, grey_palette(), warnings);
        EXPECT_EQ(frames.size(), c.count);
        EXPECT_EQ(warnings, c.warnings);
    }

    weapons_mods::NewOrdnanceDef round;
    round.key = "wm/mine";
    round.art_mod = "wm";
    round.art.projectile_frames = {"f1.png"};
    std::vector<std::string> warnings;
    const auto frames = load_mod_ordnance_frames(round, mod.folders, grey_palette(), warnings);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(warnings.empty());
    // 3x3 of white, centred on its middle pixel, in the nearest colour.
    EXPECT_EQ(frames[0].pixels.size(), 9u);
    EXPECT_EQ(frames[0].pixels.front(), (shp::Pixel{-1, -1, 255}));
}

TEST(WeaponModAssets, GeneratedPictures) {
    const shp::Image icon = generated_countermeasure_icon();
    EXPECT_EQ(std::tuple(icon.left, icon.right, icon.top, icon.bottom), std::tuple(0, 3, 0, 3));
    EXPECT_EQ(icon.pixels.size(), 21u);
    for (const shp::Pixel& p : icon.pixels) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(p.index, kMfdIconColour);
        EXPECT_TRUE(p.x == 0 || p.y == 0 || (std::abs(p.x) == std::abs(p.y) && std::abs(p.x) <= 2));
    }

    const auto mine = generated_mine_frames(grey_palette());
    const auto at = [](const shp::Image& image, int x, int y) -> int {
        for (const shp::Pixel& p : image.pixels)
            if (p.x == x && p.y == y) return p.index;
        return -1;
    };
    const struct {
        int x, y, first, second;
    } kPixels[] = {
        {0, 0, 200, 43},  // the bright red centre, then a dark red one nearest to grey 43
        {1, 0, 150, 150}, {1, 1, 110, 110}, {2, 1, 110, 110}, {0, 4, 170, 170},
        {3, 3, -1, -1},   {4, 1, -1, -1},
    };
    for (const auto& c : kPixels) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(at(mine[0], c.x, c.y), c.first);
        EXPECT_EQ(at(mine[1], c.x, c.y), c.second);
    }
    EXPECT_EQ(mine[0].pixels.size(), 21u + 8u);
}

TEST(WeaponModAssets, GunIconTables) {
    WeaponsModFolder mod;
    mod.png("wide.png", 65, 10);
    mod.png("square.png", 64, 64);
    const std::vector<shp::Image> stock{marked(0), marked(1), marked(2), marked(3)};  // gun types 0 and 1

    weapons_mods::WeaponMods mods;
    WeaponDef forward_only = stock_override("laser", 0);
    forward_only.art.mfd_forward = "wide.png";
    WeaponDef both = new_gun("wm/both", 2, 1);
    both.art.mfd_forward = "square.png";
    both.art.mfd_turret = "wide.png";
    WeaponDef no_alias_icons = new_gun("wm/orphan", 3, 7);
    mods.guns = {forward_only};
    mods.new_guns = {both, no_alias_icons};

    std::vector<std::string> warnings;
    const MfdGunIconTables tables = build_mfd_icon_tables(stock, mods, 4, mod.folders, warnings);
    ASSERT_EQ(tables.stock.size(), 8u);
    ASSERT_EQ(tables.mod_art.size(), 8u);
    // The first table: stock, the new gun taking its alias's icons, the orphan empty.
    EXPECT_EQ(tables.stock[4].pixels, stock[2].pixels);
    EXPECT_EQ(tables.stock[5].pixels, stock[3].pixels);
    EXPECT_TRUE(tables.stock[6].pixels.empty());
    EXPECT_EQ(tables.stock[0].pixels, stock[0].pixels);
    // The second: the forward picture in both slots of type 0; type 2 its own two.
    EXPECT_EQ(tables.mod_art[0].pixels.size(), 650u);
    EXPECT_EQ(tables.mod_art[1].pixels, tables.mod_art[0].pixels);
    EXPECT_EQ(tables.mod_art[4].pixels.size(), 64u * 64u);
    EXPECT_EQ(tables.mod_art[5].pixels.size(), 650u);
    EXPECT_TRUE(std::all_of(tables.mod_art[4].pixels.begin(), tables.mod_art[4].pixels.end(),
                            [](const shp::Pixel& p) { return p.index == kMfdIconColour; }));
    EXPECT_EQ(tables.mod_art[2].pixels, stock[2].pixels);
    // One warning a 65-wide picture; none for 64x64.
    EXPECT_EQ(warnings, (std::vector<std::string>{"wm/wide.png: 65x10 is larger than 64x64",
                                                  "wm/wide.png: 65x10 is larger than 64x64"}));
}

TEST(WeaponModAssets, LauncherAndDecoyIcons) {
    WeaponsModFolder mod;
    mod.png("own.png", 5, 5);
    mod.png("chaff_b.png", 3, 3);
    const std::vector<shp::Image> stock{marked(50), marked(51)};
    weapons_mods::WeaponMods mods;
    const auto launcher = [](std::string key, int id, int alias, bool dispenser, std::string mfd = {}) {
        weapons_mods::NewLauncherDef l = test::new_mod_launcher(std::move(key), id, alias, dispenser, "wm");
        l.family = "chaff";
        l.art_mfd = std::move(mfd);
        return l;
    };
    mods.new_launchers = {launcher("wm/rack", 130, 51, false), launcher("wm/own", 128, 50, false, "own.png"),
                          launcher("wm/z_disp", 129, 50, true, "missing.png"),
                          launcher("wm/b_disp", 40, 50, true, "chaff_b.png"), launcher("wm/none", -1, 50, false)};
    std::vector<std::string> warnings;
    const auto icons = build_mfd_launcher_icons(stock, mods, mod.folders, warnings);
    ASSERT_EQ(icons.size(), 81u);
    EXPECT_EQ(icons[80].pixels, stock[1].pixels);
    EXPECT_EQ(icons[78].pixels.size(), 25u);
    EXPECT_EQ(icons[79].pixels, generated_countermeasure_icon().pixels);  // its own art failed
    EXPECT_TRUE(icons[2].pixels.empty());
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"wm/missing.png (wm/z_disp Weapons MFD icon): cannot be read; not used"}));

    // Decoys: none gives an empty table; id 130 without art leaves 1-3 empty.
    warnings.clear();
    EXPECT_TRUE(build_mfd_decoy_icons(mods, mod.folders, warnings).empty());
    weapons_mods::NewOrdnanceDef decoy;
    decoy.key = "wm/flare";
    decoy.runtime_id = 130;
    decoy.ordnance.kind = 2;
    decoy.family = "flare";
    decoy.art_mod = "wm";
    mods.new_ordnance = {decoy};
    auto decoys = build_mfd_decoy_icons(mods, mod.folders, warnings);
    ASSERT_EQ(decoys.size(), 4u);
    EXPECT_EQ(decoys[0].pixels, generated_countermeasure_icon().pixels);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_TRUE(decoys[i].pixels.empty()) << i;
    // Of the family's dispensers with art, the key first in byte order gives the icon.
    mods.new_ordnance[0].family = "chaff";
    decoys = build_mfd_decoy_icons(mods, mod.folders, warnings);
    EXPECT_EQ(decoys[3].pixels.size(), 9u);
    EXPECT_TRUE(warnings.empty());
}

TEST(WeaponModAssets, HardpointPictures) {
    WeaponsModFolder mod;
    mod.png("hp.png", 40, 10);
    const std::array<std::vector<std::uint8_t>, 4> hardpoints{{{2, 3}, {1, 2, 3, 4}, {2, 3}, {2, 3}}};
    const struct {
        const char* name;
        weapons_mods::HardpointArt art;
        int slot;  // -1: not used
        std::vector<std::string> warnings;
    } kCases[] = {
        {"fits at x 280", {"dazivazaz", 4, "hp.png", 280, 190}, 1, {}},
        {"leaves at x 281",
         {"dozeva", 2, "hp.png", 281, 0},
         -1,
         {"wm/hp.png: at (281, 0) it leaves the 320x200 screen; not used"}},
        {"leaves at y 191", {"zaziz", 2, "hp.png", 0, 191}, -1,
         {"wm/hp.png: at (0, 191) it leaves the 320x200 screen; not used"}},
        {"no such hardpoint",
         {"zadave", 4, "hp.png", 0, 0},
         -1,
         {"laser: the zadave has no gun hardpoint 4; that image is not used"}},
        {"unknown hull is passed over", {"Dozeva", 2, "hp.png", 0, 0}, -1, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        weapons_mods::WeaponMods mods;
        WeaponDef gun = stock_override("laser", 5);
        gun.art.hardpoints = {c.art};
        mods.guns = {gun};
        std::vector<std::string> warnings;
        const auto images = build_mod_hardpoint_images(mods, mod.folders, grey_palette(), hardpoints, warnings);
        EXPECT_EQ(warnings, c.warnings);
        for (int slot = 0; slot < 4; ++slot) {
            if (slot != c.slot) {
                EXPECT_TRUE(images[std::size_t(slot)].empty()) << slot;
                continue;
            }
            ASSERT_EQ(images[std::size_t(slot)].size(), 1u);
            const ModHardpointImage& image = images[std::size_t(slot)][0];
            EXPECT_EQ(image.gun_type, 5);
            EXPECT_EQ(image.hardpoint, c.art.hardpoint);
            EXPECT_EQ(image.picture.pixels.front(), (shp::Pixel{280, 190, 255}));
            EXPECT_EQ(image.picture.pixels.back(), (shp::Pixel{319, 199, 255}));
        }
    }
}

TEST(WeaponModAssets, BeamLinesAndIttsColours) {
    weapons_mods::WeaponMods mods;
    WeaponDef sprite = stock_override("mass_driver", 3);
    sprite.art.beam_color = 0xFF0000;
    sprite.art.beam_length = 100;
    WeaponDef hitscan = new_gun("wm/lance", 128, 1);
    hitscan.fire_mode = 2;
    hitscan.art.beam_color = 0x00FF00;
    hitscan.art.beam_width = 2.5;
    hitscan.art.beam_length = 300;
    WeaponDef line_bolt = new_gun("wm/line", 129, 2);
    line_bolt.art.beam_length = 250;
    mods.guns = {sprite};
    mods.new_guns = {hitscan, line_bolt};
    std::map<int, GunPresentationOverride> overrides;
    std::vector<std::string> warnings;
    add_mod_beam_lines(mods, grey_palette(), [](int type) { return type == 3 || type == 128; }, overrides, warnings);
    EXPECT_EQ(warnings, (std::vector<std::string>{"mass_driver: art.beam_color has no effect on a sprite bolt",
                                                  "mass_driver: art.beam_length has no effect on a sprite bolt"}));
    EXPECT_FALSE(overrides.count(3));
    ASSERT_TRUE(overrides.count(128));
    EXPECT_EQ(overrides[128].gun, 128);
    EXPECT_EQ(overrides[128].beam_colour, 201);
    EXPECT_FLOAT_EQ(overrides[128].beam_width_scale, 2.5f);
    EXPECT_EQ(overrides[128].beam_length, 0.0f);  // a hitscan beam keeps its own reach
    EXPECT_EQ(overrides[128].fire, -1);
    EXPECT_FLOAT_EQ(overrides[129].beam_length, 250.0f);
    EXPECT_EQ(overrides[129].beam_colour, -1);

    // ITTS: overrides first, then new guns, each colour appended after the stock ones.
    mods.guns[0].art.itts_color = 0x00FF00;
    mods.new_guns[0].art.itts_color = 0xFF0000;
    WeaponDef far_alias = new_gun("wm/far", 130, 9);
    mods.new_guns.push_back(far_alias);
    mods.guns.push_back(stock_override("plain", 4));
    std::vector<std::uint8_t> itts{10, 11, 12, 13, 14, 15, 16};
    overrides.clear();
    add_mod_itts_colors(itts, mods, grey_palette(), overrides);
    EXPECT_EQ(itts, (std::vector<std::uint8_t>{10, 11, 12, 13, 14, 15, 16, 201, 200}));
    EXPECT_EQ(overrides[3].itts_slot, 7);
    EXPECT_EQ(overrides[128].itts_slot, 8);
    EXPECT_EQ(overrides[129].itts_slot, 2);   // its alias gun's colour
    EXPECT_EQ(overrides[130].itts_slot, -1);  // alias past the stock list
    EXPECT_FALSE(overrides.count(4));
}

}  // namespace
}  // namespace voidhaul::screens
