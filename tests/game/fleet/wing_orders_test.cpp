#include "game/fleet/wing_orders.h"

#include <gtest/gtest.h>

namespace voidhaul::game {
namespace {

TEST(WingOrders, MenuOrderTextsAndContactRows) {
    const std::vector<WingOrder>& orders = wing_comm_menu_orders();
    EXPECT_EQ(&orders, &wing_comm_menu_orders());
    std::vector<int> values;
    for (WingOrder order : orders) values.push_back(static_cast<int>(order));
    EXPECT_EQ(values, (std::vector<int>{3, 2, 0, 1, 5, 4, 6}));
    struct Case {
        WingOrder order;
        bool silence;
        const char* text;
    };
    const Case cases[] = {
        {WingOrder::AttackTarget, false, "Attack target"}, {WingOrder::HelpMe, false, "Help me out"},
        {WingOrder::Break, false, "Break, attack"},        {WingOrder::FormUp, true, "Form on me"},
        {WingOrder::ReturnBase, false, "Return to base"},  {WingOrder::Status, false, "Status report"},
        {WingOrder::RadioSilence, false, "Radio silence"}, {WingOrder::RadioSilence, true, "End silence"},
        {static_cast<WingOrder>(7), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wing_comm_menu_text(c.order, c.silence), c.text);
    }
    EXPECT_EQ(wing_comm_contact_name(), "Wing");
    EXPECT_TRUE(wing_comm_contact_offered(true, 1));
    EXPECT_FALSE(wing_comm_contact_offered(true, 0));
    EXPECT_FALSE(wing_comm_contact_offered(false, 2));
    EXPECT_EQ(comm_other_contact_rows(true), 3u);
    EXPECT_EQ(comm_other_contact_rows(false), 4u);
}

}  // namespace
}  // namespace voidhaul::game
