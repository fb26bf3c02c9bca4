#include "screens/combat/frame.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/os/perf_scope.h"

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

struct Recorder {
    std::vector<std::string> calls;
    std::vector<float> ai_times;

    CombatFrameSteps steps() {
        const auto step = [this](const char* name) {
            return [this, name](float) { calls.emplace_back(name); };
        };
        CombatFrameSteps s;
        s.hull_contacts = step("hull_contacts");
        s.npc_ai = [this](float dt) {
            calls.emplace_back("npc_ai");
            ai_times.push_back(dt);
        };
        s.npc_deflections = step("npc_deflections");
        s.projectile_hits = step("projectile_hits");
        s.ship_destructions = step("ship_destructions");
        s.world_tick = step("world_tick");
        s.projectiles_advance = step("projectiles_advance");
        return s;
    }
};

TEST(CombatFrame, StepsRunInTheFlightFrameOrderHitsBeforeTheRoundsMove) {
    Recorder r;
    float ai_time = 0.0f;
    run_combat_frame(r.steps(), 0.016f, false, ai_time);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"hull_contacts", "npc_ai", "npc_deflections", "projectile_hits",
                                                 "ship_destructions", "world_tick", "projectiles_advance"}));
}

TEST(CombatFrame, EachStepIsTimedUnderItsName) {
    perf::start_session();
    Recorder r;
    float ai_time = 0.0f;
    run_combat_frame(r.steps(), 0.016f, false, ai_time);
    perf::stop_session();
    std::vector<std::string> names;
    for (int i = 0; i < perf::g_perf_log.scope_count; ++i) {
        const perf::ScopeEntry& e = perf::g_perf_log.scopes[static_cast<std::size_t>(i)];
        if (e.count > 0 && std::string(e.name).rfind("sim.", 0) == 0) names.emplace_back(e.name);
    }
    for (const char* n : {"sim.hull_contacts", "sim.npc_ai", "sim.npc_deflections", "sim.projectile_hits",
                          "sim.ship_destructions", "sim.world_tick", "sim.projectiles_advance"}) {
        SCOPED_TRACE(n);
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end());
    }
}

TEST(CombatFrame, TheAiTickAddsFrameTimesUntilAStockTick) {
    struct Case {
        float dt;
        std::size_t runs;
        float last_ai_dt;
    };
    Recorder r;
    float ai_time = 0.0f;
    const Case frames[] = {{0.02f, 0, 0.0f}, {0.02f, 0, 0.0f}, {0.02f, 1, 0.06f}, {0.06f, 2, 0.06f}, {0.01f, 2, 0.06f}};
    for (const Case& c : frames) {
        SCOPED_TRACE(r.calls.size());
        run_combat_frame(r.steps(), c.dt, true, ai_time);
        ASSERT_EQ(r.ai_times.size(), c.runs);
        if (c.runs > 0) {
            EXPECT_NEAR(r.ai_times.back(), c.last_ai_dt, 1e-6f);
        }
    }
    EXPECT_NEAR(ai_time, 0.01f, 1e-6f);
}

}  // namespace
}  // namespace voidhaul::screens
