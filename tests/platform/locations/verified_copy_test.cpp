#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/locations/game_files.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

namespace voidhaul::platform {
namespace {

namespace fs = std::filesystem;

class VerifiedCopyTest : public ::testing::Test {
protected:
    std::string path(const std::string& rel) const { return dir_.dir() + rel; }
    bool exists(const std::string& rel) const { return fs::exists(fs::symlink_status(dir_.path() / rel)); }
    std::string read(const std::string& rel) const { return test::read_file(dir_.path() / rel); }

    test::TempHome home_;
    test::TempDir dir_;
};

std::string pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return s;
}

TEST_F(VerifiedCopyTest, CopiesARangeAndCountsProgressTwice) {
    const std::string data = pattern(3 * 1048576 + 17);  // several chunks
    dir_.write("image.bin", data);
    CopyProgress progress;
    const CopyResult r = copy_range_verified(path("image.bin"), 100, 2 * 1048576 + 5, path("out/sub/TESS.TRE"),
                                             false, &progress, {});
    EXPECT_EQ(r.status, CopyStatus::kCopied);
    EXPECT_EQ(r.detail, path("out/sub/TESS.TRE"));
    EXPECT_EQ(read("out/sub/TESS.TRE"), data.substr(100, 2 * 1048576 + 5));
    EXPECT_FALSE(exists("out/sub/TESS.TRE.part"));
    EXPECT_EQ(progress.total.load(), 2u * (2 * 1048576 + 5));
    EXPECT_EQ(progress.done.load(), progress.total.load());
    EXPECT_EQ(fs::last_write_time(dir_.path() / "out/sub/TESS.TRE"), fs::last_write_time(dir_.path() / "image.bin"));
}

TEST_F(VerifiedCopyTest, ZeroLength) {
    dir_.write("src", "abc");
    EXPECT_EQ(copy_range_verified(path("src"), 3, 0, path("empty"), false, nullptr, {}).status, CopyStatus::kCopied);
    EXPECT_TRUE(exists("empty"));
    EXPECT_EQ(read("empty"), "");
    CopyProgress progress;
    EXPECT_EQ(copy_range_verified(path("src"), 0, 0, path("empty"), false, &progress, {}).status,
              CopyStatus::kAlreadyThere);
}

TEST_F(VerifiedCopyTest, SourceOutOfRange) {
    dir_.write("src", "abcdef");
    const struct {
        const char* name;
        std::uint64_t offset, length;
    } kCases[] = {{"offset past end", 7, 0}, {"length past end", 2, 5}, {"huge length", 0, ~0ull}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CopyProgress progress;
        const CopyResult r = copy_range_verified(path("src"), c.offset, c.length, path("dst"), true, &progress, {});
        EXPECT_EQ(r.status, CopyStatus::kSourceUnreadable);
        EXPECT_EQ(r.detail, path("src"));
        EXPECT_EQ(progress.total.load(), 0u);
    }
    EXPECT_EQ(copy_file_verified(path("missing"), path("dst"), true, nullptr).status, CopyStatus::kSourceUnreadable);
    EXPECT_FALSE(exists("dst"));
}

TEST_F(VerifiedCopyTest, ExistingDestination) {
    dir_.write("src", "new content");
    dir_.write("same", "new content");
    dir_.write("other", "old content!");
    const auto old_time = fs::last_write_time(dir_.path() / "same");

    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replace" : "keep");
        CopyProgress progress;
        const CopyResult r = copy_file_verified(path("src"), path("same"), replace, &progress);
        EXPECT_EQ(r.status, CopyStatus::kAlreadyThere);
        EXPECT_EQ(progress.done.load(), 22u);
        EXPECT_EQ(fs::last_write_time(dir_.path() / "same"), old_time);  // not rewritten
    }

    const CopyResult keep = copy_file_verified(path("src"), path("other"), false, nullptr);
    EXPECT_EQ(keep.status, CopyStatus::kDifferentFile);
    EXPECT_EQ(keep.detail, path("other"));
    EXPECT_EQ(read("other"), "old content!");

    EXPECT_EQ(copy_file_verified(path("src"), path("other"), true, nullptr).status, CopyStatus::kCopied);
    EXPECT_EQ(read("other"), "new content");
}

TEST_F(VerifiedCopyTest, CancelLeavesNoPartAndKeepsTheTarget) {
    dir_.write("src", pattern(2 * 1048576));
    dir_.write("dst", "old");
    CopyProgress progress;
    progress.cancel = true;
    const CopyResult r = copy_file_verified(path("src"), path("dst"), true, &progress);
    EXPECT_EQ(r.status, CopyStatus::kCancelled);
    EXPECT_EQ(r.detail, "");
    EXPECT_FALSE(exists("dst.part"));
    EXPECT_EQ(read("dst"), "old");
}

TEST_F(VerifiedCopyTest, ContentCheckRejectsBeforeTheRename) {
    dir_.write("src", "not an archive");
    dir_.write("dst", "old");
    std::string checked;
    const CopyResult r = copy_range_verified(path("src"), 0, 14, path("dst"), true, nullptr,
                                             [&](const std::string& temp) {
                                                 checked = temp;
                                                 return std::string("not a usable game archive (empty)");
                                             });
    EXPECT_EQ(r.status, CopyStatus::kInvalidGameFile);
    EXPECT_EQ(r.detail, "not a usable game archive (empty)");
    EXPECT_EQ(checked, path("dst.part"));
    EXPECT_FALSE(exists("dst.part"));
    EXPECT_EQ(read("dst"), "old");

    EXPECT_EQ(copy_range_verified(path("src"), 0, 14, path("dst"), true, nullptr,
                                  [](const std::string&) { return std::string(); })
                  .status,
              CopyStatus::kCopied);
    EXPECT_EQ(read("dst"), "not an archive");
}

TEST_F(VerifiedCopyTest, WriteFailuresLeaveNoPart) {
    dir_.write("src", "payload");
    // A regular file where the destination's folder should be: the .part cannot be created.
    dir_.write("blocker", "x");
    const CopyResult open_fail = copy_file_verified(path("src"), path("blocker/dst"), true, nullptr);
    EXPECT_EQ(open_fail.status, CopyStatus::kWriteFailed);
    EXPECT_EQ(open_fail.detail, path("blocker/dst.part"));
    EXPECT_EQ(read("blocker"), "x");

    // A non-empty folder at the destination: the final rename fails.
    dir_.write("folder/keep", "k");
    const CopyResult rename_fail = copy_file_verified(path("src"), path("folder"), true, nullptr);
    EXPECT_EQ(rename_fail.status, CopyStatus::kWriteFailed);
    EXPECT_EQ(rename_fail.detail, path("folder"));
    EXPECT_FALSE(exists("folder.part"));
    EXPECT_EQ(read("folder/keep"), "k");

    // Without replace the folder is a different file and is left alone.
    EXPECT_EQ(copy_file_verified(path("src"), path("folder"), false, nullptr).status, CopyStatus::kDifferentFile);
}

TEST_F(VerifiedCopyTest, StalePartIsNotFollowed) {
    dir_.write("src", "payload");
    const fs::path victim = dir_.write("victim", "keep me");
    fs::create_symlink(victim, dir_.path() / "dst.part");
    EXPECT_EQ(copy_file_verified(path("src"), path("dst"), false, nullptr).status, CopyStatus::kCopied);
    EXPECT_EQ(read("victim"), "keep me");
    EXPECT_EQ(read("dst"), "payload");
    EXPECT_FALSE(exists("dst.part"));
}

TEST_F(VerifiedCopyTest, FilesIdentical) {
    dir_.write("a", "same");
    dir_.write("b", "same");
    dir_.write("c", "diff");
    dir_.write("d", "longer");
    EXPECT_TRUE(files_identical(path("a"), path("b")));
    EXPECT_FALSE(files_identical(path("a"), path("c")));
    EXPECT_FALSE(files_identical(path("a"), path("d")));
    EXPECT_FALSE(files_identical(path("a"), path("missing")));
}

class TreeCopyTest : public VerifiedCopyTest {
protected:
    void SetUp() override {
        dir_.write("from/voidhauler.ini", "a=1\n");
        dir_.write("from/savegame/one.sav", "save1");
        dir_.write("from/savegame/deep/two.sav", "save2");
        dir_.write("to/savegame/one.sav", "changed");
        dir_.write("to/voidhauler.ini", "a=1\n");
    }
    const std::vector<std::string> names_{"voidhauler.ini", "savegame", "music"};
};

TEST_F(TreeCopyTest, WithoutReplaceADifferingFileStopsEverything) {
    const TreeCopyResult r = copy_tree_verified(path("from"), path("to"), names_, false, nullptr);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.differing, std::vector<std::string>{"savegame/one.sav"});
    EXPECT_EQ(r.copied, 0);
    EXPECT_EQ(r.error, "");
    EXPECT_FALSE(exists("to/savegame/deep"));
    EXPECT_EQ(read("to/savegame/one.sav"), "changed");
}

TEST_F(TreeCopyTest, WithReplaceCountsOnlyFilesWritten) {
    CopyProgress progress;
    const TreeCopyResult r = copy_tree_verified(path("from"), path("to/"), names_, true, &progress);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.differing.empty());
    EXPECT_EQ(r.copied, 2);  // voidhauler.ini was already there
    EXPECT_EQ(read("to/savegame/one.sav"), "save1");
    EXPECT_EQ(read("to/savegame/deep/two.sav"), "save2");
    EXPECT_EQ(progress.done.load(), progress.total.load());
}

TEST_F(TreeCopyTest, EmptyNamesAndFailures) {
    const TreeCopyResult none = copy_tree_verified(path("nowhere"), path("to"), {}, false, nullptr);
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.copied, 0);

    dir_.write("to2/savegame", "a file where a folder should be");
    const TreeCopyResult r = copy_tree_verified(path("from"), path("to2"), {"voidhauler.ini", "savegame"}, true, nullptr);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.copied, 1);
    EXPECT_NE(r.error.find(": could not write the copy"), std::string::npos) << r.error;
    EXPECT_EQ(read("to2/voidhauler.ini"), "a=1\n");
}

}  // namespace
}  // namespace voidhaul::platform
