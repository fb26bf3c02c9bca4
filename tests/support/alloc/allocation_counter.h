#pragma once

// Counts the allocations of the test program it is linked into (through a replaced global
// operator new) and can fail one on purpose. Linked only into the test programs that ask for
// it (tests/CMakeLists.txt); each test runs in a process of its own.
namespace voidhaul::test {

// Allocations made so far by this process.
long allocations();
// Makes allocation number `n` (counted like allocations()) throw std::bad_alloc; 0: none.
void fail_allocation_at(long n);

}  // namespace voidhaul::test
