#pragma once

// SDL's subsystems besides video, and where SDL's own log lines go.
namespace voidhaul::platform::sdl {

// Starts the audio subsystem; false with SDL's error text when it cannot.
bool audio_init();
// The current audio and video drivers' names, null when none.
const char* current_audio_driver();
const char* current_video_driver();
// Starts the joystick and gamepad subsystems; false with SDL's error text when they cannot.
bool gamepad_init();
// SDL's own log lines go to the session log (and through it to the console), with SDL3's
// priority numbers. Before anything of SDL runs.
void route_log_output_to_session_log();

}  // namespace voidhaul::platform::sdl
