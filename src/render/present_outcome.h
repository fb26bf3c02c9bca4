#pragma once

#include <cstdint>

namespace voidhaul::render {

// How one frame's attempt to get a swapchain image went.
enum class PresentOutcome : std::uint8_t {
    Acquired = 0,
    NoCommandBuffer = 1,
    AcquireFailed = 2,
    NoImageShown = 3,   // no image (or a zero size) while the window is shown
    NoImageHidden = 4,  // the same while the window is minimised or hidden
};

const char* present_outcome_label(PresentOutcome outcome);

}  // namespace voidhaul::render
