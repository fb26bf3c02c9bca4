#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "platform/os/stand_in_journal.h"
#include "screens/contexts.h"

namespace voidhaul::screens {
namespace {

class Settings {
public:
    Settings(int experience, bool feedback)
        : experience_(g_iExperienceMode), feedback_(g_bShowMissionFeedback) {
        g_iExperienceMode = experience;
        g_bShowMissionFeedback = feedback;
    }
    ~Settings() {
        g_iExperienceMode = experience_;
        g_bShowMissionFeedback = feedback_;
    }

private:
    int experience_;
    bool feedback_;
};

struct Iteration {
    FlightState flight;
    game::PlayerSession session;
    game::SceneGroupRuntime groups;
    bool start_pending = true;
    game::QuennariDroneAmbush ambush;
    game::MissionRuntime missions;
    AsteroidHazardOverride hazard{true, 1};
    bool death = false;
    std::vector<sectors::System> systems;
    navmap::NavMap navmap_data;
    sim::comms::CommData comm_data;
    ModalMidgameKind presenting = ModalMidgameKind::none;
    int scene_worlds = 0;
    int session_events = 0;
    std::size_t events_given = 0;

    Iteration() { groups.owners.push_back({true, {0, 0, 1}}); }

    FlightIterationContext context() {
        return {flight,
                session,
                groups,
                start_pending,
                ambush,
                missions,
                hazard,
                death,
                systems,
                navmap_data,
                comm_data,
                [this](ModalMidgameKind kind) { return kind == presenting; },
                [this] {
                    ++scene_worlds;
                    return game::SceneWorld{};
                },
                [] { return false; },
                [] {},
                [] { return game::MissionWorldView{}; },
                [](const mission::Mission&) { return std::string(); },
                [this] {
                    ++session_events;
                    return std::vector<game::MissionRuntimeEvent>(events_given);
                }};
    }
};

TEST(SceneGroupTick, NoSceneGroupTicksDuringTheTakeOffOrLandingMovieOrDeath) {
    const Settings settings(1, true);
    const struct {
        const char* name;
        ModalMidgameKind presenting;
        bool death;
        bool groups_tick;
    } kCases[] = {
        {"take-off movie", ModalMidgameKind::launch, false, false},
        {"landing movie", ModalMidgameKind::landing, false, false},
        {"death sequence", ModalMidgameKind::none, true, false},
        {"jump movie does not hold them", ModalMidgameKind::jump, false, true},
        {"free flight", ModalMidgameKind::none, false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Iteration it;
        it.presenting = c.presenting;
        it.death = c.death;
        it.flight.asteroid_hazard_override = false;
        stand_ins::clear();
        FlightIterationContext context = it.context();
        tick_scene_groups_and_missions(context);
        EXPECT_EQ(stand_ins::count("game::SceneGroupRuntime::tick"), c.groups_tick ? 1u : 0u);
        EXPECT_EQ(stand_ins::count("game::SceneGroupRuntime::start_flight"), c.groups_tick ? 1u : 0u);
        EXPECT_EQ(it.start_pending, !c.groups_tick);
        EXPECT_EQ(it.scene_worlds, c.groups_tick ? 1 : 0);
        // Missions tick and the hazard override is copied either way.
        EXPECT_EQ(stand_ins::count("game::MissionRuntime::tick"), 1u);
        EXPECT_TRUE(it.flight.asteroid_hazard_override);
        EXPECT_TRUE(it.flight.asteroid_hazard_near);
        EXPECT_EQ(it.flight.mission_feedback, c.groups_tick);
    }
}

TEST(SceneGroupTick, StartsTheGroupsOnceAfterTheApplicationRaisesTheFlag) {
    const Settings settings(1, true);
    Iteration it;
    stand_ins::clear();
    FlightIterationContext context = it.context();
    tick_scene_groups_and_missions(context);
    tick_scene_groups_and_missions(context);
    EXPECT_EQ(stand_ins::count("game::SceneGroupRuntime::start_flight"), 1u);
    EXPECT_EQ(stand_ins::count("game::SceneGroupRuntime::tick"), 2u);
}

TEST(SceneGroupTick, ASystemWithoutOwnersStillTicksMissionsAndCountsAsRun) {
    const Settings settings(1, true);
    Iteration it;
    it.groups.owners.clear();
    stand_ins::clear();
    FlightIterationContext context = it.context();
    tick_scene_groups_and_missions(context);
    EXPECT_EQ(stand_ins::count("game::SceneGroupRuntime::tick"), 0u);
    EXPECT_EQ(stand_ins::count("game::MissionRuntime::tick"), 1u);
    EXPECT_TRUE(it.flight.mission_feedback);
    it.flight.mission_feedback_hidden = true;
    tick_scene_groups_and_missions(context);
    EXPECT_FALSE(it.flight.mission_feedback);
}

TEST(SceneGroupTick, AServerHostedFlightTakesTheServersMissionEvents) {
    const Settings settings(1, true);
    Iteration it;
    it.flight.server_authoritative = 1;
    stand_ins::clear();
    FlightIterationContext context = it.context();
    tick_scene_groups_and_missions(context);
    EXPECT_EQ(it.session_events, 1);
    EXPECT_EQ(stand_ins::count("game::MissionRuntime::tick"), 0u);
    EXPECT_EQ(stand_ins::count("game::QuennariDroneAmbush::tick"), 0u);
}

TEST(SceneGroupTick, WithoutFeedbackOrInClassicQueuedPlaquesAreDropped) {
    for (const auto& [experience, feedback] : {std::pair{0, true}, std::pair{1, false}}) {
        SCOPED_TRACE(experience);
        const Settings settings(experience, feedback);
        Iteration it;
        it.flight.mission_feedback = true;
        it.flight.progress_plaques.texts = {"Objective met"};
        FlightIterationContext context = it.context();
        tick_scene_groups_and_missions(context);
        EXPECT_FALSE(it.flight.mission_feedback);
        EXPECT_TRUE(it.flight.progress_plaques.texts.empty());
    }
}

TEST(SceneGroupTick, EventsBecomePlaquesOnlyWithFeedbackOutsideClassic) {
    const struct {
        const char* name;
        int experience;
        bool feedback;
        std::size_t events;
        bool plaques;
    } kCases[] = {
        {"an event with feedback", 1, true, 1, true},
        {"no event", 1, true, 0, false},
        {"feedback off", 1, false, 1, false},
        {"Classic", 0, true, 1, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Settings settings(c.experience, c.feedback);
        Iteration it;
        it.flight.server_authoritative = 1;
        it.events_given = c.events;
        stand_ins::clear();
        FlightIterationContext context = it.context();
        tick_scene_groups_and_missions(context);
        EXPECT_EQ(stand_ins::count("game::mission_progress_plaques"), c.plaques ? 1u : 0u);
    }
}

TEST(SceneGroupTick, TheAmbushLooksAtTheSystemOwnersFirstMarkedZone) {
    const Settings settings(1, true);
    Iteration it;
    it.flight.current_system = 4;
    stand_ins::clear();
    FlightIterationContext context = it.context();
    tick_scene_groups_and_missions(context);
    EXPECT_EQ(stand_ins::count("game::QuennariDroneAmbush::tick"), 1u);

    it.groups.owners.front().system_owner = false;  // a mission's owner comes first
    tick_scene_groups_and_missions(context);
    EXPECT_EQ(stand_ins::count("game::QuennariDroneAmbush::tick"), 1u);
}

TEST(SceneGroupTick, AnEmptyCallbackIsAProgrammingError) {
    const Settings settings(1, true);
    Iteration it;
    FlightIterationContext context = it.context();
    context.scene_world = nullptr;
    EXPECT_THROW(tick_scene_groups_and_missions(context), std::bad_function_call);
}

}  // namespace
}  // namespace voidhaul::screens
