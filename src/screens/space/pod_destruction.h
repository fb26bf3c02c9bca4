#pragma once

#include <cstdint>
#include <vector>

#include "formats/assets/cockpit_views.h"
#include "render/scene_draw.h"
#include "screens/combat/sfx.h"
#include "screens/space/debris_effects.h"
#include "screens/space/ship_explosions.h"
#include "screens/cameras/view_projection.h"
#include "sim/world/flight_objects.h"
#include "sim/values/rng.h"
#include "sim/world/flight_world.h"

// Ejected pilots and cargo canisters in space: their sprites, and what is seen and heard when
// a shot or a collision breaks one. Every roll is a rand15 draw in a fixed order.
namespace voidhaul::screens {

inline constexpr std::uint8_t kCargoCodeSlaves = 37;
inline constexpr std::uint8_t kCargoCodeFuel = 39;
inline constexpr std::uint64_t kPodFrameNs = 54'925'000;

// A fireball and its sound, 1 to 3 pieces of trash and, for a pod holding people, one piece of
// each body-part kind a person (at most 255). The object is left in the world.
void present_pod_destruction(const sim::EjectedPilot& pod, ExplosionEffectState& explosions,
                             DebrisEffectState& debris, const CombatSfx& sfx, sim::Rng& rng);

// Every active pod and canister with art, in world order, unsorted; `depths` and `skip_ids`
// may be null.
void append_ejected_pilot_draw_items(std::vector<GpuDrawItem>& out, const sim::GameObject& viewer,
                                     const cockpit::HudRegion& region, const sim::World& world,
                                     const std::vector<std::vector<GpuDrawItem>>& appearance_frames,
                                     std::uint64_t clock_ns, const ViewProjection& projection,
                                     std::vector<float>* depths, const std::vector<std::uint32_t>* skip_ids);

}  // namespace voidhaul::screens
