#include "game/economy/refuel_tender.h"

#include "formats/texts/i18n.h"

namespace voidhaul::game {

std::string refuel_contact_text() { return i18n::get("refuel_contact", "Fuel Service"); }
std::string refuel_row_text() { return i18n::get("refuel_row", "Hail to refuel"); }

}  // namespace voidhaul::game
