#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "formats/assets/voc.h"
#include "screens/dialogue/comm_presentation_assets.h"
#include "screens/flight/state.h"

// The incoming-comm page: the speaker's face, the line's voice and its caption, set up once
// per line; and the flight MFDs' own sounds, the comm voice and the scanner static.
namespace voidhaul::screens {

struct CommPresentationRefs {
    CommPresentationAssets* assets = nullptr;
    // The star system's body names by id; a base speaker is named from them.
    const std::map<std::int32_t, std::string>* body_names = nullptr;
    const std::map<std::int32_t, std::string>* body_names_2 = nullptr;
};

// False unless a line shows. A new line (by serial) gets its face, voice and caption; the same
// line asked for again changes nothing.
bool incoming_comm_page_activate(FlightState& state, const CommPresentationRefs& refs);
// False once no line shows or a newer line holds the channel; otherwise steps the face.
bool incoming_comm_page_tick(FlightState& state, const CommPresentationRefs& refs);

// Whether the comm voice still plays its own clip.
bool flight_comm_voice_playing(const FlightState& state);
// Stops the comm voice unless its mixer slot went to another sound; the handle becomes -1.
void stop_flight_comm_voice(FlightState& state);
// A ship leaving the world stops the line it is speaking.
void flight_comm_cut_speaker(FlightState& state, std::uint32_t object_id);
void flight_clear_comm_slot_after_flyby(FlightState& state);

// Keeps the static looping while it is wanted and sound effects are on; stops it otherwise.
void service_scanner_static_sfx(FlightState& state, bool wanted, const voc::Sample* sound);
void stop_flight_scanner_static_sfx(FlightState& state);

}  // namespace voidhaul::screens
