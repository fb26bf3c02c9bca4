#include <gtest/gtest.h>

#include <map>
#include <string>

#include "formats/texts/archive_text.h"
#include "game/bases/record_names.h"
#include "game/universe/mod_base_fixtures.h"

namespace voidhaul::game {
namespace {

using test::base_nav;
using test::base_record;
using Names = std::map<int, std::string>;

TEST(BaseRecordNames, StockSystemsUseTheArchiveNames) {
    test::ModBaseWorld w;
    const std::vector<sectors::BaseRecord> records = {base_record(0, 0), base_record(200, 0), base_record(3, 0)};
    const std::string first = archive_text::base_name(0, false);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(base_record_names(w.registry, 0, records, false), (Names{{0, first}, {2, archive_text::base_name(3, false)}}));
    EXPECT_TRUE(mod_base_comm_names(w.registry, 0, records, "en").empty());
    EXPECT_TRUE(base_record_names(w.registry, 0, {}, false).empty());
}

TEST(BaseRecordNames, EngineBuiltSystemsNameEveryRecordAfterTheNearestBase) {
    test::ModBaseWorld w;
    const std::vector<sectors::BaseRecord> records = {base_record(15, 100), base_record(15, 900), base_record(15, 7000)};
    EXPECT_TRUE(base_record_names(w.registry, 1, records, false).empty());  // no base nav point
    EXPECT_TRUE(mod_base_comm_names(w.registry, 1, records, "en").empty());

    SyntheticNavPoint port = base_nav("Port", 3, 0);
    port.comm_name = {{"de", "Hafen"}, {"", "Port Control"}};
    SyntheticNavPoint yard = base_nav("Yard", 3, 8000);
    yard.comm_name = {{"fr", "Chantier"}, {"en", "Yard Control"}};
    ASSERT_TRUE(w.add(port));
    ASSERT_TRUE(w.add(yard));
    EXPECT_EQ(base_record_names(w.registry, 1, records, false), (Names{{0, "Port"}, {1, "Port"}, {2, "Yard"}}));
    const struct {
        const char* language;
        Names names;
    } kCases[] = {
        {"de", {{0, "Hafen"}, {1, "Hafen"}, {2, "Yard Control"}}},
        {"fr", {{0, "Port Control"}, {1, "Port Control"}, {2, "Chantier"}}},
        {"it", {{0, "Port Control"}, {1, "Port Control"}, {2, "Yard Control"}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(mod_base_comm_names(w.registry, 1, records, c.language), c.names);
    }
}

}  // namespace
}  // namespace voidhaul::game
