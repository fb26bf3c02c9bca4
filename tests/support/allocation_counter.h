#pragma once

#include <cstddef>

namespace voidhaul::test {

// Counts what operator new hands out on this thread while the counter lives, so a test can
// show that a reader's memory follows its input's size, not the number of records in it.
// Linking this file replaces the global operator new and delete of the test program.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t allocations() const { return allocations_; }
    std::size_t bytes() const { return bytes_; }

    void record(std::size_t n) {
        ++allocations_;
        bytes_ += n;
    }

private:
    AllocationCounter* outer_;
    std::size_t allocations_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace voidhaul::test
