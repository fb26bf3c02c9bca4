#pragma once

#include <string>

// The chat box's rows in the in-flight comm menu.
namespace voidhaul::ui::chat {

std::string comm_pilot_send_text();
// The row naming a human pilot, in the MFD font's characters and without control characters.
std::string comm_pilot_contact_text(const std::string& callsign);

}  // namespace voidhaul::ui::chat
