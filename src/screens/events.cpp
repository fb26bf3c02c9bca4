#include "formats/texts/text_codec.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "platform/os/stand_in_journal.h"
#include "platform/logging/client_log.h"
#include "screens/scene/click_actions.h"
#include "screens/scene/click_region_hit.h"
#include "screens/contexts.h"

namespace voidhaul::screens {

void handle_escape_key_event(const EscapeKeyContext& context) {
    stand_ins::note("screens::handle_escape_key_event");
    if (g_iExperienceMode == 0) return;
    const auto way_back = context.way_back.find(context.current_screen);
    if (way_back == context.way_back.end() || context.current_screen < 0 ||
        static_cast<std::size_t>(context.current_screen) >= context.gpu_screens.size())
        return;
    for (const ClickRegion& region : context.gpu_screens[static_cast<std::size_t>(context.current_screen)].regions)
        if (region.action == way_back->second) {
            context.navigate(region);
            return;
        }
}

namespace {

void redraw_computer(const MenuReleaseContext& c) {
    if (static_cast<std::size_t>(kMissionComputerScreen) < c.gpu_screens.size())
        mc_rebuild(c.mc, c.gpu_screens[kMissionComputerScreen], c.save_list, c.session, c.render_refs());
}

void press_new_game(const MenuReleaseContext& c, std::int32_t value) {
    if (!c.new_game_available()) {
        const bool expansion = g_iGameMode != 0;
        log_message(Warning, "gameflow",
                    "New Game is disabled: %s was not found -- copy it from your Tessarine install with the launcher "
                    "(hold Shift at startup), or put it next to %s",
                    expansion ? "INITVF.PAK" : "INITCFG.PAK", expansion ? "VF.TRE" : "TESS.TRE");
        return;
    }
    c.mc_value = value;
    c.current_screen = kMissionComputerScreen;
    c.mc.browser_import = false;
    // The expansion's question whether to import a base-game save comes with the save browser.
    c.begin_register();
}

}  // namespace

void handle_menu_button_release_event(const MenuReleaseContext& c, const platform::sdl::Event& event) {
    const std::optional<ScenePoint> point = window_to_canvas(c.letterbox, event.mouse.x, event.mouse.y);
    if (!point || c.current_screen < 0 || static_cast<std::size_t>(c.current_screen) >= c.gpu_screens.size()) return;
    const std::vector<ClickRegion>& regions = c.gpu_screens[static_cast<std::size_t>(c.current_screen)].regions;
    for (const ClickRegion& region : regions) {
        if (!region_contains(region, point->x, point->y)) continue;
        switch (region.action) {
            case kMenuNavigate: c.navigate(region); break;
            case kMenuSaveListUp:
            case kMenuSaveListDown:
                if (static_cast<std::size_t>(kMissionComputerScreen) < c.gpu_screens.size())
                    mc_scroll_save_list(region.action == kMenuSaveListUp ? -1 : 1, c.mc, c.save_list,
                                        c.gpu_screens[kMissionComputerScreen], c.session, c.render_refs());
                break;
            case kMenuPickSave:
                if (region.parameter >= 0 && static_cast<std::size_t>(region.parameter) < c.save_list.size()) {
                    c.mc.text1 = c.save_list[static_cast<std::size_t>(region.parameter)].name;
                    c.mc.text1_filled = !c.mc.text1.empty();
                    c.mc.message.clear();
                    redraw_computer(c);
                }
                break;
            case kMenuLoad: c.load(); break;
            case kMenuSave: c.save(); break;
            case kMenuNewGame: press_new_game(c, region.parameter); break;
            case kMenuQuit: c.running = false; break;
            case kMenuToggleComputer: c.toggle_mission_computer(); break;
            case kMenuComputerPage:
                mc_press_mode_button(region.parameter, c.mc, c.session);
                redraw_computer(c);
                break;
            case kMenuPilotNameField:
            case kMenuCallsignField:
                c.mc.second_field = region.action == kMenuCallsignField;
                redraw_computer(c);
                break;
            case kMenuCancelOptions: c.cancel_options(); break;
            case kMenuCalibrateJoystick: c.joystick_calibration(-1); break;
            default:
                // Rejecting a mission and the options screen's toggles come with their screens.
                stand_ins::note("screens::handle_menu_button_release_event");
                break;
        }
        return;
    }
}

void handle_text_input_event(const McEventContext& context, const platform::sdl::Event& event) {
    const std::optional<std::int32_t> target = mc_text_target(context.current_screen, context.mc);
    if (!target) return;
    std::string& field = *target == 2 ? context.mc.text2 : context.mc.text1;
    field += text_codec::to_ascii(event.text);
    if (*target == 1) context.mc.text1_filled = !field.empty();
    if (static_cast<std::size_t>(kMissionComputerScreen) < context.gpu_screens.size())
        mc_rebuild(context.mc, context.gpu_screens[kMissionComputerScreen], context.save_list, context.session,
                   context.render_refs());
}

void handle_mouse_wheel_event(const McEventContext&, const platform::sdl::Event&) {
    stand_ins::note("screens::handle_mouse_wheel_event");
}

}  // namespace voidhaul::screens
