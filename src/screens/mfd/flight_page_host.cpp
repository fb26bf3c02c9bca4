#include "screens/mfd/flight_page_host.h"

#include <cstddef>

#include "screens/combat/target_selection.h"
#include "sim/world/flight_world.h"

namespace voidhaul::screens {

MfdPage FlightPageHost::kind(int page) const {
    const std::vector<MfdPage>& kinds = state_.mfd_state.pages;
    return page >= 0 && static_cast<std::size_t>(page) < kinds.size() ? kinds[static_cast<std::size_t>(page)]
                                                                       : MfdPage::kNone;
}

bool FlightPageHost::comm_line_showing() const {
    return state_.comm_channel.state == sim::comms::CommChannel::kShowing;
}

bool FlightPageHost::activate(int page, int /*mfd*/) {
    switch (kind(page)) {
    case MfdPage::kCommMenu:
        return hooks_.open_comm_menu ? hooks_.open_comm_menu(state_, render_) : true;
    case MfdPage::kIncomingComm:
        if (!comm_line_showing()) return false;
        if (hooks_.start_incoming_comm) hooks_.start_incoming_comm(state_, render_);
        return true;
    default:
        return true;
    }
}

bool FlightPageHost::tick(int page, int /*mfd*/) {
    switch (kind(page)) {
    case MfdPage::kCommMenu:
        return hooks_.tick_comm_menu ? hooks_.tick_comm_menu(state_, render_) : true;
    case MfdPage::kIncomingComm:
        if (!comm_line_showing()) return false;
        return hooks_.tick_incoming_comm ? hooks_.tick_incoming_comm(state_, render_) : true;
    case MfdPage::kViewObject:
        return render_.world != nullptr && render_.world->player != nullptr &&
               live_target_object(*render_.world, state_.target_id) != nullptr;
    default:
        return true;
    }
}

bool FlightPageHost::finished(int page, int /*mfd*/) const {
    return kind(page) == MfdPage::kCommMenu && hooks_.comm_menu_closed && hooks_.comm_menu_closed(state_);
}

}  // namespace voidhaul::screens
