#include "app/command_line.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace voidhaul::app {
namespace {

std::string absolute_of(const std::string& path) {
    std::error_code ec;
    const auto abs = std::filesystem::absolute(std::filesystem::path(path), ec);
    return ec ? path : abs.string();
}

// "--opt value" or "--opt=value"; empty optional-like result when the value is missing.
bool take_value(int argc, const char* const* argv, int& i, const char* name, std::string& value) {
    const std::size_t n = std::strlen(name);
    const char* arg = argv[i];
    if (std::strncmp(arg, name, n) != 0) return false;
    if (arg[n] == '=') {
        value = arg + n + 1;
        return true;
    }
    if (arg[n] != '\0') return false;
    value.clear();
    if (i + 1 < argc) value = argv[++i];
    return true;
}

bool starts_with(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// Switches that only ask for a report or a tool run: the game still starts, without the
// launcher. The reports themselves arrive with their subsystems.
constexpr const char* kReportSwitches[] = {"--weapons-report",  "--mods-report",      "--dealer-report",
                                           "--commodity-report", "--ships-report",    "--interiors-report",
                                           "--npcs-report",      "--encounters-report", "--missions-report"};
constexpr const char* kIgnoredSwitches[] = {"--net-trace", "--flight-trace", "--no-update-check", "--input-diagnostics"};
// Read by the frame-state digest harness, which arrives with its subsystem.
constexpr const char* kHarnessPrefixes[] = {"--fixed-step-ns=", "--seed=",      "--input-script=",
                                            "--frame-digest=",  "--frame-digest-verbose=", "--max-frames=",
                                            "--digest-selftest-perturb="};

bool is_report_switch(const char* arg) {
    for (const char* name : kReportSwitches)
        if (std::strcmp(arg, name) == 0) return true;
    return starts_with(arg, "--encounters-report=") || starts_with(arg, "--commodity-base=");
}

bool is_ignored_switch(const char* arg) {
    for (const char* name : kIgnoredSwitches)
        if (std::strcmp(arg, name) == 0) return true;
    for (const char* prefix : kHarnessPrefixes)
        if (starts_with(arg, prefix)) return true;
    return starts_with(arg, "--dealer-base=");
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
    CommandLine out;
    out.kept.push_back(argc > 0 && argv[0] ? argv[0] : "voidhauler");
    for (int i = 1; i < argc; ++i) out.arguments.push_back(argv[i]);
    auto fail = [&out](const std::string& message) {
        if (out.fatal_error.empty()) out.fatal_error = message;
    };
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        std::string value;
        const bool has_next = i + 1 < argc;
        if (std::strcmp(arg, "--version") == 0) {
            out.version = true;
        } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            out.help = true;
        } else if (std::strcmp(arg, "--portable") == 0) {
            out.locations.portable_arg = true;
        } else if (take_value(argc, argv, i, "--home", value)) {
            if (value.empty()) out.errors.push_back("--home needs a folder");
            else out.locations.home_arg = absolute_of(value);
        } else if (take_value(argc, argv, i, "--data", value)) {
            if (value.empty()) out.errors.push_back("--data needs a folder");
            else out.locations.data_args.push_back(absolute_of(value));
        } else if (take_value(argc, argv, i, "--lang-data", value)) {
            auto parsed = platform::parse_language_data_arg(value);
            if (!parsed) {
                out.errors.push_back("--lang-data needs CODE=FOLDER");
            } else {
                parsed->dir = absolute_of(parsed->dir);
                out.locations.lang_data_args.push_back(*parsed);
            }
        } else if (game::parse_developer_switch(arg, out.developer_switches)) {
        } else if (std::strcmp(arg, "--launcher") == 0) {
            out.launcher_requested = true;
        } else if (std::strcmp(arg, "--no-launcher") == 0 || is_report_switch(arg)) {
            out.no_launcher = true;
        } else if (std::strcmp(arg, "--commodity-base") == 0 && has_next) {
            out.no_launcher = true;
            ++i;
        } else if (std::strcmp(arg, "--ships-preview") == 0) {
            if (!has_next) fail("--ships-preview needs a folder");
            out.no_launcher = true;
            ++i;
        } else if (std::strcmp(arg, "--connect") == 0 || std::strcmp(arg, "--callsign") == 0) {
            const bool connect = std::strcmp(arg, "--connect") == 0;
            if (!has_next) {
                fail(std::string(arg) + " needs a value");
                continue;
            }
            (connect ? out.connect_address : out.callsign) = argv[++i];
        } else if (std::strcmp(arg, "--net-delay") == 0) {
            if (!has_next) fail("--net-delay needs a value in milliseconds (round trip)");
            ++i;
        } else if (std::strcmp(arg, "--gpu-debug") == 0) {
            out.gpu_debug = true;
        } else if (std::strcmp(arg, "--perf-log") == 0) {
            out.perf_log = true;
        } else if (is_ignored_switch(arg)) {
        } else {
            out.kept.push_back(arg);
            if (arg[0] != '-' && arg[0] != '\0' && out.locations.data_path.empty())
                out.locations.data_path = absolute_of(arg);
        }
    }
    return out;
}

void print_client_usage() {
    std::printf(
        "Usage: voidhauler [options] [path-to-TESS.TRE-or-VF.TRE]\n"
        "\n"
        "  --home DIR            use DIR as the home folder\n"
        "  --portable            keep the home folder beside the program\n"
        "  --data DIR            look for the game data in DIR (repeatable)\n"
        "  --lang-data CODE=DIR  game data of a translated edition (repeatable)\n"
        "  --launcher            show the launcher screen\n"
        "  --no-launcher         never show it; exit with an error when the game files are missing\n"
        "  -K                    skip the intro (original developer switch)\n"
        "  -B<n>                 start at original base id n\n"
        "  -D<n>                 start with n credits\n"
        "  --connect HOST[:PORT] join a multiplayer server; --callsign NAME sets your callsign\n"
        "  --gpu-debug           create the graphics device in debug mode, so graphics-driver errors are written to\n"
        "                        the log; slower (also VOIDHAUL_GPU_DEBUG=1)\n"
        "  --perf-log            record the performance log this run\n"
        "  --version             print the version and exit\n"
        "  --help                print this help and exit\n");
}

}  // namespace voidhaul::app
