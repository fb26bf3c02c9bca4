#include "launcher/build_id.h"

#ifndef VOIDHAUL_VERSION
#define VOIDHAUL_VERSION "0.0.0"
#endif
#ifndef VOIDHAUL_COMMIT
#define VOIDHAUL_COMMIT ""
#endif

const char* voidhaul_build_label(void) { return VOIDHAUL_VERSION; }
const char* voidhaul_build_commit(void) { return VOIDHAUL_COMMIT; }
