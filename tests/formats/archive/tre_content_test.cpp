#include "formats/archive/tre.h"

#include "fixtures/tre_writer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace voidhaul {
namespace {

namespace fs = std::filesystem;
using fixtures::TreWriter;
using Bytes = std::vector<unsigned char>;

Bytes text_bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

std::set<std::string> tree_of(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        out.insert(fs::relative(e.path(), root).string() + (e.is_directory() ? "/" : ""));
    }
    return out;
}

// The content root is process-wide; each test leaves it empty again.
class TreContent : public ::testing::Test {
protected:
    void SetUp() override {
        root = (tmp.path() / "home" / "content" / "tess").string();
        tre::set_content_root(root);
    }
    void TearDown() override { tre::set_content_root(""); }

    test::TempDir tmp;
    std::string root;
};

TEST(TreContentRoot, StartsEmptyAndIsCreatedWithItsParents) {
    EXPECT_EQ(tre::content_root(), "");
    test::TempDir tmp;
    const std::string root = tmp.dir() + "home/content/vf";
    tre::set_content_root(root);
    EXPECT_EQ(tre::content_root(), root);
    EXPECT_TRUE(fs::is_directory(root));
    tre::set_content_root("");
    EXPECT_EQ(tre::content_root(), "");
}

TEST(TreContentRoot, FailureToCreateIsIgnoredAndPackedBytesStillCome) {
    test::TempDir tmp;
    tmp.write("blocker", "a file where a folder should be");
    const std::string root = tmp.dir() + "blocker/content/tess";
    EXPECT_NO_THROW(tre::set_content_root(root));
    EXPECT_EQ(tre::content_root(), root);
    const Bytes image = TreWriter().add("DATA\\A.IFF", "packed").build();
    const auto entries = tre::read_entries(image);
    EXPECT_EQ(tre::extract(image, entries[0]), text_bytes("packed"));
    tre::set_content_root("");
}

TEST_F(TreContent, NonEmptyLooseFileReplacesTheEntryOnEveryCall) {
    const Bytes image = TreWriter().add("..\\..\\DATA\\OPTIONS\\OPTSHPS.PAK", "packed").add("TOP.IFF", "top").build();
    const auto entries = tre::read_entries(image);
    EXPECT_EQ(tre::extract(image, entries[0]), text_bytes("packed"));

    tmp.write("home/content/tess/DATA/OPTIONS/OPTSHPS.PAK", "a longer loose file than the packed one");
    EXPECT_EQ(tre::extract(image, entries[0]), text_bytes("a longer loose file than the packed one"));
    tmp.write("home/content/tess/DATA/OPTIONS/OPTSHPS.PAK", "x");
    EXPECT_EQ(tre::extract(image, entries[0]), text_bytes("x"));
    tmp.write("home/content/tess/TOP.IFF", "loose top");
    EXPECT_EQ(tre::extract(image, entries[1]), text_bytes("loose top"));
}

TEST_F(TreContent, UnusableLooseFilesFallBackToThePackedBytes) {
    const Bytes image = TreWriter().add("DATA\\EMPTY.IFF", "packed1").add("DATA\\DIR.IFF", "packed2")
                            .add("DATA\\MISSING.IFF", "packed3").add("DATA\\Case.IFF", "packed4").build();
    const auto entries = tre::read_entries(image);
    tmp.write("home/content/tess/DATA/EMPTY.IFF", "");
    fs::create_directories(tmp.path() / "home/content/tess/DATA/DIR.IFF");
    tmp.write("home/content/tess/DATA/CASE.IFF", "other case");
    const char* kPacked[] = {"packed1", "packed2", "packed3", "packed4"};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].path);
        EXPECT_EQ(tre::extract(image, entries[i]), text_bytes(kPacked[i]));
    }
}

// A link below the content root may lead elsewhere inside it, never outside: a folder link
// and a file link to outside files are passed over for the packed bytes.
TEST_F(TreContent, LinksLeadingOutOfTheRootAreNotFollowed) {
    const Bytes image = TreWriter()
                            .add("DATA\\SECRET.IFF", "packed1")
                            .add("MORE\\FILE.IFF", "packed2")
                            .add("INNER\\OK.IFF", "packed3")
                            .build();
    const auto entries = tre::read_entries(image);
    tmp.write("outside/SECRET.IFF", "outside bytes");
    tmp.write("outside/FILE.IFF", "outside file");
    tmp.write("home/content/tess/REAL/OK.IFF", "inside bytes");
    fs::create_directories(tmp.path() / "home/content/tess/MORE");
    fs::create_directory_symlink(tmp.path() / "outside", tmp.path() / "home/content/tess/DATA");
    fs::create_symlink(tmp.path() / "outside/FILE.IFF", tmp.path() / "home/content/tess/MORE/FILE.IFF");
    fs::create_directory_symlink("REAL", tmp.path() / "home/content/tess/INNER");

    EXPECT_EQ(tre::extract(image, entries[0]), text_bytes("packed1"));
    EXPECT_EQ(tre::extract(image, entries[1]), text_bytes("packed2"));
    EXPECT_EQ(tre::extract(image, entries[2]), text_bytes("inside bytes"));
}

// A FIFO neither blocks the read nor counts as a file; a file larger than an entry's u32
// length can describe is not read (a sparse file: nothing is written to disk).
TEST_F(TreContent, FifosAndOversizedLooseFilesFallBackToThePackedBytes) {
    const Bytes image = TreWriter().add("DATA\\PIPE.IFF", "packed1").add("DATA\\HUGE.IFF", "packed2").build();
    const auto entries = tre::read_entries(image);
    fs::create_directories(tmp.path() / "home/content/tess/DATA");
    ASSERT_EQ(::mkfifo((tmp.path() / "home/content/tess/DATA/PIPE.IFF").c_str(), 0600), 0);
    const fs::path huge = tmp.write("home/content/tess/DATA/HUGE.IFF", "x");
    fs::resize_file(huge, tre::kMaxLooseFileBytes + 1);

    EXPECT_EQ(tre::extract(image, entries[0]), text_bytes("packed1"));
    EXPECT_EQ(tre::extract(image, entries[1]), text_bytes("packed2"));
}

TEST(TreMirroredPath, DropsEmptyDotAndDotDotParts) {
    const struct {
        const char* path;
        std::vector<std::string> parts;
    } kCases[] = {
        {"a\\\\.\\..\\b/c", {"a", "b", "c"}},
        {"\\..\\", {}},
        {"..\\..\\DATA\\OPTIONS\\OPTSHPS.PAK", {"DATA", "OPTIONS", "OPTSHPS.PAK"}},
        {"Data\\MixedCase.iff", {"Data", "MixedCase.iff"}},
        {"", {}},
        {"NAME", {"NAME"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(tre::mirrored_path_parts(c.path), c.parts);
    }
}

// Entry paths come from the archive file: none of them may reach a file outside the root.
TEST_F(TreContent, HostileEntryPathsStayUnderTheContentRoot) {
    const std::string abs_peek = tmp.dir() + "PEEK.IFF";
    std::vector<std::string> abs_parts;
    for (const auto& p : fs::path(abs_peek)) {
        if (p != "/" && !p.empty()) abs_parts.push_back(p.string());
    }
    const struct {
        std::string path;
        std::vector<std::string> parts;
    } kHostile[] = {
        {"..\\..\\PEEK.IFF", {"PEEK.IFF"}},
        {"../../PEEK.IFF", {"PEEK.IFF"}},
        {"..\\..\\..\\PEEK.IFF", {"PEEK.IFF"}},
        {"DATA\\..\\..\\..\\..\\PEEK.IFF", {"DATA", "PEEK.IFF"}},
        {"DATA/../../../../PEEK.IFF", {"DATA", "PEEK.IFF"}},
        {"\\PEEK.IFF", {"PEEK.IFF"}},
        {abs_peek, abs_parts},
        {".\\.\\PEEK.IFF", {"PEEK.IFF"}},
        {"DATA\\\\\\PEEK.IFF", {"DATA", "PEEK.IFF"}},
        {"..", {}},
        {"..\\", {}},
        {"/", {}},
        {"", {}},
        {"...\\PEEK.IFF", {"...", "PEEK.IFF"}},
        {"C:\\PEEK.IFF", {"C:", "PEEK.IFF"}},
    };
    // What a naive join of the root and these paths would reach.
    tmp.write("PEEK.IFF", "outside");
    tmp.write("home/PEEK.IFF", "outside");
    tmp.write("home/content/PEEK.IFF", "outside");

    TreWriter writer;
    for (const auto& c : kHostile) writer.add(c.path, "packed");
    const Bytes image = writer.build();
    const auto entries = tre::read_entries(image);
    ASSERT_EQ(entries.size(), std::size(kHostile));

    const auto before = tree_of(tmp.path());
    tre::create_content_skeleton(root, entries);
    for (const std::string& added : tree_of(tmp.path())) {
        if (before.count(added)) continue;
        SCOPED_TRACE(added);
        EXPECT_EQ(added.rfind("home/content/tess/", 0), 0u);
        EXPECT_EQ(added.back(), '/');
    }

    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& c = kHostile[i];
        SCOPED_TRACE(c.path);
        const auto parts = tre::mirrored_path_parts(c.path);
        EXPECT_EQ(parts, c.parts);
        for (const std::string& part : parts) {
            EXPECT_FALSE(part.empty() || part == "." || part == "..");
            EXPECT_EQ(part.find_first_of("/\\"), std::string::npos);
        }
        EXPECT_EQ(tre::extract(image, entries[i]), text_bytes("packed"));
    }

    // The same paths do reach their mirrored place under the root.
    tmp.write("home/content/tess/PEEK.IFF", "inside");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& c = kHostile[i];
        SCOPED_TRACE(c.path);
        const bool inside = c.parts == std::vector<std::string>{"PEEK.IFF"};
        EXPECT_EQ(tre::extract(image, entries[i]), text_bytes(inside ? "inside" : "packed"));
    }
}

TEST(TreContentSkeleton, CreatesTheFoldersOfEveryEntryAndNoFiles) {
    test::TempDir tmp;
    const fs::path folder = tmp.path() / "content" / "tess";
    const Bytes image = TreWriter()
                            .add("..\\..\\DATA\\OPTIONS\\OPTSHPS.PAK", "1")
                            .add("DATA\\MIDGAMES\\TAKEOFFS.PAK", "2")
                            .add("TOP.IFF", "3")
                            .build();
    tre::create_content_skeleton(folder.string(), tre::read_entries(image));
    EXPECT_EQ(tree_of(folder), (std::set<std::string>{"DATA/", "DATA/OPTIONS/", "DATA/MIDGAMES/"}));
}

// A folder link leading out of the folder is not followed: nothing is created behind it,
// while a link to a folder inside is used.
TEST(TreContentSkeleton, LinksLeadingOutOfTheFolderAreNotFollowed) {
    test::TempDir tmp;
    const fs::path folder = tmp.path() / "content" / "tess";
    fs::create_directories(folder / "REAL");
    fs::create_directories(tmp.path() / "outside");
    fs::create_directory_symlink(tmp.path() / "outside", folder / "DATA");
    fs::create_directory_symlink(tmp.path() / "missing", folder / "GONE");
    fs::create_directory_symlink("REAL", folder / "INNER");
    const Bytes image = TreWriter()
                            .add("DATA\\OPTIONS\\OPTSHPS.PAK", "1")
                            .add("GONE\\DEEP\\A.IFF", "2")
                            .add("INNER\\SUB\\B.IFF", "3")
                            .build();
    tre::create_content_skeleton(folder.string(), tre::read_entries(image));
    EXPECT_TRUE(fs::is_empty(tmp.path() / "outside"));
    EXPECT_FALSE(fs::exists(tmp.path() / "missing"));
    EXPECT_TRUE(fs::is_directory(folder / "REAL" / "SUB"));
}

TEST(TreContentSkeleton, EmptyListCreatesNothingAndTopLevelEntryOnlyTheFolder) {
    test::TempDir tmp;
    tre::create_content_skeleton((tmp.path() / "none").string(), {});
    EXPECT_FALSE(fs::exists(tmp.path() / "none"));

    const Bytes image = TreWriter().add("TOP.IFF", "1").build();
    tre::create_content_skeleton((tmp.path() / "top").string(), tre::read_entries(image));
    EXPECT_TRUE(fs::is_directory(tmp.path() / "top"));
    EXPECT_TRUE(fs::is_empty(tmp.path() / "top"));
}

TEST(TreContentSkeleton, FailuresAreIgnoredAndAnEmptyFolderNameCreatesNothing) {
    test::TempDir tmp;
    tmp.write("blocker", "file");
    const Bytes image = TreWriter().add("DATA\\A.IFF", "1").build();
    const auto entries = tre::read_entries(image);
    EXPECT_NO_THROW(tre::create_content_skeleton((tmp.path() / "blocker" / "tess").string(), entries));

    const fs::path work = tmp.path() / "work";
    fs::create_directories(work);
    const fs::path previous = fs::current_path();
    fs::current_path(work);
    tre::create_content_skeleton("", entries);
    fs::current_path(previous);
    EXPECT_TRUE(fs::is_empty(work));
}

}  // namespace
}  // namespace voidhaul

namespace voidhaul {
namespace {

// Absolute paths and ".." after a named part make no folder at all; the stock leading
// "..\..\" is only dropped.
TEST(TreContentSkeleton, EscapingPathsMakeNoFolder) {
    const struct {
        const char* path;
        std::set<std::string> tree;
    } kCases[] = {
        {"..\\..\\DATA\\OPTIONS\\A.PAK", {"DATA/", "DATA/OPTIONS/"}},
        {"DATA\\..\\..\\ETC\\A.IFF", {}},
        {"DATA\\SUB\\..\\A.IFF", {}},
        {"\\ETC\\A.IFF", {}},
        {"/ETC/A.IFF", {}},
        {"C:\\GAMES\\A.IFF", {}},
        {".\\DATA\\A.IFF", {"DATA/"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.path);
        test::TempDir tmp;
        const fs::path folder = tmp.path() / "content" / "tess";
        tre::create_content_skeleton(folder.string(), tre::read_entries(fixtures::TreWriter().add(c.path, "1").build()));
        EXPECT_EQ(tree_of(folder), c.tree);
        EXPECT_EQ(tree_of(tmp.path()).count("ETC/"), 0u);
    }
}

}  // namespace
}  // namespace voidhaul
