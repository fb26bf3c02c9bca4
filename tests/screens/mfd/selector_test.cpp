#include "screens/mfd/selector.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace voidhaul::screens::mfd {
namespace {

// Records every call; pages in `refused` fail to activate, pages in `ended` end at their tick,
// pages in `gone` are finished when replaced.
struct RecordingHost : PageHost {
    std::vector<std::string> calls;
    std::set<int> refused;
    std::set<int> ended;
    std::set<int> gone;

    bool activate(int page, int mfd) override {
        calls.push_back("activate " + std::to_string(page) + "@" + std::to_string(mfd));
        return !refused.contains(page);
    }
    void deactivate(int page, int mfd) override {
        calls.push_back("deactivate " + std::to_string(page) + "@" + std::to_string(mfd));
    }
    bool tick(int page, int mfd) override {
        calls.push_back("tick " + std::to_string(page) + "@" + std::to_string(mfd));
        return !ended.contains(page);
    }
    bool finished(int page, int) const override { return gone.contains(page); }
};

PageDef page(char side, std::vector<std::uint32_t> keys = {}, std::array<bool, 3> allowed = {true, true, true}) {
    PageDef p;
    p.side = side;
    p.keys = std::move(keys);
    p.allowed = allowed;
    return p;
}

MfdDef mfd(char side, std::uint32_t group = 0, std::uint32_t cycle_key = 0, std::vector<int> pages = {}) {
    return MfdDef{group, cycle_key, side, std::move(pages)};
}

// Ten left-hand pages on one left and one right MFD of group 0.
Selector two_mfds(int page_count = 10) {
    Selector s;
    std::vector<PageDef> pages(static_cast<std::size_t>(page_count), page('l'));
    s.configure(std::move(pages), {mfd('l', 0, '['), mfd('r', 0, ']')});
    return s;
}

TEST(MfdSelector, ScancodesMapToLowerCaseKeys) {
    const struct {
        unsigned char scancode;
        std::uint32_t key;
    } kCases[] = {{0x00, 0},    {0x01, 0},   {0x02, '1'}, {0x0B, '0'}, {0x0D, '='},  {0x0E, 0},
                  {0x10, 'q'},  {0x1B, ']'}, {0x1C, 0},   {0x1E, 'a'}, {0x28, '\''}, {0x29, '`'},
                  {0x2A, 0},    {0x2B, '\\'}, {0x2C, 'z'}, {0x35, '/'}, {0x36, 0},   {0xFF, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.scancode));
        EXPECT_EQ(key_for_xt_scancode(c.scancode), c.key);
    }
}

TEST(MfdSelector, KeysSelectTheLowestAllowedPageThatCarriesThem) {
    Selector s;
    s.configure({page('l'), page('l', {'d'}, {false, true, true}), page('l', {'d', 'x'}), page('r', {'d'})},
                {mfd('l')});
    EXPECT_EQ(s.page_for_key(0), kNoPage);
    EXPECT_EQ(s.page_for_key('q'), kNoPage);  // page 0 has no keys
    EXPECT_EQ(s.page_for_key('d'), 2);         // page 1 is not allowed in group 0
    s.hidden_page = 2;
    EXPECT_EQ(s.page_for_key('d'), 3);
    s.view_group = 1;
    EXPECT_EQ(s.page_for_key('d'), 1);
    s.view_group = 3;
    EXPECT_EQ(s.page_for_key('d'), kNoPage);  // no group beyond 2 allows anything
}

TEST(MfdSelector, CycleKeysAndTargetsBelongToTheCurrentGroup) {
    Selector s;
    s.configure({page('r'), page('x')}, {mfd('l', 1, '['), mfd('l', 0, '['), mfd('r', 0, ']')});
    EXPECT_EQ(s.mfd_for_cycle_key('['), 1);
    EXPECT_EQ(s.mfd_for_cycle_key(0), kNoPage);
    EXPECT_EQ(s.target_mfd(0), 2);  // its side
    EXPECT_EQ(s.target_mfd(1), 1);  // no MFD on its side: the group's first
    s.view_group = 1;
    EXPECT_EQ(s.mfd_for_cycle_key('['), 0);
    EXPECT_EQ(s.mfd_for_cycle_key(']'), kNoPage);
    s.view_group = 2;
    EXPECT_EQ(s.target_mfd(0), kNoPage);
}

TEST(MfdSelector, ARequestNotAllowedInTheGroupWaitsForAGroupThatAllowsIt) {
    Selector s;
    s.configure({page('l', {}, {false, true, false})}, {mfd('l', 0), mfd('l', 1)});
    RecordingHost host;
    EXPECT_EQ(s.request(0, host), 0);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(s.page_on(0), kNoPage);
    s.view_group = 1;
    EXPECT_EQ(s.request(0, host), 1);
    EXPECT_EQ(s.page_on(1), 0);
    s.view_group = 0;
    EXPECT_FALSE(s.showing(0));  // the group-1 MFD keeps it, out of sight
}

TEST(MfdSelector, RequestingAShownPageActivatesItAgainInPlace) {
    Selector s = two_mfds();
    RecordingHost host;
    ASSERT_EQ(s.request(3, host), 1);
    ASSERT_EQ(s.request(4, host), 1);  // 3 goes into the left MFD's history
    ASSERT_EQ(s.request(3, host), 1);  // back from history: 4 is pushed
    host.calls.clear();
    EXPECT_EQ(s.request(3, host), 1);
    EXPECT_EQ(host.calls, std::vector<std::string>{"activate 3@0"});
    EXPECT_EQ(s.page_on(1), kNoPage);
    EXPECT_EQ(s.history(0), (std::vector<int>{3, 4}));
}

TEST(MfdSelector, AHoldingPageQueuesTheRequestUntilItEnds) {
    Selector s;
    PageDef holding = page('l');
    holding.holds = true;
    s.configure({holding, page('l')}, {mfd('l')});
    RecordingHost host;
    ASSERT_EQ(s.request(0, host), 1);
    EXPECT_EQ(s.request(1, host), 2);
    EXPECT_EQ(s.page_on(0), 0);
    EXPECT_FALSE(s.cycle(0, host));
    host.ended.insert(0);
    s.tick(host);
    EXPECT_EQ(s.page_on(0), 1);
    EXPECT_TRUE(s.history(0).empty());  // the page that ended is not remembered
}

TEST(MfdSelector, AReplacedPageComesBackUnlessItFinished) {
    const struct {
        const char* name;
        bool a_finished;
        int after_b_ends;
    } kCases[] = {{"remembered", false, 0}, {"finished", true, kNoPage}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Selector s = two_mfds(2);
        RecordingHost host;
        if (c.a_finished) host.gone.insert(0);
        ASSERT_EQ(s.request(0, host), 1);
        ASSERT_EQ(s.request(1, host), 1);
        host.ended.insert(1);
        s.tick(host);
        EXPECT_EQ(s.page_on(0), c.after_b_ends);
    }
}

TEST(MfdSelector, HistoryKeepsTheLastEightAndNoRepeatAtItsEnd) {
    Selector s = two_mfds();
    RecordingHost host;
    for (int p = 0; p <= 9; ++p) ASSERT_EQ(s.request(p, host), 1);
    EXPECT_EQ(s.history(0), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    s.push_history(0, 8);
    EXPECT_EQ(s.history(0).size(), 8u);
    EXPECT_TRUE(s.history(5).empty());
}

TEST(MfdSelector, FallingBackSkipsAndDropsPagesThatCannotShow) {
    Selector s;
    s.configure({page('l'), page('l'), page('r'), page('l'), page('l')}, {mfd('l'), mfd('r')});
    RecordingHost host;
    for (int p : {0, 1, 3, 4}) ASSERT_EQ(s.request(p, host), 1);  // left history 0, 1, 3
    ASSERT_EQ(s.request(2, host), 1);                               // on the right
    s.push_history(0, 2);
    s.hidden_page = 3;
    host.refused.insert(1);
    host.ended.insert(4);
    host.calls.clear();
    s.tick(host);
    // 2 shows on the right, 3 is hidden and 1 refuses: all three are gone; 0 takes the MFD.
    EXPECT_EQ(s.page_on(0), 0);
    EXPECT_TRUE(s.history(0).empty());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"tick 4@0", "deactivate 4@0", "activate 1@0", "activate 0@0",
                                                    "tick 2@1"}));
}

TEST(MfdSelector, CyclingFollowsTheMfdsOrderAndSkipsWhatCannotShow) {
    Selector s;
    s.configure(std::vector<PageDef>(9, page('l')), {mfd('l', 0, '[', {3, 1, 8}), mfd('r', 0, ']')});
    RecordingHost host;
    ASSERT_EQ(s.request(8, host), 1);
    ASSERT_TRUE(s.cycle(1, host));  // every page in order on the right: 0 first
    ASSERT_EQ(s.request(1, host), 1);  // left: 8 replaced by 1
    host.refused.insert(8);
    host.calls.clear();
    EXPECT_TRUE(s.cycle(0, host));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"deactivate 1@0", "activate 8@0", "activate 3@0"}));
    EXPECT_EQ(s.page_on(0), 3);
    EXPECT_EQ(s.history(0), std::vector<int>{8});  // a cycle writes no history

    // 1 shows on the right and is skipped; 8 refuses, so 3 comes back.
    ASSERT_TRUE(s.cycle(1, host));
    ASSERT_EQ(s.page_on(1), 1);
    host.calls.clear();
    EXPECT_FALSE(s.cycle(0, host));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"deactivate 3@0", "activate 8@0", "activate 3@0"}));
    EXPECT_EQ(s.page_on(0), 3);

    // When 3 fails too, the MFD falls back through its history.
    host.refused = {3, 8};
    host.calls.clear();
    EXPECT_FALSE(s.cycle(0, host));
    EXPECT_EQ(s.page_on(0), kNoPage);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"deactivate 3@0", "activate 8@0", "activate 3@0",
                                                    "activate 8@0"}));
}

TEST(MfdSelector, CycleRefusesOtherGroupsAndPagesThatDoNotCycle) {
    Selector s;
    PageDef fixed = page('l');
    fixed.cycles = false;
    s.configure({fixed, page('l')}, {mfd('l', 1), mfd('l', 0)});
    RecordingHost host;
    EXPECT_FALSE(s.cycle(0, host));
    EXPECT_FALSE(s.cycle(7, host));
    EXPECT_TRUE(s.cycle(1, host));
    EXPECT_EQ(s.page_on(1), 1);
    EXPECT_FALSE(s.cycle(1, host));  // 0 does not cycle: 1 stays, untouched
    EXPECT_EQ(s.page_on(1), 1);
}

TEST(MfdSelector, ConfigureAndResetEmptyEveryMfdButKeepGroupAndHiddenPage) {
    Selector s = two_mfds();
    RecordingHost host;
    s.request(1, host);
    s.request(2, host);
    s.view_group = 0;
    s.hidden_page = 5;
    s.reset();
    EXPECT_EQ(s.page_on(0), kNoPage);
    EXPECT_TRUE(s.history(0).empty());
    s.request(1, host);
    host.calls.clear();
    s.configure(std::vector<PageDef>(10, page('l')), {mfd('l'), mfd('r')});
    EXPECT_EQ(s.page_on(0), kNoPage);
    EXPECT_EQ(s.hidden_page, 5);
    EXPECT_FALSE(s.page_allowed(5));
    EXPECT_TRUE(host.calls.empty());
}

TEST(MfdSelector, ViewMfdsAreTheCurrentGroupsInIndexOrder) {
    Selector s;
    s.configure({page('l')}, {mfd('l', 1), mfd('l', 0), mfd('r', 2), mfd('r', 0)});
    const struct {
        int group;
        std::vector<int> mfds;
    } kCases[] = {{0, {1, 3}}, {1, {0}}, {2, {2}}, {3, {}}, {-1, {}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.group);
        s.view_group = c.group;
        EXPECT_EQ(s.view_mfds(), c.mfds);
    }
}

TEST(MfdSelector, WithdrawTakesThePageOffAndFallsBack) {
    Selector s = two_mfds(3);
    RecordingHost host;
    ASSERT_EQ(s.request(0, host), 1);
    ASSERT_EQ(s.request(1, host), 1);  // 0 goes to the history of MFD 0
    host.calls.clear();
    EXPECT_TRUE(s.withdraw(1, host));
    EXPECT_EQ(s.page_on(0), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"deactivate 1@0", "activate 0@0"}));
    EXPECT_TRUE(s.history(0).empty());

    host.calls.clear();
    EXPECT_FALSE(s.withdraw(kNoPage, host));
    EXPECT_FALSE(s.withdraw(2, host));  // not shown
    EXPECT_TRUE(host.calls.empty());

    // Shown only on an MFD of another group: left alone.
    s.view_group = 1;
    EXPECT_FALSE(s.withdraw(0, host));
    s.view_group = 0;
    EXPECT_EQ(s.page_on(0), 0);
    EXPECT_TRUE(s.withdraw(0, host));
    EXPECT_EQ(s.page_on(0), kNoPage);
}

}  // namespace
}  // namespace voidhaul::screens::mfd
