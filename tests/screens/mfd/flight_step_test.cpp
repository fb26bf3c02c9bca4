#include "screens/mfd/flight_step.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/sample_mixer.h"
#include "input/game_settings.h"
#include "screens/cockpit/hull_assets.h"
#include "screens/dialogue/comm_presentation.h"
#include "screens/dialogue/flight_comm_page_hooks.h"
#include "screens/mfd/flight_setup.h"
#include "sim/world/factions.h"
#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"
#include "sim/world/flight_world.h"
#include "support/plaque_assets.h"

namespace voidhaul::screens {
namespace {

using Pages = std::vector<MfdPage>;

cockpit::SoftwarePage software(const char* tag, char side, std::vector<std::uint8_t> keys,
                               std::array<bool, 3> allowed = {true, false, false}, bool optional = false) {
    cockpit::SoftwarePage p;
    p.tag = tag;
    p.side = side;
    p.keys = std::move(keys);
    p.first_flag = allowed[0];
    p.second_flag = allowed[1];
    p.third_flag = allowed[2];
    p.optional = optional;
    return p;
}

// Layouts stand in by address only.
const int kLayoutToken = 0;
std::shared_ptr<const GenericHudLayout> layout_token() {
    return {std::shared_ptr<const void>{}, reinterpret_cast<const GenericHudLayout*>(&kLayoutToken)};
}

// Two forward MFDs ('[' left, ']' right) and one turret MFD.
CockpitHullAssets cockpit_with_mfds() {
    CockpitHullAssets c;
    c.mfd_slots = {{{10, 150, 70, 190}, 0, 0x1A, 'l'}, {{250, 150, 310, 190}, 0, 0x1B, 'r'},
                   {{10, 10, 70, 50}, 1, 0, 'l'}};
    return c;
}

CockpitHullAssets twin(bool chase) {
    CockpitHullAssets c = cockpit_with_mfds();
    c.twin_layout = layout_token();
    c.twin_chase = chase;
    return c;
}

// Target 't' and weapons 'w' on the right, cargo 'c' on the left, the incoming comm, a view
// object page from the scanner group, and a page of no known kind.
std::vector<cockpit::SoftwarePage> stock_pages() {
    return {software("TRAK", 'r', {0x14}, {true, true, true}), software("CRGO", 'l', {0x2E, 0x01}),
            software("RECV", 'l', {}),                          software("WEAP", 'r', {0x11}),
            software("CAMS", 'l', {0x2F}, {true, false, false}, true), software("XXXX", 'l', {0x10})};
}

TEST(FlightMfdSetup, PagesAndMfdsFromTheCockpit) {
    const CockpitHullAssets stock = cockpit_with_mfds();
    const CockpitHullAssets generic = twin(false);
    CockpitHullAssets listed = cockpit_with_mfds();
    listed.mfd_page_lists = {true, Pages{MfdPage::kWeapons, MfdPage::kCargo}, std::nullopt};
    const std::vector<cockpit::SoftwarePage> pages = stock_pages();
    struct Case {
        const char* name;
        const CockpitHullAssets* cockpit;
        bool scanner;
        Pages kinds;
        std::vector<char> sides;
        std::vector<std::vector<int>> orders;
    };
    const Pages stock_kinds{MfdPage::kTarget, MfdPage::kCargo, MfdPage::kIncomingComm, MfdPage::kWeapons,
                            MfdPage::kViewObject, MfdPage::kNotAvailable};
    const Case cases[] = {
        {"stock, scanner fitted", &stock, true, stock_kinds, {'r', 'l', 'l', 'r', 'l', 'l'}, {{}, {}, {}}},
        {"stock, no scanner: no optional page", &stock, false,
         {MfdPage::kTarget, MfdPage::kCargo, MfdPage::kIncomingComm, MfdPage::kWeapons, MfdPage::kNotAvailable},
         {'r', 'l', 'l', 'r', 'l'}, {{}, {}, {}}},
        {"generic twin: shields first, lists order the MFDs", &generic, true,
         {MfdPage::kShields, MfdPage::kTarget, MfdPage::kCargo, MfdPage::kIncomingComm, MfdPage::kWeapons,
          MfdPage::kViewObject, MfdPage::kNotAvailable},
         {'l', 'r', 'l', 'l', 'r', 'l', 'l'}, {{0, 2, 5}, {1, 4}, {}}},
        {"own lists", &listed, true, stock_kinds, {'r', 'l', 'l', 'l', 'l', 'l'}, {{3, 1}, {0}, {}}},
        {"no cockpit: no MFDs", nullptr, true, stock_kinds, {'r', 'l', 'l', 'r', 'l', 'l'}, {}},
    };
    // The twin's layout lists nothing: every cycling page of the MFD's side.
    const MfdPageLists layout_lists{true, std::nullopt, std::nullopt};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FlightMfdSetup setup = build_flight_mfd_setup(c.cockpit, pages, c.scanner, &layout_lists);
        EXPECT_EQ(setup.kinds, c.kinds);
        std::vector<char> sides;
        for (const mfd::PageDef& d : setup.defs) sides.push_back(d.side);
        EXPECT_EQ(sides, c.sides);
        std::vector<std::vector<int>> orders;
        for (const mfd::MfdDef& m : setup.mfds) orders.push_back(m.pages);
        EXPECT_EQ(orders, c.orders);
    }

    const FlightMfdSetup setup = build_flight_mfd_setup(&stock, pages, true, nullptr);
    ASSERT_EQ(setup.defs.size(), 6u);
    EXPECT_EQ(setup.defs[1].keys, (std::vector<std::uint32_t>{'c'}));  // scancode 0x01 names no key
    EXPECT_TRUE(setup.defs[2].holds);
    EXPECT_FALSE(setup.defs[2].cycles);
    EXPECT_EQ(setup.defs[0].allowed, (std::array<bool, 3>{true, true, true}));
    const mfd::PageDef& notice = setup.defs[5];
    EXPECT_TRUE(notice.keys.empty());
    EXPECT_EQ(notice.allowed, (std::array<bool, 3>{true, true, true}));
    EXPECT_FALSE(notice.cycles);
    EXPECT_FALSE(notice.holds);
    ASSERT_EQ(setup.mfds.size(), 3u);
    EXPECT_EQ(setup.mfds[0].cycle_key, static_cast<std::uint32_t>('['));
    EXPECT_EQ(setup.mfds[1].cycle_key, static_cast<std::uint32_t>(']'));
    EXPECT_EQ(setup.mfds[2].group, 1u);
}

TEST(FlightMfdSetup, LaunchEntries) {
    const Pages kinds{MfdPage::kShields, MfdPage::kTarget, MfdPage::kCargo, MfdPage::kWeapons};
    CockpitHullAssets listed = cockpit_with_mfds();
    listed.mfd_page_lists = {true, Pages{MfdPage::kWeapons}, Pages{MfdPage::kDamageReport, MfdPage::kCargo}};
    const MfdPageLists shields_right{true, std::nullopt, Pages{MfdPage::kShields}};
    struct Case {
        const char* name;
        CockpitHullAssets cockpit;
        const MfdPageLists* layout_lists;
        std::vector<int> entries;
    };
    const Case cases[] = {
        {"stock without lists", cockpit_with_mfds(), nullptr, {}},
        {"own lists, no defaults", listed, nullptr, {3, 2}},
        {"generic twin: shields and target", twin(false), nullptr, {0, 1}},
        {"generic twin, right list [shields]", twin(false), &shields_right, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(flight_mfd_launch_entries(c.cockpit, kinds, c.layout_lists), c.entries);
    }
}

TEST(FlightMfdSetup, IncomingCommPopUpRule) {
    struct Case {
        const char* name;
        int external;
        int view;
        // Classic without and with the fly-by, then Enhanced the same.
        std::array<bool, 4> pops;
    };
    const Case cases[] = {
        {"external camera 1", 1, 0, {false, false, true, true}},
        {"external camera 3, side view", 3, 2, {false, false, true, true}},
        {"chase view", 4, 0, {true, false, true, true}},
        {"turret seat", 0, 4, {true, false, true, true}},
        {"front view", 0, 0, {true, false, true, true}},
        {"left view", 0, 1, {false, false, false, true}},
        {"back view", 0, 3, {false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(incoming_comm_pops_up(0, c.external, c.view, false), c.pops[0]);
        EXPECT_EQ(incoming_comm_pops_up(0, c.external, c.view, true), c.pops[1]);
        EXPECT_EQ(incoming_comm_pops_up(1, c.external, c.view, false), c.pops[2]);
        EXPECT_EQ(incoming_comm_pops_up(1, c.external, c.view, true), c.pops[3]);
        EXPECT_EQ(incoming_comm_pops_up(2, c.external, c.view, true), c.pops[3]);
    }
}

// A flight with cockpit slots: 0 a stock cockpit, 1 its generic twin, 2 the chase twin.
struct Flight {
    std::vector<std::optional<CockpitHullAssets>> cockpits;
    std::vector<cockpit::SoftwarePage> pages = stock_pages();
    sim::World world;
    FlightState state;
    FlightRenderRefs render;
    FlightPlayerRefs player;
    FlightMfdStepHooks hooks;
    std::uint64_t now = 1'000'000'000;

    Flight() {
        cockpits.emplace_back(cockpit_with_mfds());
        cockpits.emplace_back(twin(false));
        cockpits.emplace_back(twin(true));
        render.cockpits = &cockpits;
        render.software_pages = &pages;
        render.world = &world;
        world.player = &world.add(std::make_unique<sim::GameObject>());
        state.equipment_condition.scanner.fitted = true;
        hooks.chase_entry_started = [this](std::int64_t from, std::int64_t to) {
            return from >= 0 && to == 2 && from != 2 && cockpits[static_cast<std::size_t>(from)]->twin_layout;
        };
        hooks.chase_entry_ended = [](std::int64_t from, std::int64_t to) { return from == 2 && to != 2; };
    }
    void step(std::uint64_t ns = 50'000'000) {
        now += ns;
        rebuild_flight_mfds(state, player, render, now, hooks);
    }
    MfdPage on(int mfd) const {
        const int page = state.mfd_state.selector.page_on(mfd);
        return page < 0 ? MfdPage::kNone : state.mfd_state.pages[static_cast<std::size_t>(page)];
    }
};

TEST(FlightMfdStep, ConfiguresForTheCockpitAndShowsTheLaunchPages) {
    struct Case {
        const char* name;
        std::uint64_t cockpit;
        MfdPage left, right;
    };
    const Case cases[] = {
        {"stock cockpit without lists", 0, MfdPage::kNone, MfdPage::kNone},
        {"generic twin", 1, MfdPage::kShields, MfdPage::kTarget},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flight f;
        f.state.cockpit_index = c.cockpit;
        f.step();
        EXPECT_EQ(f.state.mfd_state.configured_cockpit, static_cast<std::int32_t>(c.cockpit));
        EXPECT_EQ(f.on(0), c.left);
        EXPECT_EQ(f.on(1), c.right);
        ASSERT_TRUE(f.state.mfd_draw_slots[0].box);
        EXPECT_EQ(f.state.mfd_draw_slots[0].box->x1, 10);
        EXPECT_EQ(f.state.mfd_draw_slots[1].box->x1, 250);
        // The generic shields diagram: on the MFD showing shields (or empty on its side).
        EXPECT_EQ(f.state.mfd_draw_slots[0].shields_box.has_value(), c.cockpit == 1);
        EXPECT_FALSE(f.state.mfd_draw_slots[1].shields_box);
    }
}

TEST(FlightMfdStep, KeysAndPagesQueuedInOneFrameRunInOrder) {
    Flight f;
    f.state.cockpit_index = 0;
    f.step();
    f.state.mfd_state.requests = {{'c', MfdPage::kNone}, {0, MfdPage::kWeapons}, {'t', MfdPage::kNone}};
    f.step();
    EXPECT_EQ(f.on(0), MfdPage::kCargo);
    EXPECT_EQ(f.on(1), MfdPage::kTarget);  // the target replaced the weapons page
    EXPECT_TRUE(f.state.mfd_state.requests.empty());
    f.state.mfd_state.requests = {{'t', MfdPage::kNone}, {']', MfdPage::kNone}};
    f.step();
    EXPECT_EQ(f.on(1), MfdPage::kWeapons);  // 't' on a shown page did nothing, ']' cycled
}

TEST(FlightMfdStep, ChaseViewTakesTheShieldsPageAwayAndGivesItBack) {
    Flight f;
    f.state.cockpit_index = 1;
    f.step();
    ASSERT_EQ(f.on(0), MfdPage::kShields);
    f.state.cockpit_index = 2;
    f.step();
    EXPECT_EQ(f.state.mfd_state.configured_cockpit, 2);
    EXPECT_EQ(f.on(0), MfdPage::kCargo);  // the chase default for the emptied left MFD
    EXPECT_EQ(f.on(1), MfdPage::kWeapons);
    EXPECT_EQ(f.state.mfd_state.chase_default_page, MfdPage::kCargo);
    EXPECT_FALSE(f.state.mfd_draw_slots[0].shields_box);
    f.state.mfd_state.requests = {{0, MfdPage::kShields}};  // hidden while chasing
    f.step();
    EXPECT_EQ(f.on(0), MfdPage::kCargo);
    f.state.cockpit_index = 1;
    f.step();
    EXPECT_EQ(f.on(0), MfdPage::kShields);
    EXPECT_EQ(f.state.mfd_state.chase_default_page, MfdPage::kNone);
}

TEST(FlightMfdStep, ChaseEndLeavesAPageThePlayerChose) {
    Flight f;
    f.state.cockpit_index = 1;
    f.step();
    f.state.cockpit_index = 2;
    f.step();
    f.state.mfd_state.requests = {{0, MfdPage::kViewObject}};
    f.state.target_id = static_cast<std::int32_t>(f.world.add(std::make_unique<sim::NpcShip>()).id);
    f.step();
    ASSERT_EQ(f.on(0), MfdPage::kViewObject);
    f.state.cockpit_index = 1;
    f.step();
    EXPECT_EQ(f.on(0), MfdPage::kViewObject);
    EXPECT_TRUE(f.state.mfd_draw_slots[0].view_object_box);
}

TEST(FlightMfdStep, TimersAdvanceByTheClampedFrameTime) {
    Flight f;
    f.step();
    f.state.message_line_text = "caption";
    f.state.message_line_timer = 1.0f;
    f.step(2'000'000'000);
    EXPECT_FLOAT_EQ(f.state.message_line_timer, 0.75f);
    f.step(0);  // the clock did not move
    EXPECT_FLOAT_EQ(f.state.message_line_timer, 0.75f);
    f.step(250'000'000);
    EXPECT_FLOAT_EQ(f.state.message_line_timer, 0.5f);
}

TEST(FlightMfdStep, NoticesTakeTurns) {
    FlightState state;
    state.waiting_notices = {"first", "second"};
    step_flight_captions(state, 0.1f);
    EXPECT_EQ(state.cockpit_plaque_text, "first");
    EXPECT_FLOAT_EQ(state.cockpit_plaque_timer, kNoticeSeconds);
    step_flight_captions(state, 1.5f);
    EXPECT_EQ(state.cockpit_plaque_text, "first");
    step_flight_captions(state, 0.5f);
    EXPECT_EQ(state.cockpit_plaque_text, "second");
    EXPECT_TRUE(state.waiting_notices.empty());
    step_flight_captions(state, 2.0f);
    EXPECT_TRUE(state.cockpit_plaque_text.empty());
}

// Capitals 4 pixels wide in the tiny font (captions), small letters 10 wide in the wide font
// (notices); plaques 100, 160 and 220 wide; caption row 11, notice row 33.
TEST(FlightMfdStep, CaptionAndNoticePlaquesFollowTheirTexts) {
    const PausePlaqueGpuAssets assets = test::plaque_assets();
    const pal::Palette palette{};
    struct Case {
        const char* name;
        bool with_assets;
        const char* caption;
        float caption_time;
        const char* notice;
        float notice_time;
        bool caption_built;
        float caption_y;
        std::int32_t notice_bottom;
    };
    const Case cases[] = {
        {"both shown", true, "incoming", 3.0f, "docking", 1.0f, true, 11.0f, 33 + 20},
        {"spent caption, no notice", true, "incoming", 0.0f, "", 0.0f, false, 0.0f, -1},
        {"no plaque art", false, "incoming", 3.0f, "docking", 1.0f, false, 0.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flight f;
        f.render.palette = &palette;
        if (c.with_assets) f.hooks.plaque_assets = &assets;
        f.state.message_line_text = c.caption;
        f.state.message_line_timer = c.caption_time;
        f.state.cockpit_plaque_text = c.notice;
        f.state.cockpit_plaque_timer = c.notice_time;
        f.step();
        EXPECT_EQ(f.state.caption_plaque.built, c.caption_built);
        if (c.caption_built) {
            EXPECT_EQ(f.state.caption_plaque.plaque_index, 0u);
            EXPECT_FLOAT_EQ(f.state.caption_plaque.y, c.caption_y);
            EXPECT_FLOAT_EQ(f.state.caption_plaque.x, 110.0f);  // centred on the 320 canvas
        }
        EXPECT_EQ(f.state.notice_plaque_bottom, c.notice_bottom);
    }
}

TEST(FlightMfdStep, PlaquesAreRebuiltOnlyWhenTheirTextChanges) {
    const PausePlaqueGpuAssets assets = test::plaque_assets();
    const pal::Palette palette{};
    Flight f;
    f.render.palette = &palette;
    f.hooks.plaque_assets = &assets;
    f.state.message_line_text = "incoming";
    f.state.message_line_timer = 3.0f;
    f.step();
    ASSERT_TRUE(f.state.caption_plaque.built);
    f.state.caption_plaque.x = -1.0f;  // marks the built plaque
    f.step();
    EXPECT_FLOAT_EQ(f.state.caption_plaque.x, -1.0f);
    f.state.message_line_text = "now a much longer caption text";
    f.step();
    EXPECT_EQ(f.state.caption_plaque.plaque_index, 1u);
    EXPECT_FLOAT_EQ(f.state.caption_plaque.x, 80.0f);
    f.state.message_line_timer = 0.01f;
    f.step();  // the caption runs out
    EXPECT_FALSE(f.state.caption_plaque.built);
    EXPECT_TRUE(f.state.caption_plaque_text.empty());
}

TEST(FlightMfdStep, FailedModCommMediaAreTakenOnce) {
    game::ModCommMedia media;
    media.failures = {"comm face 1001: no frames", "voice -2/3: unreadable"};
    Flight f;
    f.hooks.mod_comm_media = &media;
    f.step();
    EXPECT_TRUE(media.failures.empty());
    EXPECT_TRUE(media.poll().empty());
}

TEST(FlightMfdStep, ScannerStaticPlaysWhileADamagedScannerPageShows) {
    audio::digi_reset_mixer();
    g_bOptionsSoundFxOn = true;
    voc::Sample hiss;
    hiss.rate = 11025;
    hiss.data = {128, 129};
    struct Case {
        const char* name;
        bool damaged;
        MfdPage right;
        bool playing;
    };
    const Case cases[] = {
        {"damaged scanner, target page", true, MfdPage::kTarget, true},
        {"damaged scanner, weapons page", true, MfdPage::kWeapons, false},
        {"sound scanner, target page", false, MfdPage::kTarget, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flight f;
        f.hooks.scanner_static_sound = &hiss;
        f.state.cockpit_index = 0;
        f.state.mfd_state.requests = {{0, c.right}};
        f.state.scanner_static = c.damaged;
        f.step();
        ASSERT_EQ(f.on(1), c.right);
        EXPECT_EQ(f.state.scanner_static_handle >= 0, c.playing);
        if (c.playing) {
            f.state.mfd_state.requests = {{0, MfdPage::kWeapons}};
            f.step();  // the page went: the static stops
            EXPECT_EQ(f.state.scanner_static_handle, -1);
        }
        stop_flight_scanner_static_sfx(f.state);
    }
}

TEST(FlightPageHost, PagesByKind) {
    Flight f;
    f.state.mfd_state.pages = {MfdPage::kCommMenu, MfdPage::kIncomingComm, MfdPage::kViewObject, MfdPage::kCargo};
    bool menu_open = false;
    f.hooks.open_comm_menu = [&](FlightState&, const FlightRenderRefs&) { return menu_open; };
    f.hooks.tick_comm_menu = [&](FlightState&, const FlightRenderRefs&) { return menu_open; };
    f.hooks.comm_menu_closed = [&](const FlightState&) { return !menu_open; };
    FlightPageHost host(f.state, f.render, f.hooks);

    EXPECT_FALSE(host.activate(0, 0));  // no one to talk to
    menu_open = true;
    EXPECT_TRUE(host.activate(0, 0));
    EXPECT_TRUE(host.tick(0, 0));
    EXPECT_FALSE(host.finished(0, 0));
    menu_open = false;
    EXPECT_FALSE(host.tick(0, 0));
    EXPECT_TRUE(host.finished(0, 0));

    EXPECT_FALSE(host.activate(1, 0));  // no line showing
    f.state.comm_channel.state = sim::comms::CommChannel::kShowing;
    EXPECT_TRUE(host.activate(1, 0));
    EXPECT_TRUE(host.tick(1, 0));
    f.state.comm_channel.state = sim::comms::CommChannel::kIdle;
    EXPECT_FALSE(host.tick(1, 0));

    EXPECT_TRUE(host.activate(2, 0));
    EXPECT_FALSE(host.tick(2, 0));  // no target
    f.state.target_id = static_cast<std::int32_t>(f.world.add(std::make_unique<sim::NpcShip>()).id);
    EXPECT_TRUE(host.tick(2, 0));
    f.world.player = nullptr;
    EXPECT_FALSE(host.tick(2, 0));

    for (const int page : {3, -1, 9}) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(host.activate(page, 0));
        EXPECT_TRUE(host.tick(page, 0));
        EXPECT_FALSE(host.finished(page, 0));
    }
}

TEST(FlightMfdStep, CommSpeakers) {
    sim::World world;
    const std::uint32_t plain = world.add(std::make_unique<sim::GameObject>()).id;
    const std::uint32_t ship = world.add(std::make_unique<sim::NpcShip>()).id;
    auto quiet = std::make_unique<sim::NpcShip>();
    quiet->passive = true;
    const std::uint32_t passive = world.add(std::move(quiet)).id;
    auto gone = std::make_unique<sim::GameObject>();
    gone->alive = 0;
    const std::uint32_t dead = world.add(std::move(gone)).id;
    const struct {
        const char* name;
        std::uint32_t id;
        bool present;
    } kCases[] = {{"none", 0, false},   {"unknown", 9999, false}, {"object", plain, true},
                  {"ship", ship, true}, {"passive ship", passive, false}, {"dead", dead, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(comm_speaker_present(world, c.id), c.present);
    }
}

TEST(FlightMfdStep, ACommLinePopsUpUnlessTheRuleSaysNoAndGoesWithItsSpeaker) {
    struct Case {
        const char* name;
        int experience;
        int view;
        bool pops;
    };
    const Case cases[] = {
        {"Classic front view", 0, 0, true},
        {"Classic side view", 0, 1, false},
        {"Modern side view", 2, 1, false},
        {"Modern back view during the fly-by", 2, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flight f;
        f.hooks.experience = c.experience;
        f.hooks.flyby = c.view == 3;
        int stops = 0;
        f.hooks.stop_voice = [&](FlightState&) { ++stops; };
        f.state.camera_view = c.view;
        f.step();
        sim::NpcShip& ship = static_cast<sim::NpcShip&>(f.world.add(std::make_unique<sim::NpcShip>()));
        sim::comms::CommLine line;
        line.speaker_id = ship.id;
        ASSERT_EQ(f.state.comm_channel.offer(line), 0);
        f.step();
        const int recv = flight_mfd_entry_of(f.state.mfd_state.pages, MfdPage::kIncomingComm);
        EXPECT_EQ(f.state.mfd_state.selector.showing(recv), c.pops);
        EXPECT_EQ(f.state.mfd_draw_slots[0].incoming_comm, c.pops);
        f.state.message_line_text = "the line";
        f.state.message_line_timer = 3.0f;
        ship.alive = 0;
        f.step();
        EXPECT_EQ(stops, 1);
        EXPECT_TRUE(f.state.message_line_text.empty());
        EXPECT_EQ(f.state.comm_channel.state, sim::comms::CommChannel::kIdle);
        EXPECT_FALSE(f.state.mfd_state.selector.showing(recv));
    }
}

TEST(FlightMfdStep, CommPagesRunTheMenuAndTheIncomingComm) {
    struct Case {
        const char* name;
        int bases;
        bool menu_shows;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"nobody to talk to", 0, false, {}},
        {"two bases", 2, true, {"1 Station", "2 Station", "3 Never mind"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audio::digi_reset_mixer();
        Flight f;
        f.pages.push_back(software("COMM", 'r', {0x2F}));
        sim::comms::CommData data;
        aids::DialogueProfile base;
        base.kind = aids::ProfileKind::kBusr;
        base.name = "Station";
        base.base_send = {{{3, "Request landing"}, {4, "Thanks"}}};
        data.profiles["BASE"] = base;
        std::map<std::int32_t, std::string> names;
        CommMenuRefs menu;
        menu.comm_data = &data;
        menu.relations = &sim::local_player_relations();
        menu.body_names = &names;
        CommPresentationRefs presentation;
        presentation.body_names = &names;
        wire_flight_comm_pages(f.hooks, menu, presentation);
        for (int i = 0; i < c.bases; ++i) {
            auto b = std::make_unique<sim::NavigableBody>();
            b->position = {0, 0, 100.0f * static_cast<float>(i + 1)};
            b->comm_profile = "base";
            b->base_id = i + 1;
            f.world.add(std::move(b));
        }
        f.state.cockpit_index = 0;
        f.step();
        f.state.mfd_state.requests = {{0, MfdPage::kCommMenu}};
        f.step();
        EXPECT_EQ(f.on(1) == MfdPage::kCommMenu, c.menu_shows);
        if (c.menu_shows) {
            EXPECT_EQ(comm_menu_rows(f.state.comm_menu), c.rows);
        }

        sim::NpcShip& ship = static_cast<sim::NpcShip&>(f.world.add(std::make_unique<sim::NpcShip>()));
        sim::comms::CommLine line;
        line.speaker_id = ship.id;
        line.speaker_name = "Raider";
        line.voice = 255;
        line.text = "Die!";
        line.answer_text = "Die!";
        ASSERT_EQ(f.state.comm_channel.offer(line), 0);
        f.step();
        EXPECT_EQ(f.on(0), MfdPage::kIncomingComm);
        EXPECT_EQ(f.state.comm_face_serial, f.state.comm_channel.started);
        EXPECT_NE(f.state.message_line_text.find("Die!"), std::string::npos) << f.state.message_line_text;
        audio::digi_reset_mixer();
    }
}

TEST(FlightMfdStep, CommVoiceAvailable) {
    CommPresentationAssets no_banks;
    CommPresentationAssets banks;
    banks.voice_banks.push_back({});
    struct Case {
        const char* name;
        const CommPresentationAssets* assets;
        bool sfx;
        bool line;
        std::uint8_t voice;
        bool available;
    };
    const Case cases[] = {
        {"idle with the banks", &banks, true, false, 0, true},
        {"idle without the banks", &no_banks, true, false, 0, false},
        {"sound effects off", &banks, false, false, 0, false},
        {"no assets", nullptr, true, false, 0, false},
        {"a stock bank", &banks, true, true, 3, true},
        {"a stock bank without the banks", &no_banks, true, true, 3, false},
        {"bank -1 is no voice", &banks, true, true, 255, false},
        {"a mod voice not loaded", &banks, true, true, 254, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlightState state;
        if (c.line) {
            sim::comms::CommLine line;
            line.voice = c.voice;
            state.comm_channel.force(line);
        }
        EXPECT_EQ(comm_voice_available(state, c.assets, c.sfx), c.available);
    }
}

TEST(FlightMfdStep, MissionProgressPlaquesTakeTheCaptionLine) {
    struct Case {
        const char* name;
        bool flag;
        int view;
        bool comm_showing;
        const char* caption;
    };
    const Case cases[] = {
        {"a free line shows the plaque", true, 0, false, "Objective complete"},
        {"without the flag it waits", false, 0, false, ""},
        {"a turret seat view waits", true, 4, false, ""},
        {"a comm line showing keeps it waiting", true, 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flight f;
        f.hooks.progress_plaque_flag = c.flag;
        f.state.camera_view = c.view;
        f.step();
        if (c.comm_showing) {
            sim::comms::CommLine line;
            line.speaker_id = f.world.add(std::make_unique<sim::NpcShip>()).id;
            f.state.comm_channel.force(line);
            f.state.comm_channel.tick(0.0f, false, false, {});
        }
        f.state.progress_plaques.texts = {"Objective complete"};
        f.step();
        EXPECT_EQ(f.state.message_line_text, c.caption);
        if (*c.caption != 0) {
            EXPECT_FLOAT_EQ(f.state.message_line_timer, 3.0f);
        }
    }
}

}  // namespace
}  // namespace voidhaul::screens
