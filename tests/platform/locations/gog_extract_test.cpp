#include "platform/locations/gog_extract.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/iso9660_image.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"
#include "util/iso9660.h"

namespace voidhaul::platform {
namespace {

namespace fs = std::filesystem;
using fixtures::iso_dir;
using fixtures::iso_file;
using fixtures::IsoNode;

IsoNode interleaved(std::string identifier, std::string data) {
    IsoNode node = iso_file(std::move(identifier), std::move(data));
    node.file_unit_size = 1;
    node.interleave_gap = 1;
    return node;
}

// Where a file of the image lies, as the reader lists it.
iso9660::File listed(const std::string& image, const std::string& path) {
    auto source = iso9660::open_file(image);
    const iso9660::Listing listing = iso9660::list_files(*source);
    const iso9660::File* file = iso9660::find_file(listing, path);
    return file ? *file : iso9660::File{};
}

struct Install {
    test::TempHome env;
    std::string folder = env.tmp() + "store/";
    std::string image = folder + "GAME.GOG";
    std::string dest = env.home() + "data";

    Install() { fs::create_directories(folder); }
    void loose(const std::string& name, const std::string& bytes) {
        env.root().write("tmp/store/" + name, bytes);
    }
    void image_with(std::vector<IsoNode> root) { fixtures::write_iso(image, fixtures::iso_image(std::move(root))); }
};

constexpr std::int64_t kPlenty = INT64_MAX;

TEST(GogExtract, PlansArchivesFromTheImageAndInitFilesFromBeside) {
    Install in;
    in.image_with({iso_file("TESS.TRE;1", std::string(5000, 't')), iso_file("README.TXT;1", "hi")});
    in.loose("INITCFG.PAK", std::string(300, 'c'));
    in.loose("INITVF.PAK", std::string(200, 'v'));

    const GogExtractPlan plan = plan_gog_extract(in.image, in.dest, kPlenty);
    EXPECT_EQ(plan.image, in.image);
    EXPECT_EQ(plan.error, "");
    ASSERT_EQ(plan.copies.size(), 3u);
    const iso9660::File tess = listed(in.image, "TESS.TRE");
    ASSERT_EQ(tess.size, 5000u);

    const ExtractCopy& a = plan.copies[0];
    EXPECT_EQ(a.file, DataFile::kMainArchive);
    EXPECT_EQ(a.source, in.image);
    EXPECT_TRUE(a.from_image);
    EXPECT_EQ(a.offset, tess.offset);
    EXPECT_EQ(a.size, 5000u);
    EXPECT_EQ(a.destination, in.dest + "/TESS.TRE");

    const ExtractCopy& b = plan.copies[1];
    EXPECT_EQ(b.file, DataFile::kMainInit);
    EXPECT_EQ(b.source, in.folder + "INITCFG.PAK");
    EXPECT_FALSE(b.from_image);
    EXPECT_EQ(b.offset, 0u);
    EXPECT_EQ(b.size, 300u);
    EXPECT_EQ(b.destination, in.dest + "/INITCFG.PAK");
    EXPECT_EQ(plan.copies[2].file, DataFile::kExpansionInit);
    EXPECT_EQ(plan.copies[2].destination, in.dest + "/INITVF.PAK");

    EXPECT_EQ(plan.notes, std::vector<std::string>{"VF.TRE (not in the image)"});
    EXPECT_EQ(plan.total_bytes, 5500u);
    EXPECT_EQ(plan_summary(plan), "TESS.TRE, INITCFG.PAK and INITVF.PAK (6 KiB)");
}

TEST(GogExtract, FailureAndNoteTable) {
    const struct {
        const char* name;
        std::vector<IsoNode> root;
        std::vector<const char*> loose;
        std::string error;
        std::vector<std::string> notes;
        std::vector<std::string> destinations;
    } kCases[] = {
        {"nothing of ours", {iso_file("README.TXT;1", "x")}, {"INITCFG.PAK"},
         "The disc image holds neither TESS.TRE nor VF.TRE.",
         {"TESS.TRE (not in the image)", "VF.TRE (not in the image)"}, {}},
        {"archive in a sub-directory", {iso_dir("DATA", {iso_file("TESS.TRE;1", "x")})}, {},
         "The disc image holds neither TESS.TRE nor VF.TRE.",
         {"TESS.TRE (not in the image)", "VF.TRE (not in the image)"}, {}},
        {"only archive interleaved", {interleaved("TESS.TRE;1", "x")}, {"INITCFG.PAK"},
         "The disc image's game files cannot be read: TESS.TRE is in the image, but it is stored interleaved.",
         {"TESS.TRE (stored in a way Voidhauler cannot read: it is stored interleaved)", "VF.TRE (not in the image)"},
         {}},
        {"both archives interleaved", {interleaved("TESS.TRE;1", "x"), interleaved("VF.TRE;1", "y")}, {},
         "The disc image's game files cannot be read: TESS.TRE is in the image, but it is stored interleaved and "
         "VF.TRE is in the image, but it is stored interleaved.",
         {"TESS.TRE (stored in a way Voidhauler cannot read: it is stored interleaved)",
          "VF.TRE (stored in a way Voidhauler cannot read: it is stored interleaved)"},
         {}},
        {"one readable, one interleaved", {interleaved("TESS.TRE;1", "x"), iso_file("VF.TRE;1", "y")}, {},
         "",
         {"TESS.TRE (stored in a way Voidhauler cannot read: it is stored interleaved)",
          "INITCFG.PAK (not next to the image; New Game needs it)",
          "INITVF.PAK (not next to the image; New Game needs it)"},
         {"VF.TRE"}},
        {"lower-case names in the image and beside it", {iso_file("tess.tre;1", "x"), iso_file("Vf.Tre;1", "y")},
         {"initcfg.pak", "InitVF.pak"}, "", {}, {"TESS.TRE", "VF.TRE", "INITCFG.PAK", "INITVF.PAK"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Install in;
        in.image_with(c.root);
        for (const char* name : c.loose) in.loose(name, "pak");
        const GogExtractPlan plan = plan_gog_extract(in.image, in.dest + "/", kPlenty);
        EXPECT_EQ(plan.error, c.error);
        EXPECT_EQ(plan.notes, c.notes);
        std::vector<std::string> destinations;
        for (const ExtractCopy& copy : plan.copies) {
            EXPECT_EQ(copy.destination.rfind(in.dest + "/", 0), 0u);
            destinations.push_back(copy.destination.substr(in.dest.size() + 1));
            if (!copy.from_image) {
                EXPECT_TRUE(fs::is_regular_file(copy.source)) << copy.source;
            }
        }
        EXPECT_EQ(destinations, c.destinations);
    }
}

TEST(GogExtract, LowerCaseLooseFileIsCopiedUnderItsOwnName) {
    Install in;
    in.image_with({iso_file("TESS.TRE;1", "x")});
    in.loose("initcfg.pak", "pak");
    const GogExtractPlan plan = plan_gog_extract(in.image, in.dest, kPlenty);
    ASSERT_EQ(plan.copies.size(), 2u);
    EXPECT_EQ(plan.copies[1].source, in.folder + "initcfg.pak");
    EXPECT_EQ(plan.copies[1].destination, in.dest + "/INITCFG.PAK");
}

TEST(GogExtract, ImagesThatCannotBeRead) {
    Install in;
    EXPECT_EQ(plan_gog_extract(in.folder + "GAME.GOG", in.dest, kPlenty).error, "The disc image could not be opened.");
    EXPECT_EQ(plan_gog_extract(in.folder, in.dest, kPlenty).error, "The disc image could not be opened.");

    // A raw 2352-byte-sector image fails with the reader's own message.
    const auto raw = fixtures::to_raw_sectors(fixtures::build_iso(fixtures::iso_image({iso_file("TESS.TRE;1", "x")})));
    const auto path = in.env.root().write("tmp/store/GAME.bin", raw);
    iso9660::MemorySource source(raw);
    const std::string message = iso9660::list_files(source).message;
    ASSERT_FALSE(message.empty());
    const GogExtractPlan plan = plan_gog_extract(path.string(), in.dest, kPlenty);
    EXPECT_EQ(plan.error, message);
    EXPECT_TRUE(plan.copies.empty());
}

TEST(GogExtract, FreeSpaceCheck) {
    Install in;
    in.image_with({iso_file("TESS.TRE;1", std::string(1000, 't'))});
    in.loose("INITCFG.PAK", std::string(24, 'c'));
    const std::uint64_t total = 1024;
    const std::int64_t exact = static_cast<std::int64_t>(total + kExtractSpareBytes);

    const GogExtractPlan none = plan_gog_extract(in.image, in.dest, 0);
    EXPECT_EQ(none.error, "Not enough free disk space: 64.0 MiB needed, 0 KiB free.");
    EXPECT_TRUE(none.copies.empty());
    EXPECT_EQ(none.total_bytes, total);
    const std::vector<std::string> notes = {"VF.TRE (not in the image)",
                                            "INITVF.PAK (not next to the image; New Game needs it)"};
    EXPECT_EQ(none.notes, notes);

    const GogExtractPlan short_by_one = plan_gog_extract(in.image, in.dest, exact - 1);
    EXPECT_EQ(short_by_one.error, "Not enough free disk space: 64.0 MiB needed, 64.0 MiB free.");

    const GogExtractPlan enough = plan_gog_extract(in.image, in.dest, exact);
    EXPECT_EQ(enough.error, "");
    EXPECT_EQ(enough.copies.size(), 2u);

    // Measured at the nearest existing ancestor of a destination that does not exist yet.
    const std::string deep = in.env.home() + "not/yet/there";
    const GogExtractPlan measured = plan_gog_extract(in.image, deep, -1);
    const std::uintmax_t available = fs::space(in.env.home()).available;
    if (available >= total + kExtractSpareBytes) {
        EXPECT_EQ(measured.error, "");
        EXPECT_EQ(measured.copies.size(), 2u);
    } else {
        EXPECT_EQ(measured.error.rfind("Not enough free disk space: ", 0), 0u);
    }
    EXPECT_FALSE(fs::exists(in.env.home() + "not"));
}

TEST(GogExtract, SummaryAndSizeTexts) {
    const struct { std::uint64_t bytes; const char* text; } kSizes[] = {
        {0, " (0 KiB)"},         {1, " (1 KiB)"},        {1024, " (1 KiB)"},   {1025, " (2 KiB)"},
        {1048575, " (1024 KiB)"}, {1048576, " (1 MiB)"}, {1572864, " (1.5 MiB)"}, {13107200, " (12.5 MiB)"},
        {3 * 1048576ull, " (3 MiB)"},
    };
    for (const auto& c : kSizes) {
        SCOPED_TRACE(c.bytes);
        GogExtractPlan plan;
        plan.total_bytes = c.bytes;
        EXPECT_EQ(plan_summary(plan), c.text);
    }
    GogExtractPlan plan;
    plan.total_bytes = 13107200;
    const DataFile kAll[] = {DataFile::kMainArchive, DataFile::kExpansionArchive, DataFile::kMainInit,
                             DataFile::kExpansionInit};
    const char* kLines[] = {"TESS.TRE (12.5 MiB)", "TESS.TRE and VF.TRE (12.5 MiB)",
                            "TESS.TRE, VF.TRE and INITCFG.PAK (12.5 MiB)",
                            "TESS.TRE, VF.TRE, INITCFG.PAK and INITVF.PAK (12.5 MiB)"};
    for (int i = 0; i < 4; ++i) {
        plan.copies.push_back({kAll[i], "", false, 0, 0, ""});
        EXPECT_EQ(plan_summary(plan), kLines[i]);
    }
}

TEST(GogExtract, StoreNamesAndImageLookup) {
    const struct { const char* path; const char* file; const char* store; } kNames[] = {
        {"/games/store/GAME.bin", "GAME.bin", "Steam"}, {"/games/store/game.BIN", "game.BIN", "Steam"},
        {"GAME.GOG", "GAME.GOG", "GOG"},                {"/games/store/", "", "GOG"},
        {"", "", "GOG"},                                {"/games/GAME.bin.bak", "GAME.bin.bak", "GOG"},
    };
    for (const auto& c : kNames) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(image_file_name(c.path), c.file);
        EXPECT_STREQ(install_store_name(c.path), c.store);
    }

    test::TempHome env;
    const std::string both = env.tmp() + "both";
    env.root().write("tmp/both/GAME.bin", "x");
    env.root().write("tmp/both/GAME.GOG", "x");
    EXPECT_EQ(install_image_in(both), both + "/GAME.GOG");
    env.root().write("tmp/steam/game.bin", "x");
    EXPECT_EQ(install_image_in(env.tmp() + "steam/"), env.tmp() + "steam/game.bin");
    fs::create_directories(env.tmp() + "empty");
    EXPECT_EQ(install_image_in(env.tmp() + "empty"), "");
    EXPECT_EQ(install_image_in(env.tmp() + "missing"), "");
}

}  // namespace
}  // namespace voidhaul::platform
