#pragma once

#include <cstdint>
#include <string>

#include "screens/cameras/external.h"
#include "screens/cameras/third_person.h"

// The third-person tuning in effect (the "ThirdPersonCamera" preset with the user's
// overrides) and the settings panel's readout: the figures now, the preset's own, and the view
// band in which the own hull was last seen. Main thread.
namespace voidhaul::screens {

inline constexpr std::uint64_t kNotedBandsFreshNs = 250'000'000;

ThirdPersonTuning flight_third_person_tuning();

// Notes the camera's bands, stamped with the clock, while the third-person view is up.
void flight_note_third_person_bands(const ExternalCameraState& camera);
void flight_note_third_person_bands(const ExternalCameraState& camera, std::uint64_t now_ns);

// Readout line 0-4 at that clock; any other line is empty.
std::string third_person_readout_line(int line, std::uint64_t now_ns);
// Forgets the noted bands.
void third_person_forget_noted_bands();

}  // namespace voidhaul::screens

// For the settings panel. Field 0-6 in settings order; with_overrides 0: the preset's own.
extern "C" float VOIDHAULThirdPersonTuneValue(int index, int with_overrides);
// Valid until the next call.
extern "C" const char* VOIDHAULThirdPersonReadoutLine(int line);
