#include "app/client_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headless_app.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "platform/os/perf_scope.h"
#include "platform/sdl/window.h"
#include "platform/os/stand_in_journal.h"
#include "support/game_home.h"

namespace voidhaul {
namespace {

const perf::ScopeEntry* scope_named(const std::string& name) {
    for (std::int32_t i = 0; i < perf::g_perf_log.scope_count; ++i)
        if (name == perf::g_perf_log.scopes[i].name) return &perf::g_perf_log.scopes[i];
    return nullptr;
}

std::vector<std::string> scope_names() {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < perf::g_perf_log.scope_count; ++i) names.push_back(perf::g_perf_log.scopes[i].name);
    return names;
}

TEST(ClientApp, ConstructionSetsTheDefaultsAndMakesNoSdlCall) {
    {
        ClientApp app;
        EXPECT_TRUE(app.running);
        EXPECT_FALSE(app.fullscreen_active);
        EXPECT_EQ(app.current_screen, 0);
        for (std::int32_t screen : {app.flight_screen, app.dealer_screen, app.exchange_screen, app.navmap_screen})
            EXPECT_EQ(screen, -1);
        EXPECT_EQ(app.render_targets.canvas_width, 320);
        EXPECT_EQ(app.render_targets.scene_width, 320);
        EXPECT_EQ(app.render_targets.scene_height, 200);
        EXPECT_EQ(app.render_targets.output_width, 320);
        EXPECT_EQ(app.render_targets.output_height, 200);
        EXPECT_EQ(app.render_targets.pixel_scaler_factor, 1);
        EXPECT_FALSE(app.render_targets.pixel_scaler_on);
        EXPECT_EQ(app.callsign, "Pilot");
        EXPECT_FALSE(app.game_data.bound());
        EXPECT_FALSE(app.expansion_found.bound());
        EXPECT_FALSE(app.base_game_found.bound());
        EXPECT_EQ(app.window, nullptr);
        EXPECT_EQ(app.gpu_device, nullptr);
        EXPECT_EQ(app.game_client, nullptr);
        // The movie code's ship picture reaches the application through its forwarding member.
        ASSERT_TRUE(app.transition_ship);
        EXPECT_EQ(app.transition_ship({}).texture, nullptr);
    }
    EXPECT_FALSE(platform::sdl::sdl_was_init());
}

struct Counted {
    explicit Counted(int& destroyed) : destroyed(destroyed) {}
    ~Counted() { ++destroyed; }
    int& destroyed;
};

TEST(LateBound, DestroysOnlyABoundMember) {
    int destroyed = 0;
    { app::Late<Counted> unbound; }
    EXPECT_EQ(destroyed, 0);
    {
        app::Late<Counted> bound;
        bound.bind(destroyed);
        EXPECT_TRUE(bound.bound());
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(LateBoundDeathTest, BindingTwiceAborts) {
    EXPECT_DEATH(
        {
            app::Late<int> value;
            value.bind(1);
            value.bind(2);
        },
        "late-bound member bound twice");
    EXPECT_DEATH(
        {
            ClientApp app;
            app.game_data.bind();
            app.game_data.bind();
        },
        "late-bound member bound twice");
}

TEST(FrameArgsDeathTest, AnUnboundStartUpReferenceAborts) {
    EXPECT_DEATH(
        {
            app::StartupLocals locals;
            ClientApp app;
            app.bind_session_frame_refs(locals);
            app.bind_rng_frame_refs(locals);
            (void)app::frame_args_from(locals);
        },
        "frame argument pixel_scaler_on was never bound");
}

TEST(FrameLocals, RenderScopeEndsBeforeTheUpdateScopeAndCountsAsItsChild) {
    perf::start_session();
    static std::int32_t update_slot = -1, render_slot = -1;
    {
        app::FrameLocals locals;
        app::begin_late_scope(locals.update_timer, update_slot, "update");
        app::begin_late_scope(locals.render_timer, render_slot, "render");
        EXPECT_EQ(perf::g_perf_log.depth, 2);
    }
    EXPECT_EQ(perf::g_perf_log.depth, 0);
    const perf::ScopeEntry* update = scope_named("update");
    const perf::ScopeEntry* render = scope_named("render");
    ASSERT_NE(update, nullptr);
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(update->count, 1u);
    EXPECT_EQ(render->count, 1u);
    EXPECT_EQ(update->self_ns, update->total_ns - render->total_ns);
}

TEST(RunFrame, HeadlessFrameRunsTheSimulationPhasesButDrawsNothing) {
    test::HeadlessApp h;
    perf::start_session();
    h.app.mouse_look_x = 5;  // the flight step takes it
    h.frame();
    EXPECT_TRUE(h.app.running);
    EXPECT_EQ(h.app.frame_counter, 1u);
    EXPECT_EQ(h.app.mouse_look_x, 0);
    EXPECT_EQ(app::present_counts().skipped, 1u);
    EXPECT_EQ(app::present_counts().presented, 0u);
    // The phases in the order their scopes first ran; no "render" scope without an image.
    EXPECT_EQ(scope_names(), (std::vector<std::string>{"frame", "present.frame_limit", "update", "update.mod_reloads",
                                                       "update.render_targets_apply", "update.events",
                                                       "update.local_ship_lifecycle", "update.flight_state"}));
    EXPECT_EQ(scope_named("frame")->count, 1u);
    EXPECT_EQ(scope_named("update")->count, 1u);
    EXPECT_EQ(perf::g_perf_log.depth, 0);
    EXPECT_FALSE(platform::sdl::sdl_was_init());
}

TEST(RunFrame, PreludeThatRelaunchesEndsTheFrameAndTheLoop) {
    test::HeadlessApp h;
    perf::start_session();
    g_bRequestRestart = true;
    h.queue.push_back(test::of_type(platform::sdl::EventType::Quit));
    h.frame();
    EXPECT_FALSE(h.app.running);
    ASSERT_EQ(app::relaunch_requests().size(), 1u);
    EXPECT_TRUE(app::relaunch_requests()[0].skip_front_screens);
    // The event phase did not run: the queued event is still there. The frame scope was kept.
    EXPECT_EQ(h.queue.size(), 1u);
    EXPECT_EQ(scope_named("frame")->count, 1u);
    EXPECT_EQ(scope_named("update.events"), nullptr);
    EXPECT_EQ(perf::g_perf_log.depth, 0);
}

TEST(RunFrame, ShutdownAfterTheLoopReleasesEverythingOnce) {
    test::GameHome home;
    test::HeadlessApp h;
    h.frame();
    h.app.running = false;
    h.app.shutdown_after_loop(h.app.midgame);
    EXPECT_EQ(h.app.debug_overlay, nullptr);
    EXPECT_EQ(h.app.quad_renderer, nullptr);
    EXPECT_EQ(h.app.gpu_device, nullptr);
    EXPECT_EQ(h.app.window, nullptr);
    EXPECT_EQ(h.app.textures.size(), 0u);
    EXPECT_FALSE(platform::sdl::sdl_was_init());
}

}  // namespace
}  // namespace voidhaul
