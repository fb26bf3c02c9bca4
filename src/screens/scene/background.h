#pragma once

#include "render/scene_draw.h"

// What lies under every screen, and the foreground of the interior screens without a widget
// of their own. Main thread, inside the frame's open render pass.
namespace voidhaul::screens {

struct SceneDrawContext;

// The current screen's static pictures and unnamed animated sprites, then the cut-scene that
// runs (fly-by or jump transition, death sequence, midgame with the own-hull model over its
// movie ship); without a midgame it also measures the stock hull outlines the movie-ship
// replacement needs.
void draw_scene_background(const SceneDrawContext& context, const SceneDraw& draw);

// The player's ship on the pad, the named animated sprites, then the bar patrons and the
// fixer in front.
void draw_launch_pad_scene(const SceneDrawContext& context, const SceneDraw& draw);

}  // namespace voidhaul::screens
