#pragma once

#include <cstdint>

#include "formats/assets/voc.h"
#include "game/mod_records/mod_comm_media.h"
#include "screens/mfd/flight_page_host.h"
#include "screens/cockpit/plaque_text.h"
#include "screens/flight/state.h"

// Once a frame in flight, after the flight state update: keeps the MFD selector configured for
// the flown cockpit, runs the comm channel, the queued page requests, the caption and notice
// timers, and rebuilds the pictures of the view's MFDs. Main thread.
namespace voidhaul::screens {

struct FlightMfdStepHooks : FlightMfdHooks {
    int experience = 0;    // 0 Classic, 1 Enhanced, 2 Modern
    bool flyby = false;    // the autopilot fly-by shows
    // The comm voice: whether one may play for the channel's line, whether it still plays,
    // and stopping it. None: no voice.
    std::function<bool(const FlightState&, const FlightRenderRefs&)> voice_available;
    std::function<bool(FlightState&)> voice_playing;
    std::function<void(FlightState&)> stop_voice;
    // Mod comm faces and voices; their failed loads are logged. None: no mod media.
    game::ModCommMedia* mod_comm_media = nullptr;
    // The static looped while a scanner page shows it; none: silent.
    const voc::Sample* scanner_static_sound = nullptr;
    // The caption and notice plaques; none: no plaques are built.
    const PausePlaqueGpuAssets* plaque_assets = nullptr;
    // The plaque flag the scene-group and mission tick keeps: mission progress plaques may start.
    bool progress_plaque_flag = true;
};

inline constexpr float kMaxMfdStepSeconds = 0.25f;
inline constexpr float kNoticeSeconds = 2.0f;

void rebuild_flight_mfds(FlightState& state, const FlightPlayerRefs& player, const FlightRenderRefs& render,
                         std::uint64_t now_ns, const FlightMfdStepHooks& hooks);

// Seconds since the previous step, at most 0.25; 0 on the first step or a clock that did not
// advance. Stores the stamp.
float flight_mfd_frame_time(FlightState& state, std::uint64_t now_ns);
// Configures the selector when the flown cockpit needs another set-up; true when it did.
bool configure_flight_mfds(FlightState& state, const FlightRenderRefs& render, const FlightMfdHooks& hooks);
// A comm line's speaker must be a live object of the world; a ship must still be able to talk.
bool comm_speaker_present(const sim::World& world, std::uint32_t speaker_id);
// Counts down the caption and the notice; a waiting notice takes over an empty or spent one.
void step_flight_captions(FlightState& state, float dt);
// Puts the next mission progress plaque on the caption line when it is free, for its time;
// a plaque that loses the line goes back to wait. New plaques start only with the flag set and
// a cockpit view (below the turret seats) flown.
void step_flight_progress_plaques(FlightState& state, float dt, bool plaque_flag);
// Kind, boxes and picture of each of the view's first two MFDs; true when one of them wants
// the scanner static.
bool rebuild_flight_mfd_slots(FlightState& state, const FlightPlayerRefs& player, const FlightRenderRefs& render,
                              std::uint64_t now_ns, const FlightMfdHooks& hooks);
// Rebuilds the caption (style 0) and notice (style 2) plaques when their wanted text changed.
void rebuild_flight_plaques(FlightState& state, const FlightRenderRefs& render, const PausePlaqueGpuAssets* assets);

}  // namespace voidhaul::screens
