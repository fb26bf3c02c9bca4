#include "screens/mfd/pages.h"

#include <array>
#include <optional>

namespace voidhaul::screens {
namespace {

constexpr std::uint32_t kRightBracketKey = ']';

const cockpit::SoftwarePage* first_page(std::span<const cockpit::SoftwarePage> pages, std::string_view tag) {
    for (const cockpit::SoftwarePage& page : pages)
        if (page.tag == tag) return &page;
    return nullptr;
}

const cockpit::SoftwarePage* last_page_longer_than(std::span<const cockpit::SoftwarePage> pages,
                                                   std::string_view tag, std::size_t bytes) {
    const cockpit::SoftwarePage* found = nullptr;
    for (const cockpit::SoftwarePage& page : pages)
        if (page.tag == tag && page.tail.size() > bytes) found = &page;
    return found;
}

std::int16_t i16_at(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8)));
}

std::optional<int> first_entry_of(const FlightMfdState& mfds, MfdPage page) {
    for (std::size_t i = 0; i < mfds.pages.size(); ++i)
        if (mfds.pages[i] == page) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace

MfdPage mfd_page_for_software_tag(std::string_view tag) {
    static constexpr std::array<std::pair<std::string_view, MfdPage>, 8> kTags = {{
        {"DMGD", MfdPage::kDamageReport},
        {"DEST", MfdPage::kDestination},
        {"TRAK", MfdPage::kTarget},
        {"COMM", MfdPage::kCommMenu},
        {"RECV", MfdPage::kIncomingComm},
        {"CRGO", MfdPage::kCargo},
        {"CAMS", MfdPage::kViewObject},
        {"WEAP", MfdPage::kWeapons},
    }};
    for (const auto& [name, page] : kTags)
        if (tag == name) return page;
    return MfdPage::kNone;
}

MfdTextLayout mfd_text_layout(std::span<const cockpit::SoftwarePage> pages, std::string_view tag) {
    // The destination page keeps its first four bytes for something else.
    const std::size_t start = tag == "DEST" ? 4 : 0;
    const cockpit::SoftwarePage* page = first_page(pages, tag);
    if (page == nullptr || page->tail.size() < start + 6) return MfdTextLayout{};
    return MfdTextLayout{i16_at(page->tail, start), i16_at(page->tail, start + 2), i16_at(page->tail, start + 4)};
}

std::uint8_t mfd_page_tail_byte(std::span<const cockpit::SoftwarePage> pages, std::string_view tag,
                                std::size_t index, std::uint8_t fallback) {
    const cockpit::SoftwarePage* page = first_page(pages, tag);
    return page != nullptr && index < page->tail.size() ? page->tail[index] : fallback;
}

std::int16_t mfd_page_tail_word(std::span<const cockpit::SoftwarePage> pages, std::string_view tag,
                                std::int16_t fallback) {
    for (const cockpit::SoftwarePage& page : pages)
        if (page.tag == tag && page.tail.size() >= 2) return i16_at(page.tail, 0);
    return fallback;
}

MfdTargetPageLayout mfd_target_page_layout(std::span<const cockpit::SoftwarePage> pages) {
    const cockpit::SoftwarePage* page = last_page_longer_than(pages, "TRAK", 3);
    if (page == nullptr) return MfdTargetPageLayout{};
    return MfdTargetPageLayout{i16_at(page->tail, 0), page->tail[2], page->tail[3]};
}

std::uint8_t mfd_comm_text_colour(std::span<const cockpit::SoftwarePage> pages) {
    const cockpit::SoftwarePage* page = last_page_longer_than(pages, "COMM", 6);
    return page != nullptr ? page->tail[6] : 107;
}

bool flight_mfd_page_showing(const FlightState& state, MfdPage page) {
    const FlightMfdState& mfds = state.mfd_state;
    for (std::size_t i = 0; i < mfds.pages.size(); ++i)
        if (mfds.pages[i] == page && mfds.selector.showing(static_cast<int>(i))) return true;
    return false;
}

bool flight_mfd_page_offered(const FlightState& state, MfdPage page) {
    const std::optional<int> entry = first_entry_of(state.mfd_state, page);
    return entry && state.mfd_state.selector.page_allowed(*entry);
}

bool flight_right_mfd_cycles(const FlightState& state) {
    return state.mfd_state.selector.mfd_for_cycle_key(kRightBracketKey) != mfd::kNoPage;
}

bool flight_mfd_page_key_selects(const FlightState& state, MfdPage page, std::uint32_t key) {
    if (key == 0) return false;
    const FlightMfdState& mfds = state.mfd_state;
    const int entry = mfds.selector.page_for_key(key);
    return entry >= 0 && static_cast<std::size_t>(entry) < mfds.pages.size() &&
           mfds.pages[static_cast<std::size_t>(entry)] == page;
}

void request_flight_mfd_page(FlightState& state, MfdPage page) { state.mfd_state.requests.push_back({0, page}); }

void flight_show_autopilot_destination_page(FlightState& state) {
    request_flight_mfd_page(state, MfdPage::kDestination);
}

bool queue_flight_mfd_keys(FlightState& state, std::span<const std::uint32_t> candidates, std::uint32_t cycle_key) {
    FlightMfdState& mfds = state.mfd_state;
    bool queued = false;
    for (const std::uint32_t key : candidates) {
        if (mfds.selector.page_for_key(key) == mfd::kNoPage) continue;
        mfds.requests.push_back({key, MfdPage::kNone});
        queued = true;
    }
    if (!queued && mfds.selector.mfd_for_cycle_key(cycle_key) != mfd::kNoPage) {
        mfds.requests.push_back({cycle_key, MfdPage::kNone});
        queued = true;
    }
    return queued;
}

void take_flight_mfd_requests(FlightMfdState& mfds, mfd::PageHost& host) {
    std::vector<FlightMfdState::Request> queue;
    queue.swap(mfds.requests);
    mfd::Selector& selector = mfds.selector;
    for (const FlightMfdState::Request& request : queue) {
        if (request.key != 0) {
            const int entry = selector.page_for_key(request.key);
            if (entry == mfd::kNoPage) {
                if (const int m = selector.mfd_for_cycle_key(request.key); m != mfd::kNoPage) selector.cycle(m, host);
            } else if (!selector.showing(entry)) {
                selector.request(entry, host);
            }
        } else if (const std::optional<int> entry = first_entry_of(mfds, request.page)) {
            selector.request(*entry, host);
        }
    }
    selector.tick(host);
}

void reset_flight_mfds(FlightMfdState& mfds) {
    mfds.selector.reset();
    mfds.configured_cockpit = -1;
    mfds.requests.clear();
}

std::pair<const cockpit::GaugeBox*, const cockpit::GaugeBox*> flight_mfd_boxes_for_view(
    const CockpitHullAssets& cockpit, FlightCameraView view) {
    const int group = flight_view_group(view);
    std::array<const cockpit::GaugeBox*, 2> boxes{};
    std::size_t found = 0;
    for (const cockpit::MfdSlot& slot : cockpit.mfd_slots) {
        if (slot.view_group != group) continue;
        boxes[found++] = &slot.box;
        if (found == boxes.size()) break;
    }
    return {boxes[0], boxes[1]};
}

}  // namespace voidhaul::screens
