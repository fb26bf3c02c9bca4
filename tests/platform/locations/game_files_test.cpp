#include "platform/locations/game_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fixtures/tre_writer.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

namespace voidhaul::platform {
namespace {

namespace fs = std::filesystem;

class GameFilesTest : public ::testing::Test {
protected:
    test::TempHome home_;
    test::TempDir dir_;
};

TEST_F(GameFilesTest, PathConversionAndExistence) {
    const std::string name = "d\xC3\xA9j\xC3\xA0 vu/f.txt";
    const fs::path p = dir_.write(name, "x");
    EXPECT_EQ(utf8_of(fs_path(dir_.dir() + name)), dir_.dir() + name);
    EXPECT_TRUE(file_exists(utf8_of(p)));
    EXPECT_FALSE(dir_exists(utf8_of(p)));
    EXPECT_TRUE(dir_exists(dir_.dir() + "d\xC3\xA9j\xC3\xA0 vu"));
    EXPECT_FALSE(file_exists(dir_.dir()));
    EXPECT_FALSE(file_exists(""));
    EXPECT_FALSE(dir_exists(""));
    EXPECT_FALSE(file_exists(dir_.dir() + "missing"));
    EXPECT_TRUE(fixed_drive_roots().empty());
}

TEST_F(GameFilesTest, ProbeExactAndCaseVariant) {
    dir_.write("only/tess.tre", "abc");
    dir_.write("both/tess.tre", "abc");
    dir_.write("both/TESS.TRE", "abcdef");
    fs::create_directories(dir_.path() / "folder" / "TESS.TRE");
    fs::create_directories(dir_.path() / "folder" / "tess.tre");

    const ProbedFile only = probe_file(dir_.dir() + "only", "TESS.TRE");
    EXPECT_FALSE(only.exists);
    EXPECT_EQ(only.case_variant, "tess.tre");
    EXPECT_EQ(only.size, 0u);
    EXPECT_EQ(only.modified, 0);

    const ProbedFile both = probe_file(dir_.dir() + "both/", "TESS.TRE");
    EXPECT_TRUE(both.exists);
    EXPECT_EQ(both.case_variant, "");
    EXPECT_EQ(both.size, 6u);
    const auto t = fs::last_write_time(dir_.path() / "both" / "TESS.TRE");
    EXPECT_EQ(both.modified, std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count());

    const ProbedFile folder = probe_file(dir_.dir() + "folder", "TESS.TRE");
    EXPECT_FALSE(folder.exists);
    EXPECT_EQ(folder.case_variant, "");

    const ProbedFile nowhere = probe_file(dir_.dir() + "missing", "TESS.TRE");
    EXPECT_FALSE(nowhere.exists);
    EXPECT_EQ(nowhere.case_variant, "");
}

TEST_F(GameFilesTest, ProbeFollowsSymbolicLinks) {
    dir_.write("real/TESS.TRE", "abcd");
    fs::create_directories(dir_.path() / "links");
    fs::create_symlink(dir_.path() / "real" / "TESS.TRE", dir_.path() / "links" / "tess.tre");
    const ProbedFile p = probe_file(dir_.dir() + "links", "TESS.TRE");
    EXPECT_FALSE(p.exists);
    EXPECT_EQ(p.case_variant, "tess.tre");
    fs::create_symlink(dir_.path() / "real" / "TESS.TRE", dir_.path() / "links" / "TESS.TRE");
    const ProbedFile q = probe_file(dir_.dir() + "links", "TESS.TRE");
    EXPECT_TRUE(q.exists);
    EXPECT_EQ(q.size, 4u);
}

std::string bytes_of(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

std::vector<std::uint8_t> header_only(std::uint32_t count) {
    std::vector<std::uint8_t> image(8, 0);
    fixtures::TreWriter::put_u32(image, 0, count);
    return image;
}

TEST_F(GameFilesTest, CheckDataFileCases) {
    const std::string pak_max(1048576, 'p');
    const struct Case {
        const char* name;
        std::string bytes;
        DataFile kind;
        FileCheck want;
    } kCases[] = {
        {"good archive", bytes_of(fixtures::TreWriter().add("..\\..\\DATA\\GAMEFLOW.IFF", "flow").build()),
         DataFile::kMainArchive, FileCheck::kOk},
        {"good expansion archive", bytes_of(fixtures::TreWriter().add("X", "1").add("DATA\\GAMEFLOW.IFF", "f").build()),
         DataFile::kExpansionArchive, FileCheck::kOk},
        {"no GAMEFLOW.IFF", bytes_of(fixtures::TreWriter().add("DATA\\OTHER.IFF", "x").build()),
         DataFile::kMainArchive, FileCheck::kIncomplete},
        {"count 0", bytes_of(header_only(0)) + std::string(100, '\0'), DataFile::kMainArchive, FileCheck::kNotArchive},
        {"count 100001", bytes_of(header_only(100001)) + std::string(100, '\0'), DataFile::kMainArchive,
         FileCheck::kNotArchive},
        {"count 100000, file too short", bytes_of(header_only(100000)) + std::string(1000, '\0'),
         DataFile::kMainArchive, FileCheck::kNotArchive},
        {"seven bytes", "1234567", DataFile::kMainArchive, FileCheck::kNotArchive},
        {"entry past the end",
         bytes_of(fixtures::TreWriter().add_raw("DATA\\GAMEFLOW.IFF", 0, 100000).build()), DataFile::kMainArchive,
         FileCheck::kNotArchive},
        {"empty archive", "", DataFile::kMainArchive, FileCheck::kEmpty},
        {"empty init", "", DataFile::kMainInit, FileCheck::kEmpty},
        {"init of exactly 1 MiB", pak_max, DataFile::kExpansionInit, FileCheck::kOk},
        {"init one byte more", pak_max + "p", DataFile::kMainInit, FileCheck::kTooLarge},
        {"init contents are not read", "garbage", DataFile::kMainInit, FileCheck::kOk},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const fs::path p = dir_.write("f.bin", c.bytes);
        EXPECT_EQ(check_data_file(utf8_of(p), c.kind), c.want);
    }
    EXPECT_EQ(check_data_file(dir_.dir() + "missing", DataFile::kMainArchive), FileCheck::kMissing);
    EXPECT_EQ(check_data_file(dir_.dir(), DataFile::kMainInit), FileCheck::kMissing);
}

TEST_F(GameFilesTest, Labels) {
    const char* checks[] = {"ok", "missing", "cannot be read", "empty", "not a game archive", "incomplete archive",
                            "too large for this file"};
    for (int i = 0; i < 7; ++i) EXPECT_STREQ(file_check_label(static_cast<FileCheck>(i)), checks[i]);
    EXPECT_STREQ(file_check_label(static_cast<FileCheck>(7)), "");
    const char* copies[] = {"copied and verified",
                            "already there",
                            "a different file is already there",
                            "not enough free disk space",
                            "could not read the source",
                            "could not write the copy",
                            "the copy did not match the source",
                            "cancelled",
                            "the copy is not a valid game file"};
    for (int i = 0; i < 9; ++i) EXPECT_STREQ(copy_status_label(static_cast<CopyStatus>(i)), copies[i]);
    EXPECT_STREQ(copy_status_label(static_cast<CopyStatus>(-1)), "");
}

TEST_F(GameFilesTest, DirIsWritable) {
    EXPECT_TRUE(dir_is_writable(dir_.dir()));
    EXPECT_FALSE(fs::exists(dir_.path() / ".voidhauler_write_test"));
    EXPECT_FALSE(dir_is_writable(""));
    EXPECT_FALSE(dir_is_writable(dir_.dir() + "missing"));
    EXPECT_FALSE(dir_is_writable(utf8_of(dir_.write("plain", "x"))));  // a file where a folder is expected
    EXPECT_FALSE(dir_is_writable("/proc/self"));
}

TEST_F(GameFilesTest, WriteTestNeverFollowsALink) {
    // A link planted under the probe's name must not make the test write through it.
    const fs::path target = dir_.write("elsewhere/victim", "keep");
    fs::create_directories(dir_.path() / "shared");
    fs::create_symlink(target, dir_.path() / "shared" / ".voidhauler_write_test");
    EXPECT_TRUE(dir_is_writable(dir_.dir() + "shared"));
    EXPECT_EQ(test::read_file(target), "keep");
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_.path() / "shared" / ".voidhauler_write_test")));

    // A stale probe file is replaced; a folder of that name makes the folder unwritable.
    dir_.write("stale/.voidhauler_write_test", "old");
    EXPECT_TRUE(dir_is_writable(dir_.dir() + "stale"));
    EXPECT_FALSE(fs::exists(dir_.path() / "stale" / ".voidhauler_write_test"));
    dir_.write("blocked/.voidhauler_write_test/inner", "x");
    EXPECT_FALSE(dir_is_writable(dir_.dir() + "blocked"));
}

}  // namespace
}  // namespace voidhaul::platform
