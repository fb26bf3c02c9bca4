#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "formats/assets/cockpit.h"
#include "formats/assets/cockpit_views.h"
#include "screens/cockpit/hull_assets.h"
#include "screens/cameras/view_rules.h"
#include "screens/mfd/flight_state.h"
#include "screens/flight/state.h"
#include "screens/mfd/page.h"
#include "screens/mfd/selector.h"

// The flight screen's side of the MFD model: page tags, the layout bytes of the cockpit's
// software pages, the questions other flight code asks of the flown cockpit's MFDs and the
// queue through which any code asks for a page. Main thread.
namespace voidhaul::screens {

// Exactly "DMGD", "DEST", "TRAK", "COMM", "RECV", "CRGO", "CAMS" or "WEAP"; anything else none.
MfdPage mfd_page_for_software_tag(std::string_view tag);

struct MfdTextLayout {
    std::int16_t x = 4;
    std::int16_t y = 4;
    std::int16_t gap = 1;
    friend bool operator==(const MfdTextLayout&, const MfdTextLayout&) = default;
};

// Three i16 from layout byte 0 ("DEST": byte 4) of the first page with the tag; the default
// layout when that page is shorter or no page has the tag.
MfdTextLayout mfd_text_layout(std::span<const cockpit::SoftwarePage> pages, std::string_view tag);
// Layout byte `index` of the first page with the tag, else `fallback`.
std::uint8_t mfd_page_tail_byte(std::span<const cockpit::SoftwarePage> pages, std::string_view tag,
                                std::size_t index, std::uint8_t fallback);
// The i16 at layout byte 0 of the first page with the tag long enough to hold it.
std::int16_t mfd_page_tail_word(std::span<const cockpit::SoftwarePage> pages, std::string_view tag,
                                std::int16_t fallback);

// The target page's bytes 0-3, all from the last "TRAK" page that holds four.
struct MfdTargetPageLayout {
    std::int16_t picture_shift = 4;     // upward, in pixels
    std::uint8_t damaged_colour = 42;   // replaces an armour frame below 75 percent
    std::uint8_t text_colour = 64;      // the target line and "NO TARGET"
    friend bool operator==(const MfdTargetPageLayout&, const MfdTargetPageLayout&) = default;
};
MfdTargetPageLayout mfd_target_page_layout(std::span<const cockpit::SoftwarePage> pages);
// Byte 6 of the last "COMM" page longer than 6 bytes, else 107.
std::uint8_t mfd_comm_text_colour(std::span<const cockpit::SoftwarePage> pages);

// Some selector entry of the page shows on an MFD of the current view group.
bool flight_mfd_page_showing(const FlightState& state, MfdPage page);
// The first entry of the page may show in the current view group.
bool flight_mfd_page_offered(const FlightState& state, MfdPage page);
// An MFD of the current view group cycles with "]".
bool flight_right_mfd_cycles(const FlightState& state);
bool flight_mfd_page_key_selects(const FlightState& state, MfdPage page, std::uint32_t key);

void request_flight_mfd_page(FlightState& state, MfdPage page);
void flight_show_autopilot_destination_page(FlightState& state);
// A pressed MFD key: one key request per candidate that selects a page entry, else one with
// the cycle key when it cycles an MFD. False when nothing was queued.
bool queue_flight_mfd_keys(FlightState& state, std::span<const std::uint32_t> candidates, std::uint32_t cycle_key);
// The MFD rebuild's turn at the queue, after the selector is configured for the cockpit and
// view group: every queued request in order, then the selector's tick. Requests the host
// queues meanwhile wait for the next rebuild.
void take_flight_mfd_requests(FlightMfdState& mfds, mfd::PageHost& host);
// A launch: every MFD empty, the queue dropped, and the next rebuild configures the selector.
void reset_flight_mfds(FlightMfdState& mfds);

// The first and second MFD boxes of the view's group, in the cockpit's order; null when missing.
std::pair<const cockpit::GaugeBox*, const cockpit::GaugeBox*> flight_mfd_boxes_for_view(
    const CockpitHullAssets& cockpit, FlightCameraView view);

}  // namespace voidhaul::screens
