#include "platform/os/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/fifo_guard.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace voidhaul::platform {
namespace {

namespace fs = std::filesystem;

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

mode_t mode_of(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

TEST(ReplaceFile, WhateverLiesAtTheTemporaryNameIsNeitherFollowedNorHarmed) {
    enum Planted { kLinkToVictim, kDanglingLink, kFifo, kRegularFile, kFolder };
    const struct {
        const char* name;
        Planted planted;
        bool stays;  // a regular file or folder may be another writer's and is left alone
    } kCases[] = {
        {"link to a file elsewhere", kLinkToVictim, false},
        {"dangling link", kDanglingLink, false},
        {"FIFO", kFifo, false},
        {"another writer's temporary file", kRegularFile, true},
        {"folder", kFolder, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path victim = dir.write("victim", "keep me");
        const fs::path target = dir.write("home/README.txt", "old");
        const fs::path temp = dir.path() / "home/README.txt.tmp";
        switch (c.planted) {
            case kLinkToVictim: fs::create_symlink(victim, temp); break;
            case kDanglingLink: fs::create_symlink(dir.path() / "created_through_link", temp); break;
            case kFifo: ASSERT_EQ(::mkfifo(temp.c_str(), 0600), 0); break;
            case kRegularFile: dir.write("home/README.txt.tmp", "half"); break;
            case kFolder: fs::create_directories(temp / "x"); break;
        }

        bool replaced = false;
        EXPECT_TRUE(test::finishes_without_fifo_partner(temp.string(), [&] {
            replaced = replace_file_text(target.string(), "new text\n");
        }));
        EXPECT_TRUE(replaced);
        EXPECT_EQ(test::read_file(target), "new text\n");
        EXPECT_EQ(test::read_file(victim), "keep me");
        EXPECT_FALSE(fs::exists(dir.path() / "created_through_link"));
        const std::set<std::string> expected =
            c.stays ? std::set<std::string>{"README.txt", "README.txt.tmp"} : std::set<std::string>{"README.txt"};
        EXPECT_EQ(names_in(dir.path() / "home"), expected);
        if (c.planted == kRegularFile) {
            EXPECT_EQ(test::read_file(temp), "half");
        }
        if (c.planted == kFolder) {
            EXPECT_TRUE(fs::is_directory(temp / "x"));
        }
    }
}

TEST(ReplaceFile, TwoWritersAtOnceNeverTearTheFile) {
    test::TempDir dir;
    const std::string target = (dir.path() / "voidhauler.ini").string();
    // Large enough that one write cannot finish between two of the other's.
    const std::string a(256 * 1024, 'a');
    const std::string b(256 * 1024, 'b');
    ASSERT_TRUE(replace_file_text(target, a));

    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::atomic<int> failed{0};
    std::thread reader([&] {
        while (!stop.load()) {
            const std::string seen = test::read_file(target);
            if (seen != a && seen != b) ++torn;
        }
    });
    auto writer = [&](const std::string& text) {
        for (int i = 0; i < 40; ++i)
            if (!replace_file_text(target, text)) ++failed;
    };
    std::thread first(writer, a);
    std::thread second(writer, b);
    first.join();
    second.join();
    stop = true;
    reader.join();

    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(failed.load(), 0);
    const std::string last = test::read_file(target);
    EXPECT_TRUE(last == a || last == b);
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"voidhauler.ini"});
}

TEST(ReplaceFile, KeepsThePermissionBitsOfTheFileItReplaces) {
    test::TempDir dir;
    const struct {
        const char* name;
        mode_t mode;
    } kCases[] = {{"private", 0600}, {"group readable", 0640}, {"read-only", 0444}, {"open", 0666}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const fs::path target = dir.write(c.name, "old");
        ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        ASSERT_TRUE(replace_file_text(target.string(), "new"));
        EXPECT_EQ(test::read_file(target), "new");
        EXPECT_EQ(mode_of(target), c.mode);
    }

    // A new file gets the usual mode less the umask.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    const fs::path fresh = dir.path() / "fresh";
    ASSERT_TRUE(replace_file_text(fresh.string(), "x"));
    EXPECT_EQ(mode_of(fresh), 0666 & ~mask);
}

TEST(ReplaceFile, FailuresLeaveTheTargetAndNoTemporaryFile) {
    test::TempDir dir;
    // The rename fails: a non-empty folder holds the target's name.
    fs::create_directories(dir.path() / "target" / "x");
    EXPECT_FALSE(replace_file_text((dir.path() / "target").string(), "new"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "target" / "x"));
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"target"});

    // The bytes cannot be written.
    const fs::path file = dir.write("file", "old");
    {
        test::FileSizeLimit no_growth(0);
        EXPECT_FALSE(replace_file_text(file.string(), "new"));
    }
    EXPECT_EQ(test::read_file(file), "old");
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"file", "target"}));

    // The folder is missing.
    EXPECT_FALSE(replace_file_text((dir.path() / "missing" / "file").string(), "new"));
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

TEST(ReplaceFile, AnUnfinishedReplacementIsRemoved) {
    test::TempDir dir;
    const fs::path target = dir.write("target", "old");
    std::string temp;
    {
        FileReplacement file;
        ASSERT_TRUE(file.open(target.string(), ".part"));
        temp = file.temp_path();
        EXPECT_EQ(temp, target.string() + ".part");
        ASSERT_TRUE(file.write("new", 3));
        EXPECT_TRUE(fs::exists(temp));
    }
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(test::read_file(target), "old");
}

}  // namespace
}  // namespace voidhaul::platform
