#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "render/cpu_screen.h"
#include "render/scene_draw.h"
#include "screens/contexts.h"

// What lies over the screens' own content: the title and options overlays, the joystick
// calibration screen, the overlays after every screen (region outlines, hover labels, the
// dealer's labels, the pause plaque) and the pointer, whose picture depends on what is under
// it. Every function only reads the context and draws; nothing is kept between frames.
namespace voidhaul::screens {

void draw_title_overlays(const SceneDrawContext& context, const SceneDraw& draw);
void draw_options_overlays(const SceneDrawContext& context, const SceneDraw& draw);
void draw_joystick_calibration_screen(const SceneDrawContext& context, const SceneDraw& draw);
void draw_scene_overlays(const SceneDrawContext& context, const SceneDraw& draw);
void draw_scene_cursor(const SceneDrawContext& context, const SceneDraw& draw);

// The first region under the canvas point that is active and live, tested as clicks test it;
// null when none.
const ClickRegion* hovered_region(const std::vector<ClickRegion>& regions, float x, float y,
                                  const std::function<bool(const ClickRegion&)>& live);

// The fade level a title fade shows `elapsed_ns` after its start: 63 down to 1, or -1 when it
// shows nothing (no length, or over).
std::int32_t title_fade_level(std::uint64_t elapsed_ns, std::int32_t ticks);

// The width of the calibration hold bar's fill for a hold of `held` out of `needed` seconds.
float hold_bar_fill_width(float held, float needed);

}  // namespace voidhaul::screens
