#pragma once

// After a frame whose swapchain image could not be acquired (minimised window), the frame
// loop waits here instead of spinning.
namespace voidhaul::screens {

// Waits up to 50 ms for an input event without taking it from the queue; true when one came.
bool wait_after_skipped_present();

}  // namespace voidhaul::screens
