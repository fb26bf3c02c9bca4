#pragma once

#include <cstdint>
#include <vector>

#include "screens/mfd/page.h"
#include "screens/mfd/selector.h"

namespace voidhaul::screens {

// The flight's MFDs: the selector configured for the flown cockpit, the page of each selector
// entry, and the requests queued since the last MFD rebuild. Every page request goes through
// the queue.
struct FlightMfdState {
    struct Request {
        std::uint32_t key = 0;          // an MFD key code to press
        MfdPage page = MfdPage::kNone;   // the page to show when the key is 0
        friend bool operator==(const Request&, const Request&) = default;
    };

    mfd::Selector selector;
    std::vector<MfdPage> pages;            // index for index with the selector's page entries
    std::int32_t configured_cockpit = -1;  // -1: the next rebuild configures the selector
    MfdPage chase_default_page = MfdPage::kNone;  // put on the left MFD when the chase view began
    std::vector<Request> requests;
};

}  // namespace voidhaul::screens
