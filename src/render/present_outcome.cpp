#include "render/present_outcome.h"

namespace voidhaul::render {

const char* present_outcome_label(PresentOutcome outcome) {
    switch (outcome) {
        case PresentOutcome::Acquired: return "image acquired";
        case PresentOutcome::NoCommandBuffer: return "no command buffer";
        case PresentOutcome::AcquireFailed: return "swapchain acquire failed";
        case PresentOutcome::NoImageShown: return "no swapchain image while the window is shown";
        case PresentOutcome::NoImageHidden: return "no swapchain image while the window is minimised or hidden";
    }
    return "unknown";
}

}  // namespace voidhaul::render
