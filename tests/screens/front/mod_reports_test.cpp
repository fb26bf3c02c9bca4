#include "screens/front/mod_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/universe/universe_data.h"
#include "support/log_capture.h"

namespace voidhaul::screens {
namespace {

TEST(ReportLines, EachLineLoggedTheWholeTextEchoed) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } kCases[] = {
        {"one\ntwo\n", {"one", "two"}},
        {"one\n\nthree", {"one", "", "three"}},
        {"", {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        test::LogCapture log;
        testing::internal::CaptureStdout();
        log_report_lines("encounters", c.text, true);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.text);
        const std::vector<std::string> lines = log.lines();
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_NE(lines[i].find("INFO"), std::string::npos);
            EXPECT_NE(lines[i].find("[encounters"), std::string::npos);
            // The line ends with the report's line after the category's bracket.
            EXPECT_EQ(lines[i].substr(lines[i].find("] ") + 2), c.lines[i]);
        }
    }
    test::LogCapture log;
    testing::internal::CaptureStdout();
    log_report_lines("encounters", "quiet\n", false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(log.lines().size(), 1u);
}

// One real system (Ashfall/Cinder 1, stock index 1) with one encounter record.
universe::UniverseData one_system() {
    universe::UniverseData data;
    universe::UniverseQuadrant quadrant;
    quadrant.id = 0;
    quadrant.name = "Ashfall";
    data.quadrant_index.insert_or_assign(0, 0);
    data.quadrants.push_back(quadrant);
    universe::UniverseSystem system;
    system.id = 0;
    system.name = "Cinder 1";
    system.quadrant_id = 0;
    system.stock_number = 1;
    system.is_stock = true;
    data.system_index.insert_or_assign(0, 0);
    data.systems.push_back(system);
    universe::RealStockRecord record;
    record.record = 4;
    record.sphere = 0;
    record.bucket = 1;
    record.chance = 100;
    record.ship = "RAIDER";
    record.ship_class = "Std";
    record.count = 1;
    record.pilot = "PIR_ABF";
    data.stock_records[0] = {record};
    return data;
}

TEST(StockEncounters, PrintedWithTheHeaderOrTheErrorForAnUnknownSystem) {
    const universe::UniverseData data = one_system();
    test::LogCapture log;
    testing::internal::CaptureStdout();
    report_stock_encounters(data, false, "");
    const std::string all = testing::internal::GetCapturedStdout();
    EXPECT_EQ(all.rfind("In effect now: no (Enhanced or Modern", 0), 0u) << all;
    EXPECT_NE(all.find("Ashfall/Cinder 1 (SECTORS.IFF index 1): 1 encounter record"), std::string::npos) << all;
    EXPECT_NE(all.find("RAIDER"), std::string::npos) << all;
    EXPECT_TRUE(log.contains("Ashfall/Cinder 1 (SECTORS.IFF index 1)"));

    testing::internal::CaptureStdout();
    report_stock_encounters(data, true, "cinder 1");
    EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("In effect now: yes", 0), 0u);

    log.clear();
    testing::internal::CaptureStdout();
    report_stock_encounters(data, true, "Nowhere");
    const std::string error = testing::internal::GetCapturedStdout();
    EXPECT_EQ(error.rfind("--encounters-report=Nowhere: no real Corvane system \"Nowhere\"", 0), 0u) << error;
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("WARNING"), std::string::npos);
}

}  // namespace
}  // namespace voidhaul::screens
