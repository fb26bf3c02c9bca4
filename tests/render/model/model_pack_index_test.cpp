#include <gtest/gtest.h>

#include <filesystem>

#include "render/model/model_pack_index.h"
#include "render/model/ship_model_library.h"
#include "support/temp_dir.h"

namespace voidhaul {
namespace {

const std::string kHead = "{\"format\": \"voidhauler-model-pack\", \"version\": 1, ";

TEST(ModelPackIndex, Refusals) {
    const struct {
        const char* name;
        std::string text;
        std::string reason;
    } kCases[] = {
        {"not JSON", "hulls", "does not parse: "},
        {"a comment", kHead + "\"hulls\": {} /* c */}", "does not parse: "},
        {"a trailing comma", kHead + "\"hulls\": {},}", "does not parse: "},
        {"a member twice", kHead + "\"hulls\": {\"A\": {\"file\": \"a.glb\"}, \"A\": {\"file\": \"b.glb\"}}}",
         "does not parse: "},
        {"an array", "[]", "is not a JSON object"},
        {"no format", "{\"version\": 1, \"hulls\": {}}", "format is not 'voidhauler-model-pack'"},
        {"format in capitals", "{\"format\": \"VOIDHAULER-MODEL-PACK\", \"version\": 1, \"hulls\": {}}",
         "format is not 'voidhauler-model-pack'"},
        {"version 1.0", "{\"format\": \"voidhauler-model-pack\", \"version\": 1.0, \"hulls\": {}}", "version is not 1"},
        {"version 1e0", "{\"format\": \"voidhauler-model-pack\", \"version\": 1e0, \"hulls\": {}}", "version is not 1"},
        {"version \"1\"", "{\"format\": \"voidhauler-model-pack\", \"version\": \"1\", \"hulls\": {}}", "version is not 1"},
        {"version 2", "{\"format\": \"voidhauler-model-pack\", \"version\": 2, \"hulls\": {}}", "version is not 1"},
        {"hulls an array", kHead + "\"hulls\": [], \"objects\": {}}", "'hulls' is not an object"},
        {"objects a string", kHead + "\"objects\": \"x\"}", "'objects' is not an object"},
        {"neither", kHead + "\"other\": {}}", "has neither 'hulls' nor 'objects'"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(render::read_model_pack_index(c.text, &error, nullptr));
        if (c.reason.ends_with(": "))
            EXPECT_TRUE(error.starts_with(c.reason)) << error;
        else
            EXPECT_EQ(error, c.reason);
    }
}

TEST(ModelPackIndex, Entries) {
    const std::string text = "\xEF\xBB\xBF" + kHead +
                             "\"hulls\": {\"talon\": {\"file\": \"Ruver.GLB\", \"lods\": 3}, \"sub\": {\"file\": "
                             "\"a/b.glb\"}, \"plain\": \"x.glb\", \"short\": {\"file\": \".glb\"}, \"\": {\"file\": "
                             "\"e.glb\"}, \"back\": {\"file\": \"a\\\\b.glb\"}, \"drive\": {\"file\": \"c:x.glb\"}, "
                             "\"png\": {\"file\": \"x.png\"}, \"Dozeva\": {\"file\": \"d.glb\"}},"
                             "\"objects\": {\"dozeva\": {\"file\": \"base.glb\"}}, \"unknown\": 5}";
    std::string error;
    std::vector<std::string> warnings;
    const auto rows = render::read_model_pack_index(text, &error, &warnings);
    ASSERT_TRUE(rows) << error;
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0].name, "TALON");
    EXPECT_EQ((*rows)[0].file, "Ruver.GLB");
    EXPECT_EQ((*rows)[1].name, "DOZEVA");
    EXPECT_EQ((*rows)[2].name, "DOZEVA");
    EXPECT_EQ((*rows)[2].file, "base.glb");
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "hulls.sub.file is not a .glb file name in the pack folder; skipped",
                            "hulls.plain.file is not a .glb file name in the pack folder; skipped",
                            "hulls.short.file is not a .glb file name in the pack folder; skipped",
                            "hulls..file is not a .glb file name in the pack folder; skipped",
                            "hulls.back.file is not a .glb file name in the pack folder; skipped",
                            "hulls.drive.file is not a .glb file name in the pack folder; skipped",
                            "hulls.png.file is not a .glb file name in the pack folder; skipped",
                        }));
    // Without a warning list bad entries are skipped silently.
    EXPECT_EQ(render::read_model_pack_index(text, nullptr, nullptr)->size(), 3u);
}

struct Pack {
    test::TempDir dir;
    std::vector<std::pair<bool, std::string>> lines;
    std::unique_ptr<render::ShipModelLibrary> make() {
        return std::make_unique<render::ShipModelLibrary>(
            dir.dir() + "pack", nullptr, nullptr, nullptr,
            [this](bool warning, const std::string& line) { lines.emplace_back(warning, line); }, 1000);
    }
    std::string folder() const { return dir.dir() + "pack/"; }
};

TEST(ModelPackIndex, IndexMode) {
    Pack p;
    p.dir.write("pack/models.json", kHead + "\"hulls\": {\"talon\": {\"file\": \"Ruver.GLB\"}, \"bad\": 1}, "
                                            "\"objects\": {\"Talon\": {\"file\": \"t2.glb\"}, \"BASE\": {\"file\": "
                                            "\"b.glb\"}}}");
    auto lib = p.make();
    EXPECT_TRUE(p.lines.empty());  // read on first need, not at construction
    EXPECT_TRUE(lib->pack_has("TALON"));
    EXPECT_FALSE(lib->pack_has("talon"));  // keys are compared byte for byte
    EXPECT_FALSE(lib->pack_has("RUVER"));
    EXPECT_EQ(lib->path_of("TALON"), p.folder() + "t2.glb");  // the later row wins
    EXPECT_EQ(lib->path_of("BASE"), p.folder() + "b.glb");
    EXPECT_EQ(lib->path_of("OTHER"), p.folder() + "OTHER.glb");
    EXPECT_EQ(lib->path_of("\x01rel/x.glb"), "rel/x.glb");
    EXPECT_EQ(p.lines, (std::vector<std::pair<bool, std::string>>{
                           {true, "ship meshes: " + p.folder() +
                                      "models.json: hulls.bad.file is not a .glb file name in the pack folder; skipped"},
                           {false, "ship meshes: model pack " + p.folder() + ": 2 models (TALON TALON BASE)"},
                       }));
    // Read once for the library's life.
    p.dir.write("pack/models.json", "broken");
    EXPECT_TRUE(lib->pack_has("BASE"));
    EXPECT_EQ(p.lines.size(), 2u);
}

TEST(ModelPackIndex, EmptyAndRefusedIndexes) {
    Pack empty;
    empty.dir.write("pack/models.json", kHead + "\"hulls\": {}}");
    auto lib = empty.make();
    EXPECT_FALSE(lib->pack_has("ANY"));
    EXPECT_EQ(empty.lines.back().second, "ship meshes: model pack " + empty.folder() + ": 0 models ()");

    Pack refused;
    refused.dir.write("pack/models.json", kHead + "\"hulls\": [], \"objects\": {\"A\": {\"file\": \"a.glb\"}}}");
    refused.dir.write("pack/A.glb", "x");
    auto lib2 = refused.make();
    EXPECT_FALSE(lib2->pack_has("A"));
    EXPECT_EQ(lib2->model("A"), nullptr);
    EXPECT_EQ(lib2->state_of("A"), render::ShipModelLibrary::State::Unavailable);
    EXPECT_EQ(refused.lines, (std::vector<std::pair<bool, std::string>>{
                                 {true, "ship meshes: " + refused.folder() +
                                            "models.json 'hulls' is not an object; no ship models are used"}}));
}

TEST(ModelPackIndex, FolderMode) {
    Pack p;
    p.dir.write("pack/RUVER.glb", "x");
    p.dir.write("pack/lower.glb", "x");
    auto lib = p.make();
    EXPECT_TRUE(lib->pack_has("RUVER"));
    EXPECT_EQ(p.lines, (std::vector<std::pair<bool, std::string>>{
                           {false, "ship meshes: no models.json in " + p.folder() +
                                       "; a ship class's model is <CLASS>.glb there"}}));
    // The answer is kept: the disk is not asked again.
    std::filesystem::remove(p.dir.path() / "pack/RUVER.glb");
    EXPECT_TRUE(lib->pack_has("RUVER"));
    EXPECT_FALSE(lib->pack_has("LOWER"));  // case-sensitive file system
    p.dir.write("pack/C:D.glb", "x");
    EXPECT_FALSE(lib->pack_has("C:D"));
    EXPECT_FALSE(lib->pack_has("../pack/lower"));
    EXPECT_FALSE(lib->pack_has(""));
    EXPECT_EQ(lib->path_of("RUVER"), p.folder() + "RUVER.glb");
}

TEST(ModelPackIndex, FolderSeparatorIsAddedOnce) {
    for (const std::string& folder : {std::string("a/b"), std::string("a/b/")}) {
        render::ShipModelLibrary lib(folder, nullptr, nullptr, nullptr, nullptr, 1);
        EXPECT_EQ(lib.path_of("X"), "a/b/X.glb");
    }
    render::ShipModelLibrary here("", nullptr, nullptr, nullptr, nullptr, 1);
    EXPECT_EQ(here.path_of("X"), "X.glb");
}

}  // namespace
}  // namespace voidhaul
