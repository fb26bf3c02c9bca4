#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/session/developer_switches.h"
#include "platform/locations/runtime_paths.h"
#include "screens/portraits/sheet.h"

// The client's command line, read in up to three passes: the exit-first scan ("--export-assets",
// "--version"), the location pass (folders, "--help", the portrait tool) and, once the session
// log is open, the option pass into the start-up options. The passes change nothing outside
// what they return; the caller applies the process-wide requests.
namespace voidhaul::app {

// The start-up options of the option pass, members of the application (it derives from this).
struct StartupOptions {
    std::string connect_address;
    std::string callsign = "Pilot";
    bool callsign_given = false;
    std::uint32_t net_delay_ms = 0;
    bool flight_trace_requested = false;
    game::DeveloperSwitches developer_switches;
    bool no_update_check = false;
    bool launcher_requested = false;
    bool no_launcher = false;
    bool weapons_report = false;
    bool mods_report = false;
    bool dealer_report = false;
    bool commodity_report = false;
    std::string commodity_base;
    std::string dealer_base;
    bool missions_report = false;
    bool ships_report = false;
    bool interiors_report = false;
    bool npcs_report = false;
    bool encounters_report = false;
    std::string encounters_system;
    std::string ships_preview_dir;
    // The program name, then every argument no pass recognised; they point into main's vector.
    std::vector<const char*> kept_arguments;
    std::int32_t kept_argc = 0;
    const char* const* kept_argv = nullptr;
    std::uint64_t startup_ticks_ns = 0;
    std::uint64_t last_checkpoint_ns = 0;
};

enum class ExitFirstMode { kNone, kExportAssets, kVersion };
// The first of "--export-assets" and "--version" among the arguments after the program name.
ExitFirstMode exit_first_scan(int argc, const char* const* argv);
// "voidhauler <label>[ commit <id>]\n".
std::string version_text(const std::string& label, const std::string& commit);

struct LocationPass {
    platform::StartupLocations locations;
    bool help = false;  // "--help" or "-h" ended the pass
    screens::PortraitSheetArgs portrait;
    // Every argument the pass visited and every value it consumed, in order.
    std::vector<std::string> original_arguments;
    std::vector<std::string> rejected_lang_data;
    // The message for an option this build does not know or a location option without its
    // folder: printed on standard error, and the program exits with status 2 before any folder,
    // window or GPU is touched. The pass stops at it.
    std::optional<std::string> refusal;
};
LocationPass location_pass(int argc, const char* const* argv);
// True for every option the command line reads (the archive path is none).
bool known_option(const char* argument);

// The process-wide requests of the option pass.
struct OptionRequests {
    bool gpu_debug = false;
    bool input_diagnostics = false;
    bool perf_log = false;
};

struct OptionPass {
    std::optional<std::string> warning;  // set: log it and exit with status 1
    OptionRequests requests;
};
// Resets the start-up options and reads every argument into them.
OptionPass option_pass(int argc, const char* const* argv, StartupOptions& options);

// True for the digest-harness switches, which their own subsystem reads.
bool is_frame_harness_switch(const char* argument);
// The digest harness's "--max-frames=N": the run ends after frame N (the last one given
// wins); nothing when absent or when N has no digits.
std::optional<std::uint64_t> max_frames_switch(int argc, const char* const* argv);

// The usage text with the build label (one printf format, "%%" for a percent sign).
std::string client_usage_text(const std::string& label);
// The usage text, to standard output.
void print_client_usage();

}  // namespace voidhaul::app
