#pragma once

// Fills the start-up failure and fatal-error reports' hooks with SDL: its error text, the
// video drivers, and the error message box.
namespace voidhaul::platform::sdl {

void install_report_hooks();

}  // namespace voidhaul::platform::sdl
