#include "formats/texts/stock_labels.h"

#include "formats/saves/savegame_bases.h"

#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace voidhaul::stock_labels {

namespace {

// The stock scenes' labelled regions: (scene, region, kind, info byte, English label).
constexpr std::array<StockRegion, 239> kTessRegionsData = {{
    {0, 0, 'G', 0xCE, "Bar"},
    {0, 1, 'G', 0x3F, "Commodity Exchange"},
    {0, 2, 'G', 0xC8, "Mission Computer"},
    {0, 3, 'G', 0xCF, "Landing Pad"},
    {1, 0, 'G', 0xCE, "Bar"},
    {1, 1, 'G', 0x3F, "Commodity Exchange"},
    {1, 2, 'G', 0xC8, "Mission Computer"},
    {1, 3, 'G', 0xCF, "Landing Pad"},
    {1, 4, 'G', 0x3D, "Merchants' Guild"},
    {2, 0, 'G', 0xCE, "Bar"},
    {2, 1, 'G', 0x3F, "Commodity Exchange"},
    {2, 2, 'G', 0xC8, "Mission Computer"},
    {2, 3, 'G', 0xCF, "Landing Pad"},
    {2, 4, 'G', 0xCB, "Mercenaries' Guild"},
    {2, 5, 'G', 0x3D, "Merchants' Guild"},
    {3, 0, 'G', 0xCE, "Bar"},
    {3, 1, 'G', 0x3F, "Commodity Exchange"},
    {3, 2, 'G', 0xC8, "Mission Computer"},
    {3, 3, 'G', 0xCF, "Landing Pad"},
    {3, 4, 'G', 0x3D, "Merchants' Guild"},
    {3, 5, 'G', 0xC9, "Ship Dealer"},
    {4, 0, 'G', 0xCE, "Bar"},
    {4, 1, 'G', 0x3F, "Commodity Exchange"},
    {4, 2, 'G', 0xC8, "Mission Computer"},
    {4, 3, 'G', 0xCF, "Landing Pad"},
    {4, 4, 'G', 0xCB, "Mercenaries' Guild"},
    {4, 5, 'G', 0x3D, "Merchants' Guild"},
    {4, 6, 'G', 0xC9, "Ship Dealer"},
    {5, 0, 'R', 0xCA, "Exit"},
    {6, 1, 'G', 0xCA, "Main Concourse"},
    {7, 0, 'G', 0xCA, "Main Concourse"},
    {7, 1, 'G', 0xCA, "Main Concourse"},
    {7, 2, 'G', 0x45, "Repair and Upgrade"},
    {8, 0, 'G', 0xCE, "Bar"},
    {8, 1, 'G', 0x3F, "Commodity Exchange"},
    {8, 2, 'G', 0xC8, "Mission Computer"},
    {8, 3, 'G', 0xCF, "Hangar"},
    {9, 0, 'G', 0xCE, "Bar"},
    {9, 1, 'G', 0x3F, "Commodity Exchange"},
    {9, 2, 'G', 0xC8, "Mission Computer"},
    {9, 3, 'G', 0xCF, "Hangar"},
    {9, 4, 'G', 0x3D, "Merchants' Guild"},
    {10, 0, 'G', 0xCE, "Bar"},
    {10, 1, 'G', 0x3F, "Commodity Exchange"},
    {10, 2, 'G', 0xC8, "Mission Computer"},
    {10, 3, 'G', 0xCF, "Hangar"},
    {10, 4, 'G', 0xCB, "Mercenaries' Guild"},
    {10, 5, 'G', 0x3D, "Merchants' Guild"},
    {11, 0, 'G', 0xCE, "Bar"},
    {11, 1, 'G', 0x3F, "Commodity Exchange"},
    {11, 2, 'G', 0xC8, "Mission Computer"},
    {11, 3, 'G', 0xCF, "Hangar"},
    {11, 4, 'G', 0xCB, "Mercenaries' Guild"},
    {11, 5, 'G', 0xC9, "Ship Dealer"},
    {12, 0, 'G', 0xCE, "Bar"},
    {12, 1, 'G', 0x3F, "Commodity Exchange"},
    {12, 2, 'G', 0xC8, "Mission Computer"},
    {12, 3, 'G', 0xCF, "Hangar"},
    {12, 4, 'G', 0x3D, "Merchants' Guild"},
    {12, 5, 'G', 0xC9, "Ship Dealer"},
    {13, 0, 'G', 0xCE, "Bar"},
    {13, 1, 'G', 0x3F, "Commodity Exchange"},
    {13, 2, 'G', 0xC8, "Mission Computer"},
    {13, 3, 'G', 0xCF, "Hangar"},
    {13, 4, 'G', 0xCB, "Mercenaries' Guild"},
    {13, 5, 'G', 0x3D, "Merchants' Guild"},
    {13, 6, 'G', 0xC9, "Ship Dealer"},
    {14, 0, 'R', 0xCA, "Exit"},
    {15, 1, 'G', 0xCA, "Main Concourse"},
    {16, 0, 'G', 0xCA, "Main Concourse"},
    {16, 1, 'G', 0xCA, "Main Concourse"},
    {16, 2, 'G', 0x45, "Repair and Upgrade"},
    {17, 0, 'G', 0xCB, "Mercenaries' Guild"},
    {17, 1, 'R', 0xC8, "Mission Computer"},
    {17, 2, 'G', 0xC9, "Ship Dealer"},
    {17, 3, 'G', 0xCE, "Bar"},
    {17, 4, 'G', 0x3F, "Commodity Exchange"},
    {17, 5, 'G', 0x3D, "Merchants' Guild"},
    {17, 6, 'S', 0x00, "Hangar"},
    {18, 0, 'R', 0xCA, "Exit"},
    {19, 0, 'G', 0xCA, "Main Concourse"},
    {19, 1, 'G', 0xCA, "Main Concourse"},
    {19, 2, 'G', 0x45, "Repair and Upgrade"},
    {20, 1, 'R', 0xCA, "Main Concourse"},
    {21, 0, 'R', 0xCF, "Landing Platform"},
    {21, 1, 'R', 0xC8, "Mission Computer"},
    {21, 2, 'R', 0x3F, "Commodity Exchange"},
    {21, 3, 'G', 0xCB, "Mercenaries' Guild"},
    {21, 4, 'G', 0x3D, "Merchants' Guild"},
    {21, 5, 'G', 0xCE, "Bar"},
    {21, 6, 'G', 0xC9, "Ship Dealer"},
    {22, 0, 'R', 0xCA, "Exit"},
    {23, 0, 'G', 0xCA, "Street Level"},
    {23, 1, 'G', 0xCA, "Street Level"},
    {23, 2, 'G', 0x45, "Repair and Upgrade"},
    {24, 0, 'G', 0xCA, "Street Level"},
    {24, 1, 'R', 0xCA, "Street Level"},
    {25, 0, 'G', 0x1A, "Library"},
    {25, 1, 'G', 0xCE, "Bar"},
    {25, 2, 'G', 0xCF, "Train to Landing Pad"},
    {25, 3, 'G', 0xC8, "Mission Computer"},
    {25, 4, 'G', 0x3D, "Merchants' Guild"},
    {25, 5, 'G', 0xCB, "Mercenaries' Guild"},
    {25, 6, 'G', 0xC9, "Ship Dealer"},
    {25, 7, 'G', 0x3F, "Commodity Exchange"},
    {26, 0, 'G', 0x1B, "Research Computers"},
    {26, 1, 'R', 0xCA, "Elmwyn Square"},
    {27, 0, 'R', 0xCA, "Exit"},
    {28, 0, 'G', 0xCA, "Elmwyn Square"},
    {28, 1, 'G', 0xCA, "Elmwyn Square"},
    {28, 2, 'G', 0x45, "Repair and Upgrade"},
    {29, 0, 'R', 0xCA, "Exit"},
    {30, 1, 'S', 0x00, "Train to Elmwyn University"},
    {31, 0, 'G', 0x20, "Admiral Kessane's Office"},
    {31, 1, 'G', 0xCF, "Hangar Bay"},
    {31, 2, 'R', 0xC8, "Mission Computer"},
    {31, 3, 'G', 0x3F, "Commodity Exchange"},
    {31, 4, 'R', 0xCB, "Mercenaries' Guild"},
    {31, 5, 'R', 0x3D, "Merchants' Guild"},
    {31, 6, 'G', 0xCE, "Bar"},
    {31, 7, 'G', 0xC9, "Ship Dealer"},
    {32, 0, 'R', 0xCA, "Exit"},
    {33, 0, 'R', 0xCA, "Exit"},
    {34, 0, 'G', 0xCA, "Main Concourse"},
    {34, 1, 'G', 0xCA, "Main Concourse"},
    {34, 2, 'G', 0x45, "Repair and Upgrade"},
    {35, 0, 'G', 0xCA, "Brask Naval Base"},
    {35, 1, 'R', 0xCA, "Brask Naval Base"},
    {36, 0, 'G', 0xCE, "Bar"},
    {36, 1, 'G', 0x3F, "Commodity Exchange"},
    {36, 2, 'G', 0xC8, "Mission Computer"},
    {36, 3, 'G', 0xCF, "Landing Pad"},
    {37, 0, 'R', 0xCA, "Exit"},
    {38, 1, 'R', 0xCA, "Main Concourse"},
    {38, 2, 'G', 0xCA, "Main Concourse"},
    {39, 0, 'G', 0xCE, "Bar"},
    {39, 1, 'G', 0xCF, "Landing Pad"},
    {39, 2, 'G', 0x3F, "Commodity Exchange"},
    {39, 3, 'G', 0xC8, "Mission Computer"},
    {39, 4, 'R', 0x3D, "Merchants' Guild"},
    {40, 0, 'G', 0xCE, "Bar"},
    {40, 1, 'G', 0xCF, "Landing Pad"},
    {40, 2, 'G', 0x3F, "Commodity Exchange"},
    {40, 3, 'G', 0xC8, "Mission Computer"},
    {40, 4, 'R', 0x3D, "Merchants' Guild"},
    {40, 5, 'R', 0xCB, "Mercenaries' Guild"},
    {41, 0, 'G', 0xCE, "Bar"},
    {41, 1, 'G', 0xCF, "Landing Pad"},
    {41, 2, 'G', 0x3F, "Commodity Exchange"},
    {41, 3, 'G', 0xC8, "Mission Computer"},
    {41, 4, 'R', 0x3D, "Merchants' Guild"},
    {41, 5, 'G', 0xC9, "Ship Dealer"},
    {42, 0, 'G', 0xCE, "Bar"},
    {42, 1, 'G', 0xCF, "Landing Pad"},
    {42, 2, 'G', 0x3F, "Commodity Exchange"},
    {42, 3, 'G', 0xC8, "Mission Computer"},
    {42, 4, 'R', 0x3D, "Merchants' Guild"},
    {42, 5, 'R', 0xCB, "Mercenaries' Guild"},
    {42, 6, 'G', 0xC9, "Ship Dealer"},
    {43, 0, 'R', 0xCA, "Exit"},
    {44, 1, 'R', 0xCA, "Main Concourse"},
    {44, 2, 'G', 0xCA, "Main Concourse"},
    {45, 0, 'G', 0xCA, "Main Concourse"},
    {45, 1, 'G', 0xCA, "Main Concourse"},
    {45, 2, 'G', 0x45, "Repair and Upgrade"},
    {46, 0, 'G', 0xCE, "Bar"},
    {46, 1, 'G', 0x3F, "Commodity Exchange"},
    {46, 2, 'G', 0xC8, "Mission Computer"},
    {46, 3, 'G', 0xCF, "Hangar"},
    {47, 0, 'G', 0xCE, "Bar"},
    {47, 1, 'G', 0x3F, "Commodity Exchange"},
    {47, 2, 'G', 0xC8, "Mission Computer"},
    {47, 3, 'G', 0xCF, "Hangar"},
    {47, 4, 'G', 0x3D, "Merchants' Guild"},
    {48, 0, 'G', 0xCE, "Bar"},
    {48, 1, 'G', 0x3F, "Commodity Exchange"},
    {48, 2, 'G', 0xC8, "Mission Computer"},
    {48, 3, 'G', 0xCF, "Hangar"},
    {48, 4, 'G', 0xC9, "Ship Dealer"},
    {49, 0, 'G', 0xCE, "Bar"},
    {49, 1, 'G', 0x3F, "Commodity Exchange"},
    {49, 2, 'G', 0xC8, "Mission Computer"},
    {49, 3, 'G', 0xCF, "Hangar"},
    {49, 4, 'G', 0xCB, "Mercenaries' Guild"},
    {49, 5, 'G', 0x3D, "Merchants' Guild"},
    {50, 0, 'G', 0xCE, "Bar"},
    {50, 1, 'G', 0x3F, "Commodity Exchange"},
    {50, 2, 'G', 0xC8, "Mission Computer"},
    {50, 3, 'G', 0xCF, "Hangar"},
    {50, 4, 'G', 0xCB, "Mercenaries' Guild"},
    {50, 5, 'G', 0xC9, "Ship Dealer"},
    {51, 0, 'G', 0xCE, "Bar"},
    {51, 1, 'G', 0x3F, "Commodity Exchange"},
    {51, 2, 'G', 0xC8, "Mission Computer"},
    {51, 3, 'G', 0xCF, "Hangar"},
    {51, 4, 'G', 0x3D, "Merchants' Guild"},
    {51, 5, 'G', 0xC9, "Ship Dealer"},
    {52, 0, 'G', 0xCE, "Bar"},
    {52, 1, 'G', 0x3F, "Commodity Exchange"},
    {52, 2, 'G', 0xC8, "Mission Computer"},
    {52, 3, 'G', 0xCF, "Hangar"},
    {52, 4, 'G', 0xCB, "Mercenaries' Guild"},
    {52, 5, 'G', 0x3D, "Merchants' Guild"},
    {52, 6, 'G', 0xC9, "Ship Dealer"},
    {53, 0, 'R', 0xCA, "Exit"},
    {54, 1, 'R', 0xCA, "Main Concourse"},
    {54, 2, 'G', 0xCA, "Main Concourse"},
    {55, 0, 'G', 0xCA, "Main Concourse"},
    {55, 1, 'G', 0xCA, "Main Concourse"},
    {55, 2, 'G', 0x45, "Repair and Upgrade"},
    {56, 1, 'R', 0x39, "Examine Derelict Fighter"},
    {57, 0, 'R', 0xCA, "Back to Your Ship"},
    {58, 0, 'R', 0xCA, "Exit"},
    {59, 0, 'R', 0xCA, "Exit"},
    {59, 1, 'R', 0xCA, "Exit"},
    {59, 2, 'G', 0xE1, "Computer"},
    {59, 3, 'S', 0x00, "Talk to Receptionist"},
    {60, 0, 'R', 0xCA, "Exit"},
    {61, 0, 'R', 0xCA, "Exit"},
    {61, 1, 'R', 0xCA, "Exit"},
    {61, 2, 'G', 0xE1, "Computer"},
    {61, 3, 'S', 0x00, "Talk to Guild Master"},
    {62, 0, 'R', 0xCA, "Exit"},
    {63, 0, 'R', 0xCA, "Exit"},
    {64, 0, 'R', 0xCA, "Exit"},
    {65, 5, 'R', 0x69, "Tail Turret"},
    {65, 6, 'R', 0x6A, "Tail Turret"},
    {65, 7, 'R', 0x6B, "Tail Turret"},
    {66, 5, 'R', 0x69, "Top Turret"},
    {66, 6, 'R', 0x6A, "Top Turret"},
    {66, 7, 'R', 0x6B, "Top Turret"},
    {66, 8, 'R', 0x6C, "Bottom Turret"},
    {66, 9, 'R', 0x6D, "Bottom Turret"},
    {66, 10, 'R', 0x6E, "Bottom Turret"},
    {67, 3, 'R', 0x69, "Tail Turret"},
    {67, 4, 'R', 0x6A, "Tail Turret"},
    {67, 5, 'R', 0x6B, "Tail Turret"},
    {69, 0, 'R', 0xCA, "Ship Dealer"},
    {69, 5, 'R', 0x05, "Software Booth"},
}};

// The expansion's scenes are the base game's, but for the derelict fighter's scene (a temple
// there) and one more scene at the end.
constexpr std::size_t kTempleRow = 210;

constexpr std::array<StockRegion, 240> make_vf_regions() {
    std::array<StockRegion, 240> out{};
    for (std::size_t i = 0; i < kTessRegionsData.size(); ++i) out[i] = kTessRegionsData[i];
    out[kTempleRow] = {56, 1, 'G', 0xCA, "Pay Homage at Temple Ilvenna"};
    out[kTessRegionsData.size()] = {70, 0, 'R', 0xCA, "Back to Your Ship"};
    return out;
}

constexpr std::array<StockRegion, 240> kVfRegionsData = make_vf_regions();
static_assert(kTessRegionsData[kTempleRow].scene == 56 && kTessRegionsData[kTempleRow].region == 1);

constexpr std::array<std::uint8_t, 70> kTessCountsData = {
    4, 5, 6, 6, 7, 3, 2, 6, 4, 5, 6, 6, 6, 7, 4, 2, 6, 7, 5, 6,
    2, 7, 4, 6, 3, 8, 2, 2, 6, 3, 2, 8, 2, 2, 6, 3, 4, 4, 3, 5,
    6, 6, 7, 3, 3, 6, 4, 5, 5, 6, 6, 6, 7, 4, 3, 6, 2, 2, 5, 4,
    7, 4, 7, 6, 21, 8, 11, 7, 5, 8,
};

constexpr std::array<std::uint8_t, 71> kVfCountsData = {
    4, 5, 6, 6, 7, 3, 2, 6, 4, 5, 6, 6, 6, 7, 5, 2, 6, 7, 5, 6,
    2, 7, 4, 6, 3, 8, 2, 2, 6, 2, 2, 8, 2, 3, 6, 3, 4, 5, 3, 5,
    6, 6, 7, 3, 3, 6, 4, 5, 5, 6, 6, 6, 7, 3, 3, 6, 2, 2, 5, 4,
    7, 4, 7, 6, 21, 8, 11, 7, 5, 8, 2,
};

constexpr const char* kSystemWarning =
    "SECTORS.IFF: its systems' bases differ from the stock file; the systems keep the file's own labels as their names";

// The name of a base's system only when it came from the user's archive: the base tables
// fall back to their built-in names, which are placeholders and must not relabel real data.
const char* data_system_name(std::uint8_t code, bool expansion) {
    const char* name = savegame::system_name_for_base(code, expansion);
    if (name == nullptr || name == savegame::builtin_system_name_for_base(code, expansion)) return nullptr;
    return name;
}

std::string scene_warning(std::int32_t index) {
    return "scene " + std::to_string(index) +
           ": its regions differ from the stock OPTIONS.IFF; they keep the file's own labels as their names";
}

}  // namespace

const std::array<StockRegion, 239> kTessRegions = kTessRegionsData;
const std::array<StockRegion, 240> kVfRegions = kVfRegionsData;
const std::array<std::uint8_t, 70> kTessSceneRegionCounts = kTessCountsData;
const std::array<std::uint8_t, 71> kVfSceneRegionCounts = kVfCountsData;

StockRegionTables stock_regions(bool expansion) {
    if (expansion) return {kVfRegions, kVfSceneRegionCounts};
    return {kTessRegions, kTessSceneRegionCounts};
}

char region_kind(const scene::RectInfo& region) {
    if (region.from_sprite) return 'S';
    return region.is_regn ? 'G' : 'R';
}

LabelReport apply_system_labels(std::vector<sectors::System>& systems, bool expansion) {
    LabelReport report;
    std::vector<std::optional<std::string>> candidates(systems.size());
    std::set<std::string> stock_names;
    bool inconsistent = false;
    for (std::size_t i = 0; i < systems.size(); ++i) {
        systems[i].name.clear();
        for (const auto& base : systems[i].bases) {
            const char* name = data_system_name(base.code, expansion);
            if (name == nullptr) continue;
            if (candidates[i] && *candidates[i] != name) inconsistent = true;
            candidates[i] = name;
        }
        if (candidates[i]) stock_names.insert(*candidates[i]);
    }
    if (inconsistent) {
        report.warnings.emplace_back(kSystemWarning);
        return report;
    }
    // A label that differs from its own system's English name but is another system's English
    // name means the file's systems are not laid out as the stock ones.
    for (std::size_t i = 0; i < systems.size(); ++i) {
        const std::string_view candidate = candidates[i] ? std::string_view(*candidates[i]) : std::string_view();
        if (systems[i].label != candidate && stock_names.count(systems[i].label)) {
            report.warnings.emplace_back(kSystemWarning);
            return report;
        }
    }
    for (std::size_t i = 0; i < systems.size(); ++i) {
        if (!candidates[i] || *candidates[i] == systems[i].label) continue;
        systems[i].name = *candidates[i];
        ++report.changed;
    }
    return report;
}

LabelReport apply_region_labels(std::vector<scene::Scene>& scenes, bool expansion) {
    LabelReport report;
    const StockRegionTables tables = stock_regions(expansion);
    std::map<std::uint8_t, std::vector<const StockRegion*>> by_scene;
    for (const auto& e : tables.entries) by_scene[e.scene].push_back(&e);

    for (auto& sc : scenes) {
        for (auto& r : sc.rects) r.alt_label.clear();
        bool matches = sc.index >= 0 && static_cast<std::uint64_t>(sc.index) < tables.region_counts.size() &&
                       sc.rects.size() == tables.region_counts[static_cast<std::size_t>(sc.index)];
        const auto found = matches ? by_scene.find(static_cast<std::uint8_t>(sc.index)) : by_scene.end();
        if (matches && found != by_scene.end()) {
            const auto& entries = found->second;
            for (const StockRegion* e : entries) {
                const auto& region = sc.rects[e->region];
                if (region_kind(region) != e->kind || region.info != e->info) {
                    matches = false;
                    break;
                }
            }
            // A stock label may stand only at a position whose entry carries exactly it.
            std::set<std::string_view> english;
            for (const StockRegion* e : entries) english.insert(e->label);
            for (std::size_t i = 0; matches && i < sc.rects.size(); ++i) {
                const std::string& label = sc.rects[i].label;
                if (!english.count(label)) continue;
                bool own = false;
                for (const StockRegion* e : entries) own = own || (e->region == i && label == e->label);
                if (!own) matches = false;
            }
            if (matches) {
                for (const StockRegion* e : entries) {
                    auto& region = sc.rects[e->region];
                    if (region.label == e->label) continue;
                    region.alt_label = e->label;
                    ++report.changed;
                }
            }
        }
        if (!matches && !sc.rects.empty()) report.warnings.push_back(scene_warning(sc.index));
    }
    return report;
}

}  // namespace voidhaul::stock_labels
