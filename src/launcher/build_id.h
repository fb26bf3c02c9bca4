#pragma once

// The build's identity as users and logs see it.
extern "C" {
// The build label (the version of the build).
const char* voidhaul_build_label(void);
// The short commit id compiled in; "" when the build was not made from a repository.
const char* voidhaul_build_commit(void);
}
