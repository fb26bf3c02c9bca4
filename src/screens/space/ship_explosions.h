#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "formats/assets/cockpit_views.h"
#include "formats/tables/detonation_art.h"
#include "render/scene_draw.h"
#include "screens/combat/sfx.h"
#include "screens/space/debris_effects.h"
#include "screens/space/explosion_effects.h"
#include "screens/cameras/view_projection.h"
#include "sim/world/game_object.h"
#include "sim/world/flight_world.h"

// Destroyed ships made seen and heard: the fireballs and debris the simulation planned appear
// the first frame an object is seen dying, a countdown in stock ticks ends with the explosion
// sound, and every fireball animates on the stock tick until its last frame.
namespace voidhaul::screens {

const ExplosionArtInfo& explosion_art(const ExplosionEffectState& state, std::uint8_t kind);

// One fireball of the small or medium art where an ordnance went off; nothing for none.
void spawn_detonation_effect(ExplosionEffectState& state, guns::DetonationArt art, const sim::Vector3& position);

// Moves and animates the fireballs and drops those past their art's last frame (a count of 0
// or less counts as 1). A negative dt counts as 0.
void advance_explosions(ExplosionEffectState& state, float dt);

// Once a flight frame: the two phases of every dying object, then the fireballs and the
// debris. Without `include_own_ship` the world's own ship only has its dying flag cleared.
void advance_ship_destructions(sim::World& world, ExplosionEffectState& explosions, DebrisEffectState& debris,
                               const CombatSfx& sfx, float dt, bool include_own_ship);

// The frame scaled (fixed point, 256 = unscaled) and centred on the projected point; none when
// it would be narrower than a pixel.
std::optional<GpuDrawItem> placed_world_sprite(const GpuDrawItem& frame, float x, float y, long scale);

// The fireballs as sprites, farthest first (equal distances in spawn order); `depths` (may be
// null) gets each item's depth along the viewer's forward axis.
void append_explosion_draw_items(std::vector<GpuDrawItem>& out, const sim::GameObject& viewer,
                                 const cockpit::HudRegion& region, const ExplosionEffectState& state,
                                 const std::vector<std::vector<GpuDrawItem>>& appearance_frames,
                                 const ViewProjection& projection, std::vector<float>* depths);

// The debris pieces as sprites, farthest first (equal distances in list order); a piece whose
// bit is set in `hidden` (may be null) is drawn as a model instead.
void append_debris_draw_items(std::vector<GpuDrawItem>& out, const sim::GameObject& viewer,
                              const cockpit::HudRegion& region, const DebrisEffectState& state,
                              const std::vector<std::vector<GpuDrawItem>>& appearance_frames,
                              const ViewProjection& projection, std::vector<float>* depths,
                              const std::vector<bool>* hidden);

}  // namespace voidhaul::screens
