#include "formats/texts/stock_labels.h"

#include "formats/saves/savegame_bases.h"
#include "formats/tables/sectors.h"

#include "fixtures/iff_writer.h"
#include "fixtures/scene_writer.h"
#include "fixtures/sectors_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voidhaul::stock_labels {
namespace {

using fixtures::iff_chunk;
using fixtures::iff_form;

constexpr const char* kSystemWarning =
    "SECTORS.IFF: its systems' bases differ from the stock file; the systems keep the file's own labels as their names";

// System names as the user's archive would give them, by base code.
class ArchiveNames {
public:
    ArchiveNames(std::vector<std::pair<std::uint8_t, std::string>> names, bool expansion) {
        std::vector<std::string> by_code(61);
        for (auto& [code, name] : names) by_code[code] = name;
        savegame::set_archive_system_names(std::move(by_code), expansion);
    }
    ~ArchiveNames() { savegame::set_archive_system_names({}, false); }
};

sectors::System system(const std::string& label, std::vector<std::uint8_t> base_codes) {
    sectors::System s;
    s.label = label;
    for (const auto code : base_codes) {
        sectors::BaseRecord b;
        b.code = code;
        s.bases.push_back(b);
    }
    return s;
}

std::vector<std::string> names(const std::vector<sectors::System>& systems) {
    std::vector<std::string> out;
    for (const auto& s : systems) out.push_back(s.name);
    return out;
}

TEST(StockSystemLabels, BuiltInNamesNeverRelabelTheData) {
    // Without names from the archive the base tables only hold placeholders: a file whose labels
    // differ from all of them is genuine data and keeps its labels, silently.
    std::vector<sectors::System> systems{system("Kessane", {0, 2}), system("Brask", {1}), system("Empty", {})};
    systems[0].name = "stale";
    const LabelReport report = apply_system_labels(systems, false);
    EXPECT_EQ(report, LabelReport{});
    EXPECT_EQ(names(systems), (std::vector<std::string>{"", "", ""}));
}

TEST(StockSystemLabels, MatchRulesAgainstArchiveNames) {
    const std::vector<std::pair<std::uint8_t, std::string>> archive{{0, "Kessane"}, {2, "Kessane"}, {1, "Brask"}, {3, "Vorn"}};
    const struct {
        const char* name;
        std::vector<sectors::System> systems;
        bool expansion;
        std::uint64_t changed;
        bool warns;
        std::vector<std::string> names;
    } kCases[] = {
        {"labels equal the English names", {system("Kessane", {0, 2}), system("Brask", {1})}, false, 0, false, {"", ""}},
        {"translated labels", {system("Kessanë", {0, 2}), system("Brasque", {1}), system("Leer", {})}, false, 2, false,
         {"Kessane", "Brask", ""}},
        {"one label translated", {system("Kessane", {0}), system("Brasque", {1, 200})}, false, 1, false, {"", "Brask"}},
        {"bases naming two systems", {system("A", {0, 1}), system("B", {3})}, false, 0, true, {"", ""}},
        {"baseless system labelled as another", {system("X", {0}), system("Brask", {}), system("Y", {1})}, false, 0, true,
         {"", "", ""}},
        {"label of another system with bases", {system("Brask", {0}), system("Kessane", {1})}, false, 0, true, {"", ""}},
        {"names of the other game are not used", {system("X", {0}), system("Y", {1})}, true, 0, false, {"", ""}},
        {"no systems", {}, false, 0, false, {}},
    };
    const ArchiveNames installed(archive, false);
    for (auto c : kCases) {
        SCOPED_TRACE(c.name);
        const LabelReport report = apply_system_labels(c.systems, c.expansion);
        EXPECT_EQ(report.changed, c.changed);
        EXPECT_EQ(report.warnings, c.warns ? std::vector<std::string>{kSystemWarning} : std::vector<std::string>{});
        EXPECT_EQ(names(c.systems), c.names);
        // A second run clears what the first set and gives the same answer.
        EXPECT_EQ(apply_system_labels(c.systems, c.expansion), report);
        EXPECT_EQ(names(c.systems), c.names);
    }
}

TEST(StockSystemLabels, AppliesToParsedSystems) {
    const ArchiveNames installed({{4, "Kessane"}}, false);
    auto systems = sectors::iter_systems(fixtures::write_sectors({iff_form(
        "SYST", {iff_chunk("LABL", "Kessanë"), iff_chunk("BASE", fixtures::base_bytes({"Dock", 4}))})}));
    const LabelReport report = apply_system_labels(systems, false);
    EXPECT_EQ(report.changed, 1u);
    EXPECT_EQ(sectors::display_name(systems.at(0)), "Kessane");
    EXPECT_EQ(systems[0].label, "Kessanë");
}

TEST(StockRegionTables, ShapeOfTheBuiltInTables) {
    for (const bool expansion : {false, true}) {
        SCOPED_TRACE(expansion);
        const StockRegionTables t = stock_regions(expansion);
        EXPECT_EQ(t.entries.size(), expansion ? 240u : 239u);
        EXPECT_EQ(t.region_counts.size(), expansion ? 71u : 70u);
        for (std::size_t i = 0; i < t.entries.size(); ++i) {
            const StockRegion& e = t.entries[i];
            ASSERT_LT(e.scene, t.region_counts.size());
            EXPECT_LT(e.region, t.region_counts[e.scene]);
            EXPECT_TRUE(e.kind == 'G' || e.kind == 'R' || e.kind == 'S');
            if (e.kind == 'S') {
                EXPECT_EQ(e.info, 0);
            }
            if (i > 0) {
                const StockRegion& p = t.entries[i - 1];
                EXPECT_TRUE(p.scene < e.scene || (p.scene == e.scene && p.region < e.region));
            }
        }
    }
    EXPECT_STREQ(kTessRegions[0].label, "Bar");
    EXPECT_EQ(kTessSceneRegionCounts[64], 21);
    EXPECT_EQ(kVfSceneRegionCounts[14], 5);
    EXPECT_EQ(kTessSceneRegionCounts[14], 4);
    EXPECT_EQ(kVfSceneRegionCounts[70], 2);
}

TEST(StockRegionTables, ExpansionDiffersInTheTempleRowAndOneLastScene) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i < kTessRegions.size(); ++i) {
        const StockRegion& a = kTessRegions[i];
        const StockRegion& b = kVfRegions[i];
        if (a.scene != b.scene || a.region != b.region || a.kind != b.kind || a.info != b.info ||
            std::string(a.label) != b.label) {
            ++differing;
            EXPECT_STREQ(a.label, "Examine Derelict Fighter");
            EXPECT_STREQ(b.label, "Pay Homage at Temple Ilvenna");
            EXPECT_EQ(b.kind, 'G');
            EXPECT_EQ(b.info, 0xCA);
        }
    }
    EXPECT_EQ(differing, 1u);
    const StockRegion& last = kVfRegions.back();
    EXPECT_EQ(last.scene, 70);
    EXPECT_EQ(last.region, 0);
    EXPECT_STREQ(last.label, "Back to Your Ship");
}

TEST(StockRegionTables, RegionKind) {
    scene::RectInfo r;
    EXPECT_EQ(region_kind(r), 'R');
    r.is_regn = true;
    EXPECT_EQ(region_kind(r), 'G');
    r.from_sprite = true;
    EXPECT_EQ(region_kind(r), 'S');
}

// A scene laid out as the stock one of that index, its labels translated ("<label>-x").
scene::Scene stock_scene(std::int32_t index, bool expansion, bool translated = true) {
    const StockRegionTables t = stock_regions(expansion);
    scene::Scene sc;
    sc.index = index;
    sc.rects.resize(t.region_counts[static_cast<std::size_t>(index)]);
    for (std::size_t i = 0; i < sc.rects.size(); ++i) sc.rects[i].label = "other " + std::to_string(i);
    for (const auto& e : t.entries) {
        if (e.scene != index) continue;
        auto& r = sc.rects[e.region];
        r.from_sprite = e.kind == 'S';
        r.is_regn = e.kind == 'G';
        r.info = e.info;
        r.label = translated ? std::string(e.label) + "-x" : std::string(e.label);
    }
    return sc;
}

std::string warning(int index) {
    return "scene " + std::to_string(index) +
           ": its regions differ from the stock OPTIONS.IFF; they keep the file's own labels as their names";
}

TEST(StockRegionLabels, MatchingScenesGetTheirEnglishLabels) {
    std::vector<scene::Scene> scenes{stock_scene(0, false), stock_scene(17, false), stock_scene(65, false)};
    scenes[0].rects[1].alt_label = "stale";
    const LabelReport report = apply_region_labels(scenes, false);
    EXPECT_TRUE(report.warnings.empty());
    EXPECT_EQ(report.changed, 4u + 7u + 3u);
    EXPECT_EQ(scenes[0].rects[1].alt_label, "Commodity Exchange");
    EXPECT_EQ(scenes[1].rects[6].alt_label, "Hangar");  // a sprite region
    EXPECT_EQ(scenes[2].rects[4].alt_label, "");        // unlabelled in the table
    EXPECT_EQ(scenes[2].rects[5].alt_label, "Tail Turret");
}

TEST(StockRegionLabels, MismatchesWarnPerScene) {
    const struct {
        const char* name;
        std::vector<scene::Scene> scenes;
        bool expansion;
        std::uint64_t changed;
        std::vector<std::string> warnings;
    } kCases[] = {
        {"one region more, other scenes still labelled",
         [] {
             auto s = stock_scene(0, false);
             s.rects.emplace_back();
             return std::vector<scene::Scene>{s, stock_scene(1, false)};
         }(),
         false, 5, {warning(0)}},
        {"info byte differs",
         [] {
             auto s = stock_scene(0, false);
             s.rects[2].info = 0xC9;
             return std::vector<scene::Scene>{s};
         }(),
         false, 0, {warning(0)}},
        {"kind differs",
         [] {
             auto s = stock_scene(5, false);
             s.rects[0].is_regn = true;
             return std::vector<scene::Scene>{s};
         }(),
         false, 0, {warning(5)}},
        {"stock label at another position",
         [] {
             auto s = stock_scene(0, false);
             s.rects[0].label = "Commodity Exchange";
             return std::vector<scene::Scene>{s};
         }(),
         false, 0, {warning(0)}},
        {"stock label on an unlabelled region",
         [] {
             auto s = stock_scene(65, false);
             s.rects[0].label = "Tail Turret";
             return std::vector<scene::Scene>{s};
         }(),
         false, 0, {warning(65)}},
        {"scene without entries matches silently", {stock_scene(68, false)}, false, 0, {}},
        {"labels already English", {stock_scene(0, false, false)}, false, 0, {}},
        {"index past the stock scenes",
         [] {
             auto s = stock_scene(69, false);
             s.index = 70;
             return std::vector<scene::Scene>{s};
         }(),
         false, 0, {warning(70)}},
        {"negative index", [] {
             auto s = stock_scene(0, false);
             s.index = -1;
             return std::vector<scene::Scene>{s};
         }(),
         false, 0, {warning(-1)}},
        {"no regions never warns", {scene::Scene{3}}, false, 0, {}},
        {"expansion scene 70", {stock_scene(70, true)}, true, 1, {}},
        {"base game count under the expansion", {stock_scene(14, false)}, true, 0, {warning(14)}},
        {"expansion count of scene 14", {stock_scene(14, true)}, true, 1, {}},
    };
    for (auto c : kCases) {
        SCOPED_TRACE(c.name);
        const LabelReport report = apply_region_labels(c.scenes, c.expansion);
        EXPECT_EQ(report.changed, c.changed);
        EXPECT_EQ(report.warnings, c.warnings);
        if (!c.warnings.empty() && c.changed == 0) {
            for (const auto& sc : c.scenes) {
                for (const auto& r : sc.rects) EXPECT_TRUE(r.alt_label.empty());
            }
        }
    }
}

TEST(StockRegionLabels, ExpansionTempleScene) {
    std::vector<scene::Scene> scenes{stock_scene(56, true)};
    EXPECT_EQ(apply_region_labels(scenes, true).changed, 1u);
    EXPECT_EQ(scenes[0].rects[1].alt_label, "Pay Homage at Temple Ilvenna");
    EXPECT_FALSE(scenes[0].rects[1].from_sprite);
    std::vector<scene::Scene> base_game{stock_scene(56, false)};
    EXPECT_EQ(apply_region_labels(base_game, true).warnings, std::vector<std::string>{warning(56)});
}

TEST(StockRegionLabels, AppliesToParsedScenes) {
    // Scene 5 of the base game: three regions, region 0 the "Exit" rectangle.
    std::vector<std::optional<fixtures::IffNode>> entries(6);
    for (int i = 0; i < 6; ++i) entries[i] = fixtures::scene_form({});
    entries[5] = fixtures::scene_form({fixtures::scene_region("RECT", "Sortie", 0xCA),
                                       iff_form("FORE", {fixtures::scene_sprite("Wache")}),
                                       fixtures::scene_region("REGN", "Tor", 0x01)});
    auto scenes = scene::iter_scenes(fixtures::write_options(entries));
    ASSERT_EQ(scenes.size(), 6u);
    const LabelReport report = apply_region_labels(scenes, false);
    EXPECT_EQ(report.changed, 1u);
    EXPECT_EQ(scenes[5].rects[0].alt_label, "Exit");
    EXPECT_TRUE(report.warnings.empty());  // empty scenes never warn
}

}  // namespace
}  // namespace voidhaul::stock_labels
