#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/headless_app.h"
#include "app/glue/import_prompt_key.h"
#include "formats/texts/i18n.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "input/recording_size_setting.h"
#include "platform/os/stand_in_journal.h"
#include "render/capture/avi_capture.h"
#include "support/game_home.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace voidhaul {
namespace {

using input::ActionId;
using test::HeadlessApp;
namespace sdl = platform::sdl;
namespace sc = sdl::scancode;

TEST(Dispatch, FullscreenRepeatsButQuitToTitleAndTheWindowKeysDoNot) {
    HeadlessApp h;
    g_iExperienceMode = 1;
    h.app.current_screen = 3;
    stand_ins::clear();
    h.frame({test::action_key(ActionId::Fullscreen), test::action_key(ActionId::Fullscreen, true),
             test::action_key(ActionId::Fullscreen, true)});
    EXPECT_EQ(h.fullscreen_requests, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(h.app.fullscreen_active);
    h.frame({test::action_key(ActionId::QuitToTitle, true), test::action_key(ActionId::NotificationCenter, true)});
    EXPECT_EQ(stand_ins::count("ClientApp::quit_to_title"), 0u);
    EXPECT_EQ(stand_ins::count("ClientApp::open_notification_center"), 0u);
    h.frame({test::action_key(ActionId::QuitToTitle), test::action_key(ActionId::NotificationCenter)});
    EXPECT_EQ(stand_ins::count("ClientApp::quit_to_title"), 1u);
    EXPECT_EQ(stand_ins::count("ClientApp::open_notification_center"), 1u);
}

TEST(Dispatch, QuitAndTheCaptureKeyAreGlobal) {
    test::GameHome home;
    HeadlessApp h;
    h.app.conversation.active = true;  // even a conversation does not hold these
    h.frame({test::action_key(ActionId::AviCapture)});
    EXPECT_TRUE(capture::avi_capture_active());
    EXPECT_EQ(capture::avi_capture_height(), 400);  // RecordingSize 640x400 by default
    h.frame({test::action_key(ActionId::AviCapture)});
    EXPECT_FALSE(capture::avi_capture_active());
    h.frame({test::action_key(ActionId::Quit)});
    EXPECT_FALSE(h.app.running);
    capture::avi_capture_shutdown();
}

TEST(Dispatch, AnIntroClickAbortsTheIntroAndItsReleaseReachesNothing) {
    HeadlessApp h;
    h.app.window_letterbox = {0, 0, 320, 200};
    h.app.title_notice.pictures.push_back({});
    h.app.title_notice.width = 320;
    h.app.title_notice.height = 200;
    h.app.screen_busy = true;
    stand_ins::clear();
    h.frame({test::mouse_button(true, 1), test::mouse_button(false, 1)});
    EXPECT_FALSE(h.app.screen_busy);
    EXPECT_TRUE(h.app.intro_click_skip);
    EXPECT_EQ(stand_ins::calls(), std::vector<std::string>{"ClientApp::abort_movi_intro"});
    // The next click is an ordinary one: the notice takes its release.
    h.frame({test::mouse_button(true, 1), test::mouse_button(false, 1)});
    EXPECT_FALSE(h.app.intro_click_skip);
    EXPECT_EQ(stand_ins::count("update::client_update_open_download_page"), 1u);
}

TEST(Dispatch, EscapeCancelsCalibrationAndItsRepeatsReachNothing) {
    HeadlessApp h;
    g_iExperienceMode = 1;
    h.app.current_screen = 3;
    h.app.joycal.active = true;
    h.app.joycal.pressed = true;
    test::LogCapture log;
    stand_ins::clear();
    h.frame({test::escape_key(), test::escape_key(true), test::escape_key(true)});
    EXPECT_FALSE(h.app.joycal.active);
    EXPECT_FALSE(h.app.joycal.pressed);
    EXPECT_TRUE(h.app.joycal.wait_for_release);
    EXPECT_TRUE(h.app.escape_consumed);
    EXPECT_TRUE(log.contains("Joystick calibration cancelled"));
    EXPECT_EQ(stand_ins::count("screens::handle_escape_key_event"), 0u);
    h.frame({test::escape_key()});  // a fresh press acts again
    EXPECT_FALSE(h.app.escape_consumed);
    EXPECT_EQ(stand_ins::count("screens::handle_escape_key_event"), 1u);
}

TEST(Dispatch, BothButtonsToggleTheMissionComputerOnBaseScreensUnderClassicRules) {
    const struct {
        const char* name;
        int experience;
        std::int32_t screen;
        std::int32_t input_device;
        bool toggles;
    } kCases[] = {
        {"Classic base screen", 0, 3, 0, true},
        {"Classic flight screen", 0, 5, 1, false},
        {"Classic dealer", 0, 4, 0, false},
        {"Enhanced base screen", 1, 3, 0, true},
        {"Enhanced flight with the mouse", 1, 5, 0, false},
        {"Enhanced flight with the keyboard", 1, 5, 1, true},
        {"Enhanced options screen", 1, 7, 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        HeadlessApp h;
        g_iExperienceMode = c.experience;
        g_iOptionsInputDevice = c.input_device;
        h.app.dealer_screen = 4;
        h.app.flight_screen = 5;
        h.app.options_screen = 7;
        h.app.current_screen = c.screen;
        h.frame({test::mouse_button(true, 1), test::mouse_button(true, 3)});
        EXPECT_EQ(h.app.current_screen == 11, c.toggles);
        g_iOptionsInputDevice = 0;
    }
}

TEST(Dispatch, AHeldOverKeyDoesNotDismissUntilReleased) {
    HeadlessApp h;
    g_iExperienceMode = 1;
    h.app.death = true;
    h.app.held_over.scancode = sc::kSpace;
    h.keys_down = {sc::kSpace};
    h.frame({test::key_down(sc::kSpace)});
    EXPECT_TRUE(h.app.death);
    h.app.flyby = true;
    h.app.death = false;
    h.frame({test::key_down(sc::kSpace)});
    EXPECT_TRUE(h.app.flyby);
    h.keys_down.clear();
    h.frame();  // the prelude forgets the released key
    h.frame({test::key_down(sc::kSpace)});
    EXPECT_FALSE(h.app.flyby);
    EXPECT_EQ(h.app.dismiss_record.scancode, sc::kSpace);
}

TEST(Dispatch, DuringAMidgameAHeldKeyIsOnlySwallowed) {
    HeadlessApp h;
    g_iExperienceMode = 1;
    h.app.modal_midgame.running = true;
    h.app.modal_midgame.kind = screens::ModalMidgameKind::script;
    h.app.modal_midgame.waiting = true;
    h.app.held_over.scancode = sc::kEscape;
    h.keys_down = {sc::kEscape};
    h.frame({test::escape_key()});
    EXPECT_FALSE(h.app.modal_midgame.abort_requested);
    EXPECT_EQ(h.app.dismiss_record.scancode, sc::kEscape);
    h.keys_down.clear();
    h.frame();
    h.frame({test::escape_key()});
    EXPECT_TRUE(h.app.modal_midgame.abort_requested);
}

TEST(Dispatch, OnlyAKeyboardEscapeCancelsTheNewPilotForm) {
    HeadlessApp h;
    g_iExperienceMode = 1;
    h.app.current_screen = 11;
    h.app.mc.mode = 5;
    stand_ins::clear();
    sdl::Event controller = test::virtual_key(ActionId::McPower);
    controller.key.scancode = sc::kEscape;
    controller.key.key = sdl::keycode::kEscape;
    h.app.mc.text1 = "Ash";
    h.app.mc_value = 0;
    h.frame({controller});
    EXPECT_EQ(h.app.current_screen, 11);
    EXPECT_EQ(h.app.mc.mode, 5);
    // Cancelled: back on the title menu, the form emptied and the computer on its status page.
    h.frame({test::escape_key()});
    EXPECT_EQ(h.app.current_screen, 0);
    EXPECT_EQ(h.app.mc.mode, 4);
    EXPECT_TRUE(h.app.mc.text1.empty());
    EXPECT_EQ(h.app.mc_value, -1);
}

TEST(Dispatch, TheYesNoQuestionAnswersToItsLetters) {
    HeadlessApp h;
    h.app.current_screen = 11;
    h.app.mc.mode = 7;
    stand_ins::clear();
    h.frame({test::key_down(sc::kN, 0, false, 'n')});
    EXPECT_EQ(h.app.mc.mode, screens::kMcModeNewPilot);  // the new-pilot form
    h.app.mc.mode = 7;
    h.frame({test::key_down(sc::kY, 0, false, 'y')});
    EXPECT_EQ(stand_ins::count("ClientApp::mc_open_save_browser"), 1u);
    EXPECT_TRUE(h.app.mc.browser_import);
    EXPECT_TRUE(h.app.mc.browser_from_question);
    EXPECT_EQ(h.app.mc.mode, 0);
}

TEST(ImportPromptKey, TheLetterOfTheLanguageFoldedAndLowerCased) {
    test::TempDir dir;
    const std::string path = dir.write("catalog.txt", "missioncomputer_yeskey=\xC3\x89s\xC3\xAD\nmissioncomputer_nokey=\n")
                                 .string();
    i18n::load(path);
    EXPECT_EQ(app::import_prompt_key("missioncomputer_yeskey", "Y"), 'e');
    EXPECT_EQ(app::import_prompt_key("missioncomputer_nokey", "N"), 'n');
    EXPECT_EQ(app::import_prompt_key("not_in_any_catalog", "Q"), 'q');
}

TEST(Dispatch, TheMissionComputerKeyDependsOnTheRulesOnTheDealerScreen) {
    for (int experience : {0, 1}) {
        SCOPED_TRACE(experience);
        HeadlessApp h;
        g_iExperienceMode = experience;
        h.app.dealer_screen = 4;
        h.app.current_screen = 4;
        h.frame({test::action_key(ActionId::MissionComputer)});
        EXPECT_EQ(h.app.current_screen, experience == 0 ? 4 : 11);
    }
}

TEST(Dispatch, MissionComputerKeypadAndTypingByMode) {
    HeadlessApp h;
    h.app.current_screen = 11;
    h.app.save_list.resize(20);
    h.app.mc.mode = 1;
    stand_ins::clear();
    h.frame({test::action_key(ActionId::McFin)});
    EXPECT_EQ(h.app.mc.mode, 2);
    h.app.mc.mode = 6;
    h.frame({test::action_key(ActionId::McFin)});  // no page keys in the save list
    EXPECT_EQ(h.app.mc.mode, 6);
    h.frame({test::key_down(sc::kDown, 0, true, sdl::keycode::kDown)});  // fixed arrows, repeats too
    EXPECT_EQ(h.app.mc.save_scroll, 1);
    h.frame({test::text_input("ok")});
    h.frame({test::key_down(sc::kBackspace, 0, false, sdl::keycode::kBackspace)});
    EXPECT_EQ(h.app.mc.text1, "o");
    h.frame({test::key_down(sc::kReturn, 0, false, sdl::keycode::kReturn)});
    EXPECT_EQ(stand_ins::count("ClientApp::mc_commit_save"), 1u);
    h.frame({test::action_key(ActionId::McPower)});
    EXPECT_NE(h.app.current_screen, 11);
}

}  // namespace
}  // namespace voidhaul
