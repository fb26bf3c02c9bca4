#pragma once

#include <cstdint>
#include <functional>

#include "screens/flight/state.h"
#include "screens/mfd/page.h"
#include "screens/mfd/page_lists.h"
#include "screens/mfd/selector.h"

// The flight's side of the MFD selector: what a flight page does when it shows, runs and
// leaves. The comm pages' own behaviour comes through the hooks. Main thread.
namespace voidhaul::screens {

struct FlightMfdHooks {
    // The page lists of a generic HUD layout; none: a layout lists nothing.
    LayoutPageListsFn layout_page_lists = nullptr;
    // Brings the flown cockpit index up to date; none: it stays.
    std::function<void(FlightState&, bool classic)> sync_cockpit_index;
    // Whether a change of cockpit index begins or ends the chase view.
    std::function<bool(std::int64_t old_index, std::int64_t new_index)> chase_entry_started;
    std::function<bool(std::int64_t old_index, std::int64_t new_index)> chase_entry_ended;
    // The comm menu: opens (false: no one to talk to); ticks (false: closed); closed.
    std::function<bool(FlightState&, const FlightRenderRefs&)> open_comm_menu;
    std::function<bool(FlightState&, const FlightRenderRefs&)> tick_comm_menu;
    std::function<bool(const FlightState&)> comm_menu_closed;
    // The incoming comm of a showing line: starts its voice, caption and face; steps the face
    // (false: a newer line has started).
    std::function<void(FlightState&, const FlightRenderRefs&)> start_incoming_comm;
    std::function<bool(FlightState&, const FlightRenderRefs&)> tick_incoming_comm;
};

class FlightPageHost final : public mfd::PageHost {
public:
    FlightPageHost(FlightState& state, const FlightRenderRefs& render, const FlightMfdHooks& hooks)
        : state_(state), render_(render), hooks_(hooks) {}

    bool activate(int page, int mfd) override;
    void deactivate(int /*page*/, int /*mfd*/) override {}
    bool tick(int page, int mfd) override;
    bool finished(int page, int mfd) const override;

private:
    MfdPage kind(int page) const;
    bool comm_line_showing() const;

    FlightState& state_;
    const FlightRenderRefs& render_;
    const FlightMfdHooks& hooks_;
};

}  // namespace voidhaul::screens
