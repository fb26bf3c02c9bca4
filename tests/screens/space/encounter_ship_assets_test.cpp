#include "screens/space/encounter_ship_assets.h"

#include <gtest/gtest.h>

#include "game/npc/sprite_set_source.h"
#include "screens/space/encounter_hull_upload.h"

namespace voidhaul::screens {
namespace {

EncounterHullGpu entry(const char* ship_class, const ship_mods::ShipVariant* variant = nullptr, bool pending = false) {
    EncounterHullGpu e;
    e.stats.ship_class = ship_class;
    e.stats.variant = variant;
    e.art_pending = pending;
    return e;
}

EncounterShipAssets with(std::vector<EncounterHullGpu> entries) {
    EncounterShipAssets assets;
    for (EncounterHullGpu& e : entries) {
        assets.hull_set.hulls.push_back(e.stats);
        assets.hull_gpu.push_back(std::move(e));
    }
    return assets;
}

ship_mods::ShipVariant variant_with_views(const char* name) {
    ship_mods::ShipVariant v;
    v.views = std::make_shared<ship_mods::ShipFrameSet>(name, [](std::vector<std::string>&) {
        return ship_mods::ShipFrameSet::Frames{};
    });
    return v;
}

TEST(EncounterShipAssets, ArtIdentityAndSharedSource) {
    const ship_mods::ShipVariant a = variant_with_views("a");
    const ship_mods::ShipVariant b = variant_with_views("b");
    ship_mods::ShipVariant no_sets;  // a variant that brings no pictures
    const EncounterShipAssets assets =
        with({entry("TALON"), entry("talon"), entry("TALON", &a), entry("TALON", &no_sets)});
    struct Case {
        const char* name;
        game::NpcHullStats stats;
        std::size_t count;
        int expected;
    };
    const Case cases[] = {
        {"a stock hull matches the last stock entry, case ignored", entry("Talon").stats, 4, 3},
        {"only the first entries counted", entry("TALON").stats, 2, 1},
        {"the same frame sets", entry("TALON", &a).stats, 4, 2},
        {"other frame sets", entry("TALON", &b).stats, 4, -1},
        {"another class", entry("DRAYMAN").stats, 4, -1},
        {"a count past the end stops there", entry("TALON", &a).stats, 40, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(game::sprite_set_source_index(assets.hull_gpu, c.count, c.stats), c.expected);
    }
}

TEST(EncounterShipAssets, PrefetchKeysAndClassLookups) {
    const ship_mods::ShipVariant a = variant_with_views("a");
    const EncounterShipAssets assets = with({entry("TALON"), entry("TALON", &a), entry("TALON"), entry("TALON", &a)});
    EXPECT_EQ(hull_art_prefetch_id(assets, 0), 0u);
    EXPECT_EQ(hull_art_prefetch_id(assets, 1), 1u);
    EXPECT_EQ(hull_art_prefetch_id(assets, 2), 0u);
    EXPECT_EQ(hull_art_prefetch_id(assets, 3), 1u);
    EXPECT_EQ(appearance_index_for_class(assets, "talon"), 2);  // the later stock entry
    EXPECT_EQ(appearance_index_for_class(assets, "DRAYMAN"), -1);
    EXPECT_EQ(appearance_index_for_class(EncounterShipAssets{}, "TALON"), -1);
}

TEST(EncounterShipAssets, PendingEntryCopiesAnUploadedTwin) {
    const ship_mods::ShipVariant a = variant_with_views("a");
    EncounterShipAssets assets = with({entry("TALON", &a, true), entry("TALON", &a, true)});
    EXPECT_FALSE(copy_uploaded_hull_art(assets, 1));  // the twin is pending too
    int tag = 0;
    assets.hull_gpu[0].art_pending = false;
    assets.hull_gpu[0].frames.resize(3);
    assets.hull_gpu[0].frames[0].texture = reinterpret_cast<gpu::Texture*>(&tag);
    assets.hull_gpu[1].stats.display_name = "Mine";
    ASSERT_TRUE(copy_uploaded_hull_art(assets, 1));
    EXPECT_FALSE(assets.hull_gpu[1].art_pending);
    EXPECT_EQ(assets.hull_gpu[1].frames.size(), 3u);
    EXPECT_EQ(assets.hull_gpu[1].frames[0].texture, assets.hull_gpu[0].frames[0].texture);
    EXPECT_EQ(assets.hull_gpu[1].stats.display_name, "Mine");  // keeps its own stats
}

TEST(EncounterShipAssets, WithoutDeviceOnlyLooksUp) {
    EncounterShipAssets assets = with({entry("TALON")});
    assets.hull_gpu[0].stats.type_key = "KEY";
    assets.hull_set.hulls[0].type_key = "KEY";
    const EncounterArtSources sources;
    EXPECT_EQ(ensure_encounter_hull(nullptr, assets, sources, "TALON", "KEY", false, false), 0);
    EXPECT_LT(ensure_encounter_hull(nullptr, assets, sources, "DRAYMAN", "OTHER", false, false), 0);
    EXPECT_EQ(assets.hull_gpu.size(), 1u);
    EXPECT_EQ(assets.hull_set.hulls.size(), 1u);
    EXPECT_EQ(load_network_hull_appearance(nullptr, assets, sources, "TALON"), -1);
}

TEST(EncounterShipAssets, NetworkNamesAreCheckedBeforeLookups) {
    struct Case {
        const char* name;
        std::string text;
        bool key;
        bool ok;
    };
    const Case cases[] = {
        {"a class", "TALON", false, true},
        {"a ships-mod key", "mymod/raider", true, true},
        {"a slash in a class", "my/raider", false, false},
        {"two slashes in a key", "a/b/c", true, false},
        {"a backslash", "..\\TALON", false, false},
        {"a newline", "TALON\nINFO forged", false, false},
        {"a control byte", std::string("TAL\x1bON"), false, false},
        {"a high byte", "TAL\xc3\xa9", false, false},
        {"empty", "", false, false},
        {"too long", std::string(65, 'A'), false, false},
        {"the longest", std::string(64, 'A'), false, true},
        {"a dot-dot", "..", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plausible_network_hull_name(c.text, c.key), c.ok);
    }
    EncounterShipAssets assets = with({entry("TALON")});
    EXPECT_EQ(load_remote_npc_appearance(nullptr, assets, EncounterArtSources{}, "TALON\n", ""), -1);
    EXPECT_EQ(load_remote_npc_appearance(nullptr, assets, EncounterArtSources{}, "TALON", ""), 0);
}

TEST(EncounterShipAssets, SpriteSetItemsGoToTheirFields) {
    // Two views with a flame each; without a device the items carry no texture but keep
    // their places and sizes.
    HullSpriteSetCpu set;
    for (int i = 0; i < 2; ++i) {
        render::RgbaImage view;
        view.width = 10 + i;
        view.height = 5;
        view.pixels.assign(static_cast<std::size_t>(view.width * view.height * 4), 0);
        set.frames.push_back(view);
        set.mirrored.push_back(mirror_horizontally(view));
        set.centres.push_back({1.0f * i, 2, true});
        render::RgbaImage flame;
        flame.width = 3;
        flame.height = 2 + i;
        flame.pixels.assign(static_cast<std::size_t>(flame.width * flame.height * 4), 0);
        set.burn_frames.push_back(flame);
        set.burn_mirrored.push_back(mirror_horizontally(flame));
        set.burn_centres.push_back({0, 0, i == 1});
    }
    set.flipped = mirror_vertically(set.frames[1]);
    set.burn_flipped = mirror_vertically(set.burn_frames[1]);
    set.max_width = 11;
    set.max_height = 5;
    set.burn_ramp = 3;
    EncounterHullGpu e;
    std::vector<gpu::Texture*> textures;
    GpuUploadBatch batch;
    upload_hull_sprite_set(nullptr, batch, set, e, textures);
    ASSERT_EQ(e.frames.size(), 2u);
    EXPECT_EQ(e.frames[1].width, 11.0f);
    EXPECT_EQ(e.mirrored.size(), 2u);
    EXPECT_EQ(e.flipped.width, 11.0f);
    EXPECT_EQ(e.centres[1].x, 1.0f);
    ASSERT_EQ(e.burn_frames.size(), 2u);
    EXPECT_EQ(e.burn_frames[1].height, 3.0f);
    EXPECT_EQ(e.burn_flipped.height, 3.0f);
    EXPECT_TRUE(e.burn_centres[1].has_pixels);
    EXPECT_EQ(e.max_width, 11);
    EXPECT_EQ(e.burn_ramp, 3);
}

TEST(EncounterShipAssets, AtlasSettingTextAndDriverName) {
    EXPECT_STREQ(hull_atlas_setting_text(1), "On");
    EXPECT_STREQ(hull_atlas_setting_text(2), "Off");
    EXPECT_STREQ(hull_atlas_setting_text(0), "Auto");
    EXPECT_STREQ(hull_atlas_setting_text(9), "Auto");
    set_hull_atlas_gpu_driver(nullptr);
    EXPECT_EQ(hull_atlas_gpu_driver(), "");
}

TEST(EncounterShipAssets, StockRequestsNeverPack) {
    const int saved = g_iHullAtlas;
    g_iHullAtlas = 1;
    const ship_mods::ShipVariant a = variant_with_views("a");
    EXPECT_FALSE(hull_art_request(EncounterArtSources{}, entry("TALON").stats).pack_atlas);
    EXPECT_TRUE(hull_art_request(EncounterArtSources{}, entry("TALON", &a).stats).pack_atlas);
    g_iHullAtlas = saved;
}

TEST(EncounterShipAssets, NothingShownCreatesNoPrefetcher) {
    EncounterShipAssets assets = with({entry("TALON")});
    sim::World world;
    int device_tag = 0;
    upload_shown_hull_art(reinterpret_cast<gpu::Device*>(&device_tag), assets, EncounterArtSources{}, world, {});
    EXPECT_EQ(assets.prefetch, nullptr);
}

}  // namespace
}  // namespace voidhaul::screens
