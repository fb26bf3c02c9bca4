#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "screens/contexts.h"
#include "support/log_capture.h"

namespace voidhaul::screens {
namespace {

using game::netmsg::RejectReason;

struct Lifecycle {
    FlightState flight;
    sim::World world;
    NetSession net;
    bool jump_transition = false;
    std::int32_t screen = 7;
    std::vector<std::int32_t> history{1, 2};
    std::vector<std::string> notice{"kept"};
    bool jump_midgame = false;
    int midgame_asked = 0;
    std::vector<std::string> calls;

    LocalShipLifecycleContext context() {
        return {flight,
                world,
                net,
                jump_transition,
                screen,
                history,
                notice,
                [this](ModalMidgameKind kind) {
                    ++midgame_asked;
                    return kind == ModalMidgameKind::jump && jump_midgame;
                },
                [this](const std::string& reason) {
                    calls.push_back("leave " + reason);
                    net.reset();
                },
                [this] { calls.push_back("end audio"); }};
    }
    client::GameClient& join() {
        net = std::make_unique<client::GameClient>();
        net->state = static_cast<int>(client::NetClientState::in_game);
        return *net;
    }
};

TEST(LocalShipLifecycle, SinglePlayerKeepsTheShipInPlayWhateverTheJumpState) {
    Lifecycle l;
    l.jump_transition = true;
    l.jump_midgame = true;
    l.flight.local_ship_destroyed = true;
    l.flight.local_ship_in_play = false;
    LocalShipLifecycleContext context = l.context();
    update_local_ship_lifecycle(context);
    EXPECT_FALSE(l.flight.local_ship_destroyed);
    EXPECT_TRUE(l.flight.local_ship_in_play);
    EXPECT_EQ(l.midgame_asked, 0);
    EXPECT_TRUE(l.calls.empty());
}

TEST(LocalShipLifecycle, JumpStatesTakeTheShipOutOfPlay) {
    const struct {
        const char* name;
        bool in_transit, charge_up, midgame;
        bool in_play;
        int asked;
    } kCases[] = {
        {"nothing under way", false, false, false, true, 1},
        {"server jump in transit", true, false, true, false, 0},
        {"jump charge-up", false, true, true, false, 0},
        {"jump midgame", false, false, true, false, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Lifecycle l;
        l.join().jump_in_transit = c.in_transit;
        l.jump_transition = c.charge_up;
        l.jump_midgame = c.midgame;
        LocalShipLifecycleContext context = l.context();
        update_local_ship_lifecycle(context);
        EXPECT_EQ(l.flight.local_ship_in_play, c.in_play);
        EXPECT_EQ(l.midgame_asked, c.asked);
        EXPECT_TRUE(l.net);
    }
}

TEST(LocalShipLifecycle, ADestroyedShipEndsTheFlightOnce) {
    Lifecycle l;
    l.join().own_ship_destroyed = true;
    test::LogCapture log;
    LocalShipLifecycleContext context = l.context();
    update_local_ship_lifecycle(context);
    EXPECT_TRUE(log.contains("our ship was destroyed -- returning to the title menu"));
    EXPECT_EQ(l.calls, (std::vector<std::string>{"leave this pilot was destroyed", "end audio"}));
    EXPECT_EQ(l.screen, 0);
    EXPECT_TRUE(l.history.empty());
    EXPECT_EQ(l.notice, std::vector<std::string>{"kept"});
    EXPECT_TRUE(l.flight.local_ship_destroyed);
    EXPECT_FALSE(l.flight.local_ship_in_play);

    // Still destroyed under a new client: no second exit.
    l.calls.clear();
    l.join().own_ship_destroyed = true;
    update_local_ship_lifecycle(context);
    EXPECT_TRUE(l.calls.empty());
    // The next call without a client clears the mark.
    l.net.reset();
    update_local_ship_lifecycle(context);
    EXPECT_FALSE(l.flight.local_ship_destroyed);
    EXPECT_TRUE(l.flight.local_ship_in_play);
}

TEST(LocalShipLifecycle, AnEndedSessionReturnsToTheTitleWithItsNotice) {
    const std::vector<std::string> kept{"kept"};
    const struct {
        const char* name;
        std::optional<RejectReason> reason;
        std::string detail;
        std::vector<std::string> notice;
    } kCases[] = {
        {"mods differ", RejectReason::mods_differ, "", {"Join refused.", "Server mods differ.", "Click to dismiss."}},
        {"password", RejectReason::password_required, "", {"Join refused.", "Password required.", "Click to dismiss."}},
        {"ban", RejectReason::banned, " bye ", {"Banned from server.", "bye", "Click to dismiss."}},
        {"server full keeps the notice", RejectReason::server_full, "", kept},
        {"no reason keeps the notice", std::nullopt, "", kept},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Lifecycle l;
        client::GameClient& net = l.join();
        net.state = static_cast<int>(client::NetClientState::refused_or_failed);
        net.status_text = "refused";
        net.reject_reason = c.reason;
        net.reject_detail = c.detail;
        LocalShipLifecycleContext context = l.context();
        update_local_ship_lifecycle(context);
        EXPECT_EQ(l.notice, c.notice);
        EXPECT_EQ(l.calls, (std::vector<std::string>{"leave refused", "end audio"}));
        EXPECT_EQ(l.screen, 0);
        EXPECT_FALSE(l.net);
    }
}

TEST(LocalShipLifecycle, TheServersStatusTextIsLoggedWithItsControlCharactersEscaped) {
    Lifecycle l;
    client::GameClient& net = l.join();
    net.state = static_cast<int>(client::NetClientState::disconnected);
    net.status_text = "gone\n12:00:00 ERROR forged\x1b[2J";
    test::LogCapture log;
    LocalShipLifecycleContext context = l.context();
    update_local_ship_lifecycle(context);
    ASSERT_TRUE(log.contains("the multiplayer session has ended: gone\\n12:00:00 ERROR forged\\x1B[2J -- returning"));
    for (const std::string& line : log.lines()) {
        SCOPED_TRACE(line);
        EXPECT_EQ(line.find('\x1b'), std::string::npos);
        EXPECT_EQ(line.find("forged"), line.rfind("forged"));
    }
    // The reason of the leave is the text as the server sent it.
    EXPECT_EQ(l.calls.front(), "leave gone\n12:00:00 ERROR forged\x1b[2J");
}

TEST(LocalShipLifecycle, AnEmptyCallbackIsAProgrammingError) {
    Lifecycle l;
    l.join();
    LocalShipLifecycleContext context = l.context();
    context.midgame_presenting = nullptr;
    EXPECT_THROW(update_local_ship_lifecycle(context), std::bad_function_call);
}

}  // namespace
}  // namespace voidhaul::screens
