#include "exporter/exporter_cli.h"

#include <cstdio>

namespace voidhaul::exporter {

// The export families arrive with the exporter; until then the mode says so and fails.
int run_cli(int, const char* const*) {
    std::fprintf(stderr, "%s\n", "voidhauler --export-assets: the asset exporter is not built yet");
    return 1;
}

}  // namespace voidhaul::exporter
