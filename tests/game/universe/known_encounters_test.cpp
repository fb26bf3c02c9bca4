#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/universe/known_encounters.h"

namespace voidhaul::game {
namespace {

std::vector<tre::Entry> entries_of(const std::vector<std::string>& paths) {
    std::vector<tre::Entry> out;
    for (const std::string& path : paths) {
        tre::Entry e;
        e.path = path;
        out.push_back(e);
    }
    return out;
}

TEST(KnownPilotTemplates, FilesDirectlyInAnAidsFolder) {
    const struct {
        const char* name;
        std::vector<std::string> paths;
        std::vector<std::string> expected;
    } kCases[] = {
        {"letter case folds into one name", {"..\\..\\DATA\\AIDS\\MER_DP.IFF", "..\\..\\data\\aids\\mer_dp.iff"}, {"MER_DP"}},
        {"sub-folder and bare folder", {"DATA\\AIDS\\OLD\\PIR_DP.IFF", "DATA\\AIDS\\"}, {}},
        {"under another folder", {"DATA\\SHIPS\\AIDS\\MIL_AV.IFF"}, {"MIL_AV"}},
        {"other ending kept", {"DATA\\AIDS\\NOTES.TXT"}, {"NOTES.TXT"}},
        {"a rest of four bytes is kept whole", {"DATA\\AIDS\\.IFF", "DATA\\AIDS\\A.IF"}, {".IFF", "A.IF"}},
        {"no AIDS folder", {"DATA\\MISSIONS\\M1.IFF", "AIDS\\X.IFF", "DATA\\AIDSX\\Y.IFF"}, {}},
        {"first occurrence keeps its place", {"A\\AIDS\\B.IFF", "A\\AIDS\\C.IFF", "Z\\AIDS\\B.IFF"}, {"B", "C"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(known_pilot_templates(entries_of(c.paths)), c.expected);
    }
}

TEST(KnownEncounterShips, PairsOfTheStockRecords) {
    sectors::System system;
    sectors::WandRecord w;
    w.variant = "draytype";
    w.ship_class = "TalMil";
    system.wanders = {w, w};
    const std::vector<universe::KnownShip> ships = known_encounter_ships({system});
    EXPECT_EQ(ships, (std::vector<universe::KnownShip>{{"DRAYTYPE", "TALMIL"}}));
    EXPECT_TRUE(known_encounter_ships({sectors::System{}}).empty());
}

}  // namespace
}  // namespace voidhaul::game
