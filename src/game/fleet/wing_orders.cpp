#include "game/fleet/wing_orders.h"

#include "formats/texts/i18n.h"

namespace voidhaul::game {

const std::vector<WingOrder>& wing_comm_menu_orders() {
    static const std::vector<WingOrder> kOrders{WingOrder::FormUp,  WingOrder::Break,      WingOrder::AttackTarget,
                                                WingOrder::HelpMe,  WingOrder::Status,     WingOrder::ReturnBase,
                                                WingOrder::RadioSilence};
    return kOrders;
}

std::string wing_comm_menu_text(WingOrder order, bool radio_silence_on) {
    switch (order) {
        case WingOrder::AttackTarget: return i18n::get("spaceflight_wingmenu_attacktarget", "Attack target");
        case WingOrder::HelpMe: return i18n::get("spaceflight_wingmenu_helpme", "Help me out");
        case WingOrder::Break: return i18n::get("spaceflight_wingmenu_break", "Break, attack");
        case WingOrder::FormUp: return i18n::get("spaceflight_wingmenu_formup", "Form on me");
        case WingOrder::ReturnBase: return i18n::get("spaceflight_wingmenu_returnbase", "Return to base");
        case WingOrder::Status: return i18n::get("spaceflight_wingmenu_status", "Status report");
        case WingOrder::RadioSilence:
            return radio_silence_on ? i18n::get("spaceflight_wingmenu_radiosilenceoff", "End silence")
                                    : i18n::get("spaceflight_wingmenu_radiosilenceon", "Radio silence");
    }
    return {};
}

std::string wing_comm_contact_name() {
    return i18n::get("spaceflight_wing_who", "Wing");
}

bool wing_comm_contact_offered(bool wing_orders_in_effect, std::uint64_t wingmen_in_flight) {
    return wing_orders_in_effect && wingmen_in_flight != 0;
}

std::size_t comm_other_contact_rows(bool wing_row_shown) { return wing_row_shown ? 3 : 4; }

}  // namespace voidhaul::game
