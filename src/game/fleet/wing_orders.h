#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The wing's side of the in-flight comm menu: the orders it lists, their row texts, the wing
// contact's name and how many rows it leaves for other contacts.
namespace voidhaul::game {

enum class WingOrder : std::uint8_t {
    AttackTarget = 0,
    HelpMe = 1,
    Break = 2,
    FormUp = 3,
    ReturnBase = 4,
    Status = 5,
    RadioSilence = 6,
};

// FormUp, Break, AttackTarget, HelpMe, Status, ReturnBase, RadioSilence; the same list on
// every call.
const std::vector<WingOrder>& wing_comm_menu_orders();
// The localized row text; the silence row offers to end silence while it is on. Empty for a
// value outside the seven orders.
std::string wing_comm_menu_text(WingOrder order, bool radio_silence_on);
std::string wing_comm_contact_name();
// Wing orders are in effect and at least one wingman flies.
bool wing_comm_contact_offered(bool wing_orders_in_effect, std::uint64_t wingmen_in_flight);
// Rows the other contacts may take: 3 beside the wing row, else 4.
std::size_t comm_other_contact_rows(bool wing_row_shown);

}  // namespace voidhaul::game
