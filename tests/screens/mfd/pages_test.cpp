#include "screens/mfd/pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voidhaul::screens {
namespace {

cockpit::SoftwarePage software(const char* tag, std::vector<std::uint8_t> tail) {
    cockpit::SoftwarePage p;
    p.tag = tag;
    p.tail = std::move(tail);
    return p;
}

struct CountingHost : mfd::PageHost {
    std::vector<std::string> calls;
    FlightMfdState* queue_into = nullptr;  // queues a page from inside its first activation

    bool activate(int page, int mfd) override {
        calls.push_back("activate " + std::to_string(page) + "@" + std::to_string(mfd));
        if (queue_into != nullptr) {
            queue_into->requests.push_back({0, MfdPage::kCargo});
            queue_into = nullptr;
        }
        return true;
    }
    void deactivate(int page, int mfd) override {
        calls.push_back("deactivate " + std::to_string(page) + "@" + std::to_string(mfd));
    }
    bool tick(int page, int mfd) override {
        calls.push_back("tick " + std::to_string(page) + "@" + std::to_string(mfd));
        return true;
    }
};

mfd::PageDef entry(char side, std::vector<std::uint32_t> keys, std::array<bool, 3> allowed = {true, false, false}) {
    mfd::PageDef p;
    p.side = side;
    p.keys = std::move(keys);
    p.allowed = allowed;
    return p;
}

// A cockpit with two target entries (the second keyed 't' and allowed in turrets too), a
// damage report keyed 'r', a destination keyed 'd', and two MFDs in the cockpit views.
FlightState configured_flight() {
    FlightState state;
    FlightMfdState& m = state.mfd_state;
    m.selector.configure({entry('l', {'e'}), entry('r', {'r'}), entry('l', {'t'}, {true, true, true}),
                          entry('r', {'d'})},
                         {mfd::MfdDef{0, '[', 'l', {}}, mfd::MfdDef{0, ']', 'r', {}}, mfd::MfdDef{1, 0, 'l', {}}});
    m.pages = {MfdPage::kTarget, MfdPage::kDamageReport, MfdPage::kTarget, MfdPage::kDestination};
    m.configured_cockpit = 0;
    return state;
}

TEST(MfdPageTags, OnlyTheEightExactTagsNameAPage) {
    const struct {
        const char* tag;
        MfdPage page;
    } kCases[] = {{"DMGD", MfdPage::kDamageReport}, {"DEST", MfdPage::kDestination}, {"TRAK", MfdPage::kTarget},
                  {"COMM", MfdPage::kCommMenu}, {"RECV", MfdPage::kIncomingComm},  {"CRGO", MfdPage::kCargo},
                  {"CAMS", MfdPage::kViewObject},    {"WEAP", MfdPage::kWeapons},     {"dmgd", MfdPage::kNone},
                  {"DMGDX", MfdPage::kNone},          {"DMG", MfdPage::kNone},         {"", MfdPage::kNone},
                  {"SHLD", MfdPage::kNone}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(mfd_page_for_software_tag(c.tag), c.page);
    }
}

TEST(MfdPageLayout, TextLayoutComesFromTheFirstPageWithTheTag) {
    const std::vector<std::uint8_t> six{7, 0, 0xFE, 0xFF, 2, 0};  // 7, -2, 2
    const std::vector<std::uint8_t> ten{9, 0, 9, 0, 5, 0, 6, 0, 3, 0};
    const MfdTextLayout fallback{4, 4, 1};
    const struct {
        const char* name;
        std::vector<cockpit::SoftwarePage> pages;
        const char* tag;
        MfdTextLayout layout;
    } kCases[] = {
        {"six bytes", {software("DMGD", six)}, "DMGD", {7, -2, 2}},
        {"five bytes", {software("DMGD", {7, 0, 3, 0, 2})}, "DMGD", fallback},
        {"no such page", {software("CRGO", six)}, "DMGD", fallback},
        {"destination with only six bytes", {software("DEST", six)}, "DEST", fallback},
        {"destination starts at byte 4", {software("DEST", ten)}, "DEST", {5, 6, 3}},
        {"the first page decides", {software("COMM", {1, 0}), software("COMM", six)}, "COMM", fallback},
        {"later pages are not asked", {software("COMM", six), software("COMM", ten)}, "COMM", {7, -2, 2}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mfd_text_layout(c.pages, c.tag), c.layout);
    }
}

TEST(MfdPageLayout, TailBytesAndWords) {
    const std::vector<cockpit::SoftwarePage> pages{software("DMGD", {1, 2, 3, 4, 5, 6, 107, 20}),
                                                   software("DMGD", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
                                                   software("WEAP", {9}), software("WEAP", {0xF6, 0xFF}),
                                                   software("CAMS", {45, 0})};
    EXPECT_EQ(mfd_page_tail_byte(pages, "DMGD", 7, 34), 20);
    EXPECT_EQ(mfd_page_tail_byte(pages, "DMGD", 8, 41), 41);  // the first page is too short
    EXPECT_EQ(mfd_page_tail_byte(pages, "CRGO", 6, 37), 37);
    EXPECT_EQ(mfd_page_tail_word(pages, "WEAP", 6), -10);  // the one-byte copy is passed over
    EXPECT_EQ(mfd_page_tail_word(pages, "CAMS", 30), 45);
    EXPECT_EQ(mfd_page_tail_word(pages, "TRAK", 4), 4);
}

TEST(MfdPageLayout, TargetBytesAndCommColourComeFromTheLastLongEnoughPage) {
    const std::vector<cockpit::SoftwarePage> pages{
        software("TRAK", {8, 0, 50, 60}), software("TRAK", {0xFD, 0xFF, 51, 61}), software("TRAK", {1, 0, 52}),
        software("COMM", {4, 0, 4, 0, 1, 0, 90}), software("COMM", {4, 0, 4, 0, 1, 0})};
    EXPECT_EQ(mfd_target_page_layout(pages), (MfdTargetPageLayout{-3, 51, 61}));
    EXPECT_EQ(mfd_comm_text_colour(pages), 90);
    const std::vector<cockpit::SoftwarePage> short_pages{software("TRAK", {8, 0, 50}),
                                                         software("COMM", {4, 0, 4, 0, 1, 0})};
    EXPECT_EQ(mfd_target_page_layout(short_pages), (MfdTargetPageLayout{4, 42, 64}));
    EXPECT_EQ(mfd_comm_text_colour(short_pages), 107);
}

TEST(FlightMfdQueries, TwoEntriesOfOnePage) {
    FlightState state = configured_flight();
    CountingHost host;
    EXPECT_FALSE(flight_mfd_page_showing(state, MfdPage::kTarget));
    // Only the second target entry shows, and showing asks both.
    ASSERT_EQ(state.mfd_state.selector.request(2, host), 1);
    EXPECT_TRUE(flight_mfd_page_showing(state, MfdPage::kTarget));
    EXPECT_FALSE(flight_mfd_page_showing(state, MfdPage::kDamageReport));

    // Offered answers for the first entry only: in a turret's group the second would be allowed.
    EXPECT_TRUE(flight_mfd_page_offered(state, MfdPage::kTarget));
    state.mfd_state.selector.view_group = 1;
    EXPECT_FALSE(flight_mfd_page_offered(state, MfdPage::kTarget));
    EXPECT_FALSE(flight_mfd_page_offered(state, MfdPage::kCargo));
}

TEST(FlightMfdQueries, KeysAndTheRightCycleKey) {
    FlightState state = configured_flight();
    const struct {
        const char* name;
        MfdPage page;
        std::uint32_t key;
        bool selects;
    } kCases[] = {{"own key", MfdPage::kTarget, 'e', true},   {"second entry's key", MfdPage::kTarget, 't', true},
                  {"another page's key", MfdPage::kTarget, 'r', false}, {"key 0", MfdPage::kNone, 0, false},
                  {"unused key", MfdPage::kTarget, 'z', false},         {"destination", MfdPage::kDestination, 'd', true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(flight_mfd_page_key_selects(state, c.page, c.key), c.selects);
    }
    EXPECT_TRUE(flight_right_mfd_cycles(state));
    state.mfd_state.selector.view_group = 1;
    EXPECT_FALSE(flight_right_mfd_cycles(state));
    // An entry the page list does not cover selects nothing.
    state.mfd_state.selector.view_group = 0;
    state.mfd_state.pages.resize(1);
    EXPECT_FALSE(flight_mfd_page_key_selects(state, MfdPage::kDestination, 'd'));
}

TEST(FlightMfdRequests, EveryRequestGoesThroughTheQueue) {
    using Request = FlightMfdState::Request;
    FlightState state = configured_flight();
    request_flight_mfd_page(state, MfdPage::kNotAvailable);
    flight_show_autopilot_destination_page(state);
    const std::uint32_t both[] = {'e', 'q', 't'};
    EXPECT_TRUE(queue_flight_mfd_keys(state, both, 'e'));
    const std::uint32_t none[] = {'q'};
    EXPECT_TRUE(queue_flight_mfd_keys(state, none, ']'));
    EXPECT_FALSE(queue_flight_mfd_keys(state, none, 'q'));
    EXPECT_FALSE(queue_flight_mfd_keys(state, {}, 0));
    EXPECT_EQ(state.mfd_state.requests,
              (std::vector<Request>{{0, MfdPage::kNotAvailable}, {0, MfdPage::kDestination}, {'e', MfdPage::kNone},
                                    {'t', MfdPage::kNone}, {']', MfdPage::kNone}}));
}

TEST(FlightMfdRequests, TakingTheQueue) {
    FlightState state = configured_flight();
    FlightMfdState& m = state.mfd_state;
    CountingHost host;
    m.requests = {{0, MfdPage::kTarget},        // the first target entry, on the left
                  {'e', MfdPage::kNone},        // already shown: not asked again
                  {0, MfdPage::kCargo},         // not offered: dropped
                  {'d', MfdPage::kNone},        // destination, on the right
                  {'[', MfdPage::kNone},        // cycles the left MFD on to the damage report
                  {'x', MfdPage::kNone}};       // neither a page key nor a cycle key
    host.queue_into = &m;
    take_flight_mfd_requests(m, host);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"activate 0@0", "activate 3@1", "deactivate 0@0", "activate 1@0",
                                                    "tick 1@0", "tick 3@1"}));
    EXPECT_EQ(m.selector.page_on(0), 1);
    EXPECT_EQ(m.selector.page_on(1), 3);
    // What the host queued meanwhile waits for the next rebuild.
    EXPECT_EQ(m.requests, (std::vector<FlightMfdState::Request>{{0, MfdPage::kCargo}}));
}

TEST(FlightMfdRequests, ALaunchEmptiesTheMfdsAndTheQueue) {
    FlightState state = configured_flight();
    CountingHost host;
    ASSERT_EQ(state.mfd_state.selector.request(0, host), 1);
    ASSERT_EQ(state.mfd_state.selector.request(2, host), 1);
    request_flight_mfd_page(state, MfdPage::kTarget);
    host.calls.clear();
    reset_flight_mfds(state.mfd_state);
    EXPECT_FALSE(flight_mfd_page_showing(state, MfdPage::kTarget));
    EXPECT_TRUE(state.mfd_state.selector.history(0).empty());
    EXPECT_TRUE(state.mfd_state.requests.empty());
    EXPECT_EQ(state.mfd_state.configured_cockpit, -1);
    EXPECT_TRUE(host.calls.empty());  // pages leave without being told
}

TEST(FlightMfdBoxes, TheFirstTwoBoxesOfTheViewsGroup) {
    CockpitHullAssets cockpit;
    auto slot = [](std::uint16_t x, std::uint8_t group) {
        cockpit::MfdSlot s;
        s.box = {x, 0, static_cast<std::uint16_t>(x + 10), 10};
        s.view_group = group;
        return s;
    };
    cockpit.mfd_slots = {slot(1, 1), slot(2, 0), slot(3, 2), slot(4, 0), slot(5, 0)};
    const struct {
        const char* name;
        FlightCameraView view;
        int first_x;  // 0: null
        int second_x;
    } kCases[] = {{"front", 0, 2, 4}, {"back", 3, 2, 4}, {"first turret", 4, 1, 0},
                  {"second turret", 5, 3, 0}, {"third turret", 6, 1, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto [first, second] = flight_mfd_boxes_for_view(cockpit, c.view);
        EXPECT_EQ(first ? first->x1 : 0, c.first_x);
        EXPECT_EQ(second ? second->x1 : 0, c.second_x);
    }
    cockpit.mfd_slots.clear();
    const auto [first, second] = flight_mfd_boxes_for_view(cockpit, 0);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
}

}  // namespace
}  // namespace voidhaul::screens
