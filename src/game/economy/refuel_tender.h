#pragma once

#include <string>

// The refuel tender's rows in the in-flight comm menu.
namespace voidhaul::game {

std::string refuel_contact_text();
std::string refuel_row_text();

}  // namespace voidhaul::game
