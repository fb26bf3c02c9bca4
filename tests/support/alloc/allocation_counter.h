#pragma once

#include <cstddef>

// Counts the allocations of the test program it is linked into, through a replaced global
// operator new and delete, and can fail one on purpose. Linked only into the test programs
// that ask for it (tests/CMakeLists.txt), never into the support library: a program holds one
// replacement. Each test runs in a process of its own.
namespace voidhaul::test {

// Allocations made so far by this process, on every thread.
long allocations();
// Makes allocation number `n` (counted like allocations()) throw std::bad_alloc; 0: none.
void fail_allocation_at(long n);

// Counts what operator new hands out on this thread while the counter lives, so a test can
// show that a reader's memory follows its input's size, not the number of records in it.
// Counters nest: the innermost one counts.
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
