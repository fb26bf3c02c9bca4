// The synthetic stock data set that the demo and the start-up tests run the client on: the
// same bytes every run, the entries start-up reads, and readers that accept them.
#include "fixtures/game_data_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "formats/archive/tre.h"
#include "formats/assets/appearance.h"
#include "formats/assets/plaques.h"
#include "formats/assets/skeleton.h"
#include "formats/tables/guns.h"
#include "formats/tables/sectors.h"
#include "formats/tables/sectors_queries.h"
#include "formats/tables/targetng.h"
#include "game/npc/hull_data.h"
#include "game/npc/system_encounters.h"
#include "sim/npc/ship.h"
#include "sim/world/flight_world.h"
#include "game/new_game/seed.h"
#include "game/universe/asteroid_field_marks.h"
#include "screens/space/asteroid_field.h"
#include "render/common.h"
#include "screens/cockpit/hull_assets.h"
#include "screens/dialogue/comm_presentation_assets.h"
#include "support/temp_dir.h"
#include "app/synthetic_run.h"

namespace voidhaul {
namespace {

namespace fs = std::filesystem;

TEST(SyntheticGameData, StartUpReadsItAsTheEnglishStockEdition) {
    test::SyntheticRun run({"--no-launcher"}, "");
    EXPECT_TRUE(run.log.contains("font charset: english (probed; the fonts look english)"));
    for (const std::string& line : run.log.lines()) {
        EXPECT_EQ(line.find("translated edition"), std::string::npos) << line;
        EXPECT_EQ(line.find("spanish"), std::string::npos) << line;
    }
    // The title menu is built from the option art.
    ASSERT_FALSE(run.app.gpu_screens.empty());
    EXPECT_EQ(run.app.gpu_screens[0].regions.size(), 4u);
}

TEST(SyntheticGameData, TheBytesAreTheSameEveryRun) {
    EXPECT_EQ(fixtures::synthetic_archive(), fixtures::synthetic_archive());
    EXPECT_EQ(fixtures::synthetic_init_pak(), fixtures::synthetic_init_pak());
    fixtures::SyntheticGameData expansion;
    expansion.expansion = true;
    EXPECT_EQ(fixtures::synthetic_archive(expansion), fixtures::synthetic_archive(expansion));
}

TEST(SyntheticGameData, TheArchiveHoldsWhatStartUpReadsAndTheReadersAcceptIt) {
    const fixtures::Bytes image = fixtures::synthetic_archive();
    const std::vector<tre::Entry> entries = tre::read_entries(image);
    const char* names[] = {"OPTSHPS.PAK",        "OPTPALS.PAK",       "OPTIONS.IFF",  "OPTFONT.SHP",
                           "TYPES\\GUNS.IFF",    "TYPES\\WEAPONS.IFF", "SKELETON.IFF", "SECTORS.IFF",
                           "QUADRANT.IFF",       "BASES.IFF",          "COMODTYP.IFF", fixtures::kSyntheticMissionPath};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_NE(tre::find_entry(entries, name), nullptr);
    }
    const std::vector<std::uint8_t> guns = tre::extract(image, *tre::find_entry(entries, "TYPES\\GUNS.IFF"));
    EXPECT_FALSE(guns::parse_guns_catalog(guns).empty());
    const std::vector<std::uint8_t> weapons = tre::extract(image, *tre::find_entry(entries, "TYPES\\WEAPONS.IFF"));
    EXPECT_FALSE(guns::parse_weapons_catalog(weapons).missiles.empty());
    const std::vector<std::uint8_t> bones = tre::extract(image, *tre::find_entry(entries, "SKELETON.IFF"));
    EXPECT_FALSE(skeleton::parse_skeletons(bones).empty());
    EXPECT_FALSE(screens::load_font(image, entries, "OPTFONT.SHP").empty());
    EXPECT_TRUE(game::parse_new_game_seed(fixtures::synthetic_init_pak()).has_value());
}

TEST(SyntheticGameData, AnAsteroidAppearanceWithItsSkeletonAndAFieldInTheFirstSystem) {
    const fixtures::Bytes image = fixtures::synthetic_archive();
    const std::vector<tre::Entry> entries = tre::read_entries(image);
    const tre::Entry* rock = tre::find_entry(entries, fixtures::kSyntheticAsteroidAppearance);
    ASSERT_NE(rock, nullptr);
    const std::vector<skeleton::Entry> bones =
        skeleton::parse_skeletons(tre::extract(image, *tre::find_entry(entries, "SKELETON.IFF")));
    const screens::AsteroidCollisionBody body = screens::asteroid_collision_body(tre::extract(image, *rock), bones);
    EXPECT_EQ(body.radius, float{fixtures::kSyntheticAsteroidRadius});
    EXPECT_EQ(body.tang, fixtures::kSyntheticAsteroidTang);
    EXPECT_EQ(body.dpot, float{fixtures::kSyntheticAsteroidDpot});
    const std::vector<sectors::System> systems =
        sectors::iter_systems(tre::extract(image, *tre::find_entry(entries, "SECTORS.IFF")));
    ASSERT_EQ(systems.size(), std::size_t{fixtures::kSyntheticSystemCount});
    EXPECT_EQ(game::asteroid_field_records(systems[0]).size(), 1u);
    for (std::size_t i = 1; i < systems.size(); ++i) EXPECT_TRUE(game::asteroid_field_records(systems[i]).empty());
}

TEST(SyntheticGameData, TheSpaceSystemSpawnsAHostileHullWithItsArt) {
    const fixtures::Bytes image = fixtures::synthetic_archive();
    const std::vector<tre::Entry> entries = tre::read_entries(image);
    const std::vector<sectors::System> systems =
        sectors::iter_systems(tre::extract(image, *tre::find_entry(entries, "SECTORS.IFF")));
    ASSERT_GT(systems.size(), std::size_t{fixtures::kSyntheticSpaceSystem});
    const sectors::System& system = systems[fixtures::kSyntheticSpaceSystem];
    ASSERT_EQ(system.wanders.size(), 1u);
    EXPECT_EQ(system.wanders[0].ship_class, fixtures::kSyntheticHostileClass);
    EXPECT_EQ(sectors::wand_pilot_template(system, system.wanders[0]), fixtures::kSyntheticHostilePilot);
    for (std::size_t i = 0; i < systems.size(); ++i)
        if (i != fixtures::kSyntheticSpaceSystem) {
            EXPECT_TRUE(systems[i].wanders.empty());
        }

    const std::vector<skeleton::Entry> bones =
        skeleton::parse_skeletons(tre::extract(image, *tre::find_entry(entries, "SKELETON.IFF")));
    const std::vector<shields::ShieldTier> tiers;
    const std::vector<energy::GeneratorComponent> components;
    sim::Rng rng(1);
    const game::NpcArchive archive{&entries, &image};
    const game::NpcHullSet set = game::load_npc_hull_set(archive, system, {&tiers, &bones, &components}, rng, nullptr);
    ASSERT_EQ(set.hulls.size(), 1u);
    EXPECT_EQ(set.hulls[0].ship_class, fixtures::kSyntheticHostileClass);
    EXPECT_GT(set.hulls[0].armour_capacity[0], 0.0f);
    const std::string art_path = std::string("APPEARNC\\") + fixtures::kSyntheticHostileClass + ".IFF";
    const tre::Entry* art = tre::find_entry(entries, art_path);
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(appearance::parse_ship_appearance(tre::extract(image, *art)).frames.size(), 37u);

    // Its threshold of 100 meets every roll: entering the system spawns the ship, a pirate.
    sim::World world;
    game::spawn_system_encounters(world, system, set, sectors::TeamFormation{}, nullptr, rng);
    ASSERT_EQ(world.objects.size(), 1u);
    const sim::NpcShip* ship = sim::as_npc(world.objects[0].get());
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->hull_index, 0);
    EXPECT_EQ(ship->faction, sim::kFactionPirate);
}

TEST(SyntheticGameData, TheFireballArtHasItsSizesAndFrames) {
    const fixtures::Bytes image = fixtures::synthetic_archive();
    const std::vector<tre::Entry> entries = tre::read_entries(image);
    for (const fixtures::SyntheticExplosionArt& expected : fixtures::kSyntheticExplosionArt) {
        SCOPED_TRACE(expected.name);
        const tre::Entry* entry = tre::find_entry(entries, std::string("APPEARNC\\") + expected.name + ".IFF");
        ASSERT_NE(entry, nullptr);
        const appearance::BodyAppearance body = appearance::parse_attached_body_appearance(tre::extract(image, *entry));
        EXPECT_EQ(body.size, expected.size);
        EXPECT_EQ(body.images.size(), std::size_t{expected.frames});
    }
}

TEST(SyntheticGameData, EveryStockHullHasACockpitThatBuilds) {
    const fixtures::Bytes image = fixtures::synthetic_archive();
    const std::vector<tre::Entry> entries = tre::read_entries(image);
    screens::CockpitFiles files;
    const char* names[] = {"COCKPITS\\CLUNKCK.IFF", "COCKPITS\\FIGHTCK.IFF", "COCKPITS\\MERCHCK.IFF",
                           "COCKPITS\\TUGCK.IFF"};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        const tre::Entry* entry = tre::find_entry(entries, names[i]);
        ASSERT_NE(entry, nullptr);
        files[i] = tre::extract(image, *entry);
    }
    const auto slots = screens::build_cockpit_assets(files, pal::Palette{}, screens::CockpitFiles{});
    for (const auto& slot : slots) {
        ASSERT_TRUE(slot);
        EXPECT_TRUE(slot->views[0]);
        EXPECT_TRUE(slot->crosshair);
    }
}

TEST(SyntheticGameData, TheFolderHoldsTheArchivesAndSeedsAskedFor) {
    struct Case {
        const char* name;
        fixtures::SyntheticGameData data;
        bool tess, vf, optshps;
    };
    const Case cases[] = {
        {"base game", {true, false, true}, true, false, true},
        {"both games", {true, true, true}, true, true, true},
        {"without the interface files", {true, false, false}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        fixtures::write_synthetic_game_data(dir.dir() + "a/b/", c.data);
        EXPECT_EQ(fs::exists(dir.path() / "a/b/TESS.TRE"), c.tess);
        EXPECT_EQ(fs::exists(dir.path() / "a/b/INITCFG.PAK"), c.tess);
        EXPECT_EQ(fs::exists(dir.path() / "a/b/VF.TRE"), c.vf);
        EXPECT_EQ(fs::exists(dir.path() / "a/b/INITVF.PAK"), c.vf);
        const std::vector<std::uint8_t> image = test::read_bytes(dir.path() / "a/b/TESS.TRE");
        EXPECT_EQ(tre::find_entry(tre::read_entries(image), "OPTSHPS.PAK") != nullptr, c.optshps);
    }
}

TEST(SyntheticGameData, TargetingPlaquesAndCommFacesWithSpeechRead) {
    const fixtures::Bytes image = fixtures::synthetic_archive();
    const std::vector<tre::Entry> entries = tre::read_entries(image);
    const auto file = [&](const char* name) {
        const tre::Entry* entry = tre::find_entry(entries, name);
        EXPECT_NE(entry, nullptr) << name;
        return entry ? tre::extract(image, *entry) : std::vector<std::uint8_t>{};
    };
    const std::vector<targetng::RadarTypeIcon> radars = targetng::decode_radar_types(file("TARGETNG.IFF"));
    ASSERT_EQ(radars.size(), std::size_t{fixtures::kSyntheticRadarTypes});
    for (std::size_t t = 0; t < radars.size(); ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(radars[t].id, t + 1);
        EXPECT_TRUE(radars[t].can_lock);
        EXPECT_EQ(radars[t].lock_range, fixtures::kSyntheticRadarRange + 1000u * t);
        EXPECT_EQ(radars[t].contact_colors[6], 106);
    }

    const plaques::Plaques plaques = plaques::parse_plaques(file("PLAQUES.IFF"));
    EXPECT_EQ(plaques.plaques.size(), 3u);
    EXPECT_EQ(plaques.wide_font.size(), 128u);
    EXPECT_EQ(plaques.tiny_font.size(), 128u);
    EXPECT_EQ(plaques.info_words[2], 10);

    screens::CommPresentationAssets comms;
    comms.load(entries, image);
    EXPECT_EQ(comms.face_table_1.size(), std::size_t(fixtures::kSyntheticFaceCount));
    EXPECT_EQ(comms.face_table_2.size(), std::size_t(fixtures::kSyntheticFaceCount));
    for (const std::int32_t face : {0, 3, 300, 303}) {
        SCOPED_TRACE(face);
        const std::vector<shp::Image>* frames = comms.face_frames(face);
        ASSERT_NE(frames, nullptr);
        EXPECT_EQ(frames->size(), 2u);
    }
    EXPECT_EQ(comms.voice_banks.size(), fixtures::kSyntheticSpeechBanks);
    EXPECT_FALSE(comms.speech_clip(0, 1).data.empty());
    EXPECT_FALSE(comms.speech_clip(1, 0).data.empty());
    EXPECT_TRUE(comms.speech_clip(1, 1).data.empty());
}

}  // namespace
}  // namespace voidhaul
