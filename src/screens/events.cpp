#include "formats/texts/text_codec.h"
#include "input/graphics_settings.h"
#include "platform/os/stand_in_journal.h"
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

void handle_menu_button_release_event(const MenuReleaseContext&, const platform::sdl::Event&) {
    stand_ins::note("screens::handle_menu_button_release_event");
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
