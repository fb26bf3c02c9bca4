#pragma once

// The asset exporter's command line ("voidhauler --export-assets DIR ...").
namespace voidhaul::exporter {

// Runs the export with the process's whole argument vector; the result is the exit status.
int run_cli(int argc, const char* const* argv);

}  // namespace voidhaul::exporter
