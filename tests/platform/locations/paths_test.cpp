#include "platform/locations/paths.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/env_guard.h"

namespace voidhaul::platform {
namespace {

class PathsTest : public ::testing::Test {
protected:
    test::TempHome home_;
};

// A fake file system for the resolver: folder -> file name -> (size, modified).
struct FakeDisk {
    std::map<std::string, std::map<std::string, std::pair<std::uint64_t, std::int64_t>>> folders;
    std::vector<std::pair<std::string, std::string>> probes;

    void put(const std::string& folder, const std::string& name, std::uint64_t size = 10, std::int64_t time = 100) {
        folders[folder][name] = {size, time};
    }

    ProbeFunction probe() {
        return [this](const std::string& folder, const std::string& name) {
            probes.emplace_back(folder, name);
            ProbedFile out;
            auto f = folders.find(folder);
            if (f == folders.end()) return out;
            auto exact = f->second.find(name);
            if (exact != f->second.end()) {
                out.exists = true;
                out.size = exact->second.first;
                out.modified = exact->second.second;
                return out;
            }
            for (const auto& [stored, _] : f->second) {
                if (stored.size() != name.size()) continue;
                bool same = true;
                for (std::size_t i = 0; i < name.size(); ++i)
                    same = same && std::tolower(static_cast<unsigned char>(stored[i])) ==
                                       std::tolower(static_cast<unsigned char>(name[i]));
                if (same) {
                    out.case_variant = stored;
                    break;
                }
            }
            return out;
        };
    }
};

std::vector<std::pair<std::string, DataEntryKind>> dirs_and_kinds(const std::vector<DataSearchEntry>& list) {
    std::vector<std::pair<std::string, DataEntryKind>> out;
    for (const auto& e : list) out.emplace_back(e.dir, e.kind);
    return out;
}

TEST_F(PathsTest, DataFileTablesAndLabels) {
    EXPECT_STREQ(data_file_name(DataFile::kMainArchive), "TESS.TRE");
    EXPECT_STREQ(data_file_name(DataFile::kMainInit), "INITCFG.PAK");
    EXPECT_STREQ(data_file_name(DataFile::kExpansionArchive), "VF.TRE");
    EXPECT_STREQ(data_file_name(DataFile::kExpansionInit), "INITVF.PAK");
    EXPECT_STREQ(data_file_name(static_cast<DataFile>(4)), "");
    EXPECT_EQ(archive_for(DataFile::kMainInit), DataFile::kMainArchive);
    EXPECT_EQ(archive_for(DataFile::kExpansionArchive), DataFile::kMainArchive);
    EXPECT_EQ(archive_for(DataFile::kExpansionInit), DataFile::kExpansionArchive);
    EXPECT_EQ(archive_for(static_cast<DataFile>(-1)), DataFile::kMainArchive);
    EXPECT_TRUE(is_archive(DataFile::kExpansionArchive));
    EXPECT_FALSE(is_archive(DataFile::kMainInit));
    EXPECT_FALSE(is_archive(static_cast<DataFile>(7)));

    const char* labels[] = {"command line", "--lang-data", "VOIDHAUL_LANG_DATA", "yours, for the language",
                            "--data",       "VOIDHAUL_DATA", "yours",            "copies",
                            "home",         "program"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_STREQ(data_entry_kind_label(static_cast<DataEntryKind>(i)), labels[i]);
        EXPECT_EQ(is_language_entry(static_cast<DataEntryKind>(i)), i >= 1 && i <= 3);
    }
    EXPECT_STREQ(data_entry_kind_label(static_cast<DataEntryKind>(10)), "");
    EXPECT_FALSE(is_language_entry(static_cast<DataEntryKind>(10)));
}

TEST_F(PathsTest, TrailingSeparatorAndSameDir) {
    EXPECT_EQ(with_trailing_separator(""), "");
    EXPECT_EQ(with_trailing_separator("/a"), "/a/");
    EXPECT_EQ(with_trailing_separator("/a/"), "/a/");
    EXPECT_EQ(with_trailing_separator("C:\\x\\"), "C:\\x\\");

    const struct {
        const char* a;
        const char* b;
        bool same;
    } kCases[] = {
        {"C:\\Games\\x\\", "C:/Games/x", true},
        {"C:/Games/./x//", "C:/Games/x", true},
        {"/games/x", "/Games/x", false},
        {"x", "/x", false},
        {"/a/b/../c", "/a/c/", true},
        {"/", "//", true},
        {"", "", true},
        {"", "/a", false},
        {"/a", "", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(same_dir(c.a, c.b), c.same);
    }
}

TEST_F(PathsTest, SplitPathList) {
    EXPECT_EQ(path_list_separator(), ':');
    EXPECT_EQ(split_path_list("/a::/b: c :", ':'), (std::vector<std::string>{"/a", "/b", " c "}));
    EXPECT_TRUE(split_path_list("", ':').empty());
    EXPECT_TRUE(split_path_list(":::", ':').empty());
}

TEST_F(PathsTest, SearchListCases) {
    const auto L = DataEntryKind::kLangDataArg;
    const struct Case {
        const char* name;
        DataSearchInputs in;
        std::vector<std::pair<std::string, DataEntryKind>> want;
    } kCases[] = {
        {"empty inputs", {}, {}},
        {"home gives copies then home",
         [] { DataSearchInputs i; i.home = "/h"; return i; }(),
         {{"/h/data/", DataEntryKind::kCopies}, {"/h/", DataEntryKind::kHome}}},
        {"same folder three ways is one --data entry",
         [] {
             DataSearchInputs i;
             i.data_dirs = {"/games/x"};
             i.data_env = {"/games/x/"};
             i.user_dirs = {"\\games\\x"};
             return i;
         }(),
         {{"/games/x/", DataEntryKind::kDataArg}}},
        {"--data beside the command-line file is still listed",
         [] {
             DataSearchInputs i;
             i.data_path = "/x/TESS.TRE";
             i.data_dirs = {"/x"};
             return i;
         }(),
         {{"/x/", DataEntryKind::kCommandLine}, {"/x/", DataEntryKind::kDataArg}}},
        {"language folder first, and it blocks the same --data folder",
         [] {
             DataSearchInputs i;
             i.language = "ES";
             i.language_dirs = {{"es", "/es"}, {"de", "/de"}};
             i.lang_data_env = {{"ES", "/es2"}};
             i.lang_data_user = {{"Es", "/es3"}, {"es", ""}};
             i.data_dirs = {"/es/"};
             i.program_dir = "/p/";
             return i;
         }(),
         {{"/es/", L},
          {"/es2/", DataEntryKind::kLangDataEnv},
          {"/es3/", DataEntryKind::kLangDataUser},
          {"/p/", DataEntryKind::kProgram}}},
        {"invalid language setting lists no language folder",
         [] {
             DataSearchInputs i;
             i.language = "english";
             i.language_dirs = {{"english", "/en"}, {"en", "/en2"}};
             return i;
         }(),
         {}},
        {"--data equal to home is listed once as --data",
         [] {
             DataSearchInputs i;
             i.data_dirs = {"/h"};
             i.home = "/h/";
             i.program_dir = "/h";
             return i;
         }(),
         {{"/h/", DataEntryKind::kDataArg}, {"/h/data/", DataEntryKind::kCopies}}},
        {"command-line file without folder",
         [] {
             DataSearchInputs i;
             i.data_path = "TESS.TRE";
             return i;
         }(),
         {{"", DataEntryKind::kCommandLine}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dirs_and_kinds(build_data_search_list(c.in)), c.want);
    }
}

TEST_F(PathsTest, SearchEntryFields) {
    DataSearchInputs in;
    in.language = "ES";
    in.language_dirs = {{"es", "/es"}};
    in.data_path = "/x/vf.tre";
    in.data_path_file = DataFile::kExpansionArchive;
    in.data_dirs = {"/d"};
    const auto list = build_data_search_list(in);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].language, "es");
    EXPECT_EQ(list[0].file, "");
    EXPECT_EQ(list[1].file, "/x/vf.tre");
    EXPECT_EQ(list[1].file_kind, DataFile::kExpansionArchive);
    EXPECT_EQ(list[1].language, "");
    EXPECT_EQ(list[2].language, "");
    EXPECT_EQ(list[2].file_kind, DataFile::kMainArchive);
}

TEST_F(PathsTest, EmptyListResolvesToNothing) {
    FakeDisk disk;
    const DataResolution r = resolve_game_data({}, disk.probe());
    for (const FileMatch& m : r.files) {
        EXPECT_EQ(m.entry, -1);
        EXPECT_TRUE(m.path.empty());
        EXPECT_EQ(m.size, 0u);
        EXPECT_EQ(m.modified, 0);
        EXPECT_TRUE(m.different_copies.empty() && m.identical_copies.empty() && m.case_variants.empty());
    }
    EXPECT_TRUE(disk.probes.empty());
    EXPECT_THROW(resolve_game_data({}, ProbeFunction()), std::bad_function_call);
}

TEST_F(PathsTest, CommandLineFileKeepsItsLetterCase) {
    DataSearchInputs in;
    in.data_path = "/x/tess.tre";
    in.data_path_file = DataFile::kMainArchive;
    const auto list = build_data_search_list(in);
    FakeDisk disk;
    disk.put("/x/", "tess.tre", 5, 7);
    const DataResolution r = resolve_game_data(list, disk.probe());
    EXPECT_EQ(r[DataFile::kMainArchive].entry, 0);
    EXPECT_EQ(r[DataFile::kMainArchive].path, "/x/tess.tre");
    EXPECT_EQ(r[DataFile::kMainArchive].size, 5u);
    EXPECT_EQ(r[DataFile::kMainArchive].modified, 7);
    // The command-line entry stands for one file only: VF.TRE is not looked for there.
    for (const auto& p : disk.probes) EXPECT_NE(p.second, "VF.TRE");
}

TEST_F(PathsTest, FolderOfTheCommandLineFileIsNotProbedAgainForThatFile) {
    // /x/ is listed twice: for tess.tre alone, then as a --data folder for the other files.
    DataSearchInputs in;
    in.data_path = "/x/tess.tre";
    in.data_path_file = DataFile::kMainArchive;
    in.data_dirs = {"/x"};
    const auto list = build_data_search_list(in);
    ASSERT_EQ(list.size(), 2u);
    FakeDisk disk;
    disk.put("/x/", "tess.tre");
    disk.put("/x/", "INITCFG.PAK");
    disk.put("/x/", "VF.TRE");
    const DataResolution r = resolve_game_data(list, disk.probe());

    const FileMatch& archive = r[DataFile::kMainArchive];
    EXPECT_EQ(archive.entry, 0);
    EXPECT_EQ(archive.path, "/x/tess.tre");
    EXPECT_TRUE(archive.case_variants.empty());  // the file in use is no wrongly cased copy
    EXPECT_TRUE(archive.identical_copies.empty() && archive.different_copies.empty());
    EXPECT_EQ(r[DataFile::kMainInit].entry, 0);
    EXPECT_EQ(r[DataFile::kMainInit].path, "/x/INITCFG.PAK");
    EXPECT_EQ(r[DataFile::kExpansionArchive].entry, 1);
    for (const auto& p : disk.probes) {
        SCOPED_TRACE(p.first + p.second);
        EXPECT_NE(p.second, "TESS.TRE");
    }
}

TEST_F(PathsTest, InitFileIsTakenFromBesideTheArchive) {
    DataSearchInputs in;
    in.data_dirs = {"/a", "/b", "/c"};
    const auto list = build_data_search_list(in);
    FakeDisk disk;
    disk.put("/c/", "TESS.TRE");
    disk.put("/a/", "INITCFG.PAK", 10, 100);
    disk.put("/c/", "INITCFG.PAK", 10, 100);
    const DataResolution r = resolve_game_data(list, disk.probe());
    EXPECT_EQ(r[DataFile::kMainArchive].entry, 2);
    const FileMatch& init = r[DataFile::kMainInit];
    EXPECT_EQ(init.entry, 2);
    EXPECT_EQ(init.path, "/c/INITCFG.PAK");
    EXPECT_EQ(init.identical_copies, std::vector<std::int32_t>{0});
    EXPECT_TRUE(init.different_copies.empty());
    // The archive's folder is probed once for the init file, not again in list order.
    int probes_of_c = 0;
    for (const auto& p : disk.probes)
        if (p.first == "/c/" && p.second == "INITCFG.PAK") ++probes_of_c;
    EXPECT_EQ(probes_of_c, 1);
}

TEST_F(PathsTest, CopiesAndCaseVariants) {
    DataSearchInputs in;
    in.data_dirs = {"/lower"};
    in.home = "/h/";
    in.program_dir = "/p/";
    const auto list = build_data_search_list(in);  // /lower/, /h/data/, /h/, /p/
    const struct {
        const char* name;
        std::int64_t program_time;
        bool identical;
    } kCases[] = {{"same size and time", 100, true}, {"other time", 101, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FakeDisk disk;
        disk.put("/lower/", "tess.tre");
        disk.put("/h/data/", "TESS.TRE", 10, 100);
        disk.put("/p/", "TESS.TRE", 10, c.program_time);
        const DataResolution r = resolve_game_data(list, disk.probe());
        const FileMatch& m = r[DataFile::kMainArchive];
        EXPECT_EQ(m.entry, 1);
        EXPECT_EQ(m.path, "/h/data/TESS.TRE");
        EXPECT_EQ(m.identical_copies, c.identical ? std::vector<std::int32_t>{3} : std::vector<std::int32_t>{});
        EXPECT_EQ(m.different_copies, c.identical ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{3});
        ASSERT_EQ(m.case_variants.size(), 1u);
        EXPECT_EQ(m.case_variants[0], (std::pair<std::int32_t, std::string>{0, "/lower/tess.tre"}));
    }
}

TEST_F(PathsTest, CaseVariantOnlyIsNotFound) {
    DataSearchInputs in;
    in.data_dirs = {"/x"};
    FakeDisk disk;
    disk.put("/x/", "tess.tre");
    const DataResolution r = resolve_game_data(build_data_search_list(in), disk.probe());
    const FileMatch& m = r[DataFile::kMainArchive];
    EXPECT_EQ(m.entry, -1);
    EXPECT_EQ(m.path, "");
    ASSERT_EQ(m.case_variants.size(), 1u);
    EXPECT_EQ(m.case_variants[0].second, "/x/tess.tre");
}

TEST_F(PathsTest, ArchiveToLoad) {
    DataSearchInputs in;
    in.language = "es";
    in.lang_data_env = {{"es", "/es"}};
    in.data_dirs = {"/d"};
    const auto list = build_data_search_list(in);  // /es/ (lang env), /d/ (--data)
    DataResolution r;
    r[DataFile::kMainArchive].entry = 1;
    r[DataFile::kMainArchive].path = "/d/TESS.TRE";
    EXPECT_EQ(archive_to_load(r, list, DataFile::kMainArchive, "/x/TESS.TRE"), "/x/TESS.TRE");
    EXPECT_EQ(archive_to_load(r, list, DataFile::kMainArchive, ""), "/d/TESS.TRE");
    r[DataFile::kMainArchive].entry = 0;
    r[DataFile::kMainArchive].path = "/es/TESS.TRE";
    EXPECT_EQ(archive_to_load(r, list, DataFile::kMainArchive, "/x/TESS.TRE"), "/es/TESS.TRE");
    EXPECT_EQ(archive_to_load(r, list, DataFile::kExpansionArchive, ""), "");
    EXPECT_EQ(archive_to_load(r, list, DataFile::kExpansionArchive, "/x/VF.TRE"), "/x/VF.TRE");
    // An index past the list is not a language entry.
    r[DataFile::kMainArchive].entry = 9;
    EXPECT_EQ(archive_to_load(r, list, DataFile::kMainArchive, "/x/TESS.TRE"), "/x/TESS.TRE");
}

}  // namespace
}  // namespace voidhaul::platform
