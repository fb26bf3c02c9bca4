#pragma once

#include <functional>
#include <string>

namespace voidhaul::test {

// Runs `work` on a thread of its own and answers whether it finished on its own while a FIFO
// lay at `fifo`. When it is still running after a generous wait (it blocks on the FIFO,
// waiting for a partner that never comes), the FIFO is opened from the other side and
// drained until the work ends, so a failing test reports instead of hanging; the answer is
// then false.
bool finishes_without_fifo_partner(const std::string& fifo, const std::function<void()>& work);

}  // namespace voidhaul::test
