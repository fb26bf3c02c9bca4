#include "formats/texts/i18n.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace voidhaul::i18n {

void PrintTo(const Language& l, std::ostream* os) { *os << l.code << "=" << l.display_name; }

namespace {

namespace fs = std::filesystem;

using Languages = std::vector<Language>;

TEST(Languages, EmptyOrMissingFolder) {
    test::TempDir dir;
    for (const std::string& folder : {dir.dir(), dir.dir() + "missing/"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(discover_languages(folder), (Languages{{"en", "English (en)"}, {"es", "Spanish (es)"}}));
        EXPECT_EQ(language_choices(folder, {}), (Languages{{"en", "English"}, {"es", "Espa\xC3\xB1ol"}}));
    }
}

TEST(Languages, CatalogueFilesOfTheFolder) {
    test::TempDir dir;
    dir.write("voidhauler_en.i18n", "language_name=Anglais\n");
    dir.write("VOIDHAULER_PT.I18N", "x=y\n");
    dir.write("voidhauler_.i18n", "language_name=Nothing\n");
    dir.write("voidhauler_xx.i18n", "# no name\n");
    dir.write("voidhauler_es.i18n", "language_name=Castellano\n");
    dir.write("other.txt", "");
    fs::create_directories(dir.path() / "voidhauler_fr.i18n");
    EXPECT_EQ(discover_languages(dir.dir()),
              (Languages{{"en", "English (en)"}, {"es", "Spanish (es)"}, {"pt", "Portuguese (pt)"}, {"xx", "xx"}}));
    EXPECT_EQ(language_choices(dir.dir(), {}),
              (Languages{{"en", "Anglais"}, {"es", "Castellano"}, {"pt", "Portuguese (pt)"}, {"xx", "xx"}}));
}

TEST(Languages, FurtherCodes) {
    test::TempDir dir;
    dir.write("voidhauler_de.i18n", "a=b\n");
    EXPECT_EQ(language_choices(dir.dir(), {"DE", "de", "deu", "d", "deut", "d-e", "d1", "", "FR"}),
              (Languages{{"en", "English"},
                         {"de", "German (de)"},
                         {"deu", "deu"},
                         {"es", "Espa\xC3\xB1ol"},
                         {"fr", "French (fr)"}}));
}

TEST(Languages, NativeNameAsksTheLowerCasedCode) {
    test::TempDir dir;
    dir.write("voidhauler_it.i18n", "language_name=Italiano\n");
    EXPECT_EQ(native_language_name(dir.dir(), "IT"), "Italiano");
    EXPECT_EQ(native_language_name(dir.dir(), "ES"), "Espa\xC3\xB1ol");
    EXPECT_EQ(native_language_name(dir.dir(), "en"), "English");
    EXPECT_EQ(native_language_name(dir.dir(), "Ko"), "Korean (ko)");
    EXPECT_EQ(native_language_name(dir.dir(), "QQ"), "qq");
    EXPECT_EQ(native_language_name(dir.dir(), "../it"), "../it");
}

TEST(DefaultEnglishCatalog, WrittenOnlyWhereNothingExists) {
    test::TempDir dir;
    const std::string fresh = dir.dir() + "voidhauler_en.i18n";
    write_default_english_catalog(fresh);
    EXPECT_EQ(test::read_file(fresh), std::string(english_catalog_text()));
    EXPECT_FALSE(fs::exists(fresh + ".tmp"));

    const auto kept = dir.write("kept.i18n", "mine\n");
    const auto empty = dir.write("empty.i18n", "");
    fs::create_directories(dir.path() / "folder.i18n");
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "link.i18n");
    write_default_english_catalog(kept.string());
    write_default_english_catalog(empty.string());
    write_default_english_catalog(dir.dir() + "folder.i18n");
    write_default_english_catalog(dir.dir() + "link.i18n");
    EXPECT_EQ(test::read_file(kept), "mine\n");
    EXPECT_EQ(test::read_file(empty), "");
    EXPECT_TRUE(fs::is_empty(dir.path() / "folder.i18n"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.i18n"));
    EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));

    // A path below a regular file cannot be written; nothing happens.
    write_default_english_catalog(kept.string() + "/voidhauler_en.i18n");
    EXPECT_EQ(test::read_file(kept), "mine\n");
}

}  // namespace
}  // namespace voidhaul::i18n
