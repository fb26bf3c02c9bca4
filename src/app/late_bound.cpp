#include "app/late_bound.h"

#include <cstdio>
#include <cstdlib>

namespace voidhaul::app {

void late_bound_twice() {
    std::fputs("late-bound member bound twice\n", stderr);
    std::abort();
}

}  // namespace voidhaul::app
