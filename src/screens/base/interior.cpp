#include "screens/base/interior.h"

#include "game/missions/runtime.h"
#include "platform/os/stand_in_journal.h"

namespace voidhaul::screens {

void end_interior_visit(InteriorRuntime& runtime, const InteriorScreensContext& context) {
    stand_ins::note("screens::end_interior_visit");
    leave_interior_scenes(runtime);
    if (context.visit) *context.visit = game::InteriorVisit{};
}

void leave_interior_scenes(InteriorRuntime& runtime) {
    runtime.ambient_playing = false;
    runtime.current_scene = -1;
}

void landing_greeting_end(LandingGreetingState&, gpu::Device*) { stand_ins::note("screens::landing_greeting_end"); }

void pad_hull_picture_end(PadHullPictureState&, gpu::Device*) { stand_ins::note("screens::pad_hull_picture_end"); }

}  // namespace voidhaul::screens
