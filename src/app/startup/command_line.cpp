#include "app/startup/command_line.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "launcher/build_id.h"
#include "platform/locations/game_files.h"
#include "platform/locations/paths.h"

namespace voidhaul::app {
namespace {

bool is(const char* argument, const char* name) { return std::strcmp(argument, name) == 0; }

bool starts_with(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// The text as a path made absolute against the working folder; as given when that fails.
std::string made_absolute(const std::string& text) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(platform::fs_path(text), ec);
    return ec ? text : platform::utf8_of(absolute);
}

// An unsigned base-10 number from the leading digits, 0 without any; the low 32 bits kept.
std::uint32_t low_bits_of_number(const char* text) {
    std::uint32_t value = 0;
    for (const char* p = text; *p >= '0' && *p <= '9'; ++p) value = value * 10u + static_cast<std::uint32_t>(*p - '0');
    return value;
}

struct Flag {
    const char* name;
    bool StartupOptions::*member;
    bool refuses_launcher;
};

constexpr Flag kFlags[] = {
    {"--launcher", &StartupOptions::launcher_requested, false},
    {"--no-launcher", &StartupOptions::no_launcher, false},
    {"--weapons-report", &StartupOptions::weapons_report, true},
    {"--mods-report", &StartupOptions::mods_report, true},
    {"--dealer-report", &StartupOptions::dealer_report, true},
    {"--commodity-report", &StartupOptions::commodity_report, true},
    {"--ships-report", &StartupOptions::ships_report, true},
    {"--interiors-report", &StartupOptions::interiors_report, true},
    {"--npcs-report", &StartupOptions::npcs_report, true},
    {"--encounters-report", &StartupOptions::encounters_report, true},
    {"--missions-report", &StartupOptions::missions_report, true},
    {"--net-trace", &StartupOptions::flight_trace_requested, false},
    {"--flight-trace", &StartupOptions::flight_trace_requested, false},
    {"--no-update-check", &StartupOptions::no_update_check, false},
};

constexpr const char* kHarnessPrefixes[] = {"--fixed-step-ns=", "--seed=",      "--input-script=",
                                            "--frame-digest=",  "--frame-digest-verbose=", "--max-frames=",
                                            "--digest-selftest-perturb="};

constexpr const char* kValuePrefixes[] = {"--dealer-base=", "--commodity-base=", "--encounters-report="};

constexpr const char* kOtherOptions[] = {
    "--help",      "-h",        "--version",   "--export-assets", "--portable",          "--home",
    "--data",      "--lang-data", "--commodity-base", "--ships-preview", "--connect", "--callsign",
    "--net-delay", "--gpu-debug", "--input-diagnostics", "--perf-log", "--portrait-animation-sheet"};

std::string refused(const std::string& what) { return "voidhauler: " + what + "; see --help"; }

}  // namespace

bool known_option(const char* argument) {
    for (const char* name : kOtherOptions)
        if (is(argument, name)) return true;
    for (const Flag& flag : kFlags)
        if (is(argument, flag.name)) return true;
    for (const char* prefix : kValuePrefixes)
        if (starts_with(argument, prefix)) return true;
    game::DeveloperSwitches scratch;
    return is_frame_harness_switch(argument) || game::parse_developer_switch(argument, scratch);
}

ExitFirstMode exit_first_scan(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (is(argv[i], "--export-assets")) return ExitFirstMode::kExportAssets;
        if (is(argv[i], "--version")) return ExitFirstMode::kVersion;
    }
    return ExitFirstMode::kNone;
}

std::string version_text(const std::string& label, const std::string& commit) {
    return "voidhauler " + label + (commit.empty() ? "" : " commit ") + commit + "\n";
}

LocationPass location_pass(int argc, const char* const* argv) {
    LocationPass pass;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) rest.emplace_back(argv[i]);
    pass.portrait = screens::parse_portrait_sheet_args(rest);
    platform::StartupLocations& locations = pass.locations;
    int i = 1;
    while (i < argc) {
        const char* argument = argv[i];
        pass.original_arguments.emplace_back(argument);
        if (is(argument, "--help") || is(argument, "-h")) {
            pass.help = true;
            return pass;
        }
        if (pass.portrait.requested && (is(argument, "--portrait-animation-sheet") || is(argument, "--out"))) {
            if (i + 1 >= argc) break;
            i += argv[i + 1][0] == '-' ? 1 : 2;
            continue;
        }
        if ((platform::flag_takes_value(argument) || is(argument, "--commodity-base")) && i + 1 < argc) {
            const std::string value = argv[i + 1];
            pass.original_arguments.push_back(value);
            if (is(argument, "--home")) {
                locations.home = made_absolute(value);
            } else if (is(argument, "--data")) {
                locations.data_dirs.push_back(made_absolute(value));
            } else if (is(argument, "--lang-data")) {
                if (std::optional<platform::LanguageDataDir> parsed = platform::parse_language_data_arg(value)) {
                    parsed->dir = made_absolute(parsed->dir);
                    locations.language_dirs.push_back(*parsed);
                } else {
                    pass.rejected_lang_data.push_back(value);
                }
            }
            i += 2;
            continue;
        }
        if (is(argument, "--home") || is(argument, "--data") || is(argument, "--lang-data")) {
            // The last argument: its value is missing.
            const char* wanted = is(argument, "--lang-data") ? " needs CODE=DIR" : " needs a folder";
            pass.refusal = refused(argument + std::string(wanted));
            return pass;
        }
        if (argument[0] == '-' && !known_option(argument)) {
            pass.refusal = refused("unknown option '" + std::string(argument) + "'");
            return pass;
        }
        if (is(argument, "--portable")) {
            locations.portable = true;
        } else if (argument[0] != '\0' && argument[0] != '-' && locations.archive_path.empty()) {
            locations.archive_path = made_absolute(argument);
        }
        ++i;
    }
    return pass;
}

OptionPass option_pass(int argc, const char* const* argv, StartupOptions& options) {
    OptionPass pass;
    options = StartupOptions{};
    options.kept_arguments.push_back(argc > 0 && argv[0] ? argv[0] : "voidhauler");
    auto missing = [&pass](std::string text) {
        pass.warning = std::move(text);
        return pass;
    };
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        const bool has_next = i + 1 < argc;
        if (game::parse_developer_switch(argument, options.developer_switches)) continue;
        if (is(argument, "--home") || is(argument, "--data") || is(argument, "--lang-data")) {
            ++i;
            continue;
        }
        if (is(argument, "--portable")) continue;
        bool flag_found = false;
        for (const Flag& flag : kFlags) {
            if (!is(argument, flag.name)) continue;
            options.*flag.member = true;
            if (flag.refuses_launcher) options.no_launcher = true;
            flag_found = true;
            break;
        }
        if (flag_found) continue;
        if (starts_with(argument, "--dealer-base=")) {
            options.dealer_base = argument + std::strlen("--dealer-base=");
        } else if (starts_with(argument, "--commodity-base=")) {
            options.commodity_base = argument + std::strlen("--commodity-base=");
            options.no_launcher = true;
        } else if (is(argument, "--commodity-base") && has_next) {
            options.commodity_base = argv[++i];
            options.no_launcher = true;
        } else if (starts_with(argument, "--encounters-report=")) {
            options.encounters_report = true;
            options.encounters_system = argument + std::strlen("--encounters-report=");
            options.no_launcher = true;
        } else if (is(argument, "--ships-preview")) {
            if (!has_next) return missing("--ships-preview needs a folder");
            options.ships_preview_dir = argv[++i];
            options.no_launcher = true;
        } else if (is(argument, "--connect")) {
            if (!has_next) return missing("--connect needs a value");
            options.connect_address = argv[++i];
        } else if (is(argument, "--callsign")) {
            if (!has_next) return missing("--callsign needs a value");
            options.callsign = argv[++i];
            options.callsign_given = true;
        } else if (is(argument, "--net-delay")) {
            if (!has_next) return missing("--net-delay needs a value in milliseconds (round trip)");
            options.net_delay_ms = low_bits_of_number(argv[++i]);
        } else if (is(argument, "--gpu-debug")) {
            pass.requests.gpu_debug = true;
        } else if (is(argument, "--input-diagnostics")) {
            pass.requests.input_diagnostics = true;
        } else if (is(argument, "--perf-log")) {
            pass.requests.perf_log = true;
        } else if (is_frame_harness_switch(argument)) {
        } else {
            options.kept_arguments.push_back(argument);
        }
    }
    options.kept_argc = static_cast<std::int32_t>(options.kept_arguments.size());
    options.kept_argv = options.kept_arguments.data();
    return pass;
}

bool is_frame_harness_switch(const char* argument) {
    for (const char* prefix : kHarnessPrefixes)
        if (starts_with(argument, prefix)) return true;
    return false;
}

std::optional<std::uint64_t> max_frames_switch(int argc, const char* const* argv) {
    std::optional<std::uint64_t> frames;
    for (int i = 1; i < argc; ++i) {
        if (!starts_with(argv[i], "--max-frames=")) continue;
        const char* digits = argv[i] + std::strlen("--max-frames=");
        if (*digits < '0' || *digits > '9') continue;
        std::uint64_t value = 0;
        for (const char* p = digits; *p >= '0' && *p <= '9'; ++p) {
            const std::uint64_t digit = static_cast<std::uint64_t>(*p - '0');
            value = value > (UINT64_MAX - digit) / 10 ? UINT64_MAX : value * 10 + digit;
        }
        frames = value;
    }
    return frames;
}

namespace {

// One printf format with the build label as its only argument.
// The options a user can use in this build; the others of the option pass are read but only
// listed once what they ask for is built.
constexpr const char* kUsageFormat =
        "voidhauler %s\n"
        "\n"
        "usage: voidhauler [options] [path-to-TESS.TRE-or-VF.TRE]\n"
        "\n"
        "  --home DIR            use DIR for settings, saves, logs and the other writable folders\n"
        "                        (also VOIDHAUL_HOME)\n"
        "  --portable            use the program's own folder for them\n"
        "  --data DIR            look for TESS.TRE, INITCFG.PAK, VF.TRE, INITVF.PAK in DIR first; repeatable\n"
        "                        (also VOIDHAUL_DATA, a list separated like PATH)\n"
        "  --lang-data CODE=DIR  the game files of language CODE (es, en, ...), searched first while the\n"
        "                        Language setting is CODE; repeatable (also VOIDHAUL_LANG_DATA, CODE=DIR items\n"
        "                        separated like PATH)\n"
        "  --no-launcher         start the game at once; exit with an error when the game files are missing\n"
        "                        (without it the program stops where the launcher screen, not built yet,\n"
        "                        would show)\n"
        "  --gpu-debug           create the graphics device in debug mode, so graphics-driver errors are written to\n"
        "                        the log; slower (also VOIDHAUL_GPU_DEBUG=1)\n"
        "  --encounters-report   log (and print) the original encounters of every real Corvane system with their\n"
        "                        record numbers; =<system> (e.g. --encounters-report=Cressmere/Dunmere) for one\n"
        "                        system; the game starts normally\n"
        "  --version             print the build ID and exit\n"
        "  --help                this text\n"
        "\n"
        "Without --home, settings and saves live next to the program when a voidhauler.ini or portable.txt is\n"
        "there, otherwise in your user folder (%%APPDATA%%\\Voidhauler, ~/.local/share/Voidhauler or\n"
        "~/Library/Application Support/Voidhauler).\n"
        "\n"
        "The frame-state digest harness (a developer's test tool; each switch only in its =VALUE form, none saved):\n"
        "  --fixed-step-ns=N     the game clock advances by exactly N nanoseconds a frame, whatever the real time\n"
        "  --seed=N              seed the game's random sequence with N (0 to 65535)\n"
        "  --max-frames=N        end the run after frame N\n";

}  // namespace

std::string client_usage_text(const std::string& label) {
    const int size = std::snprintf(nullptr, 0, kUsageFormat, label.c_str());
    std::string text(static_cast<std::size_t>(size), '\0');
    std::snprintf(text.data(), text.size() + 1, kUsageFormat, label.c_str());
    return text;
}

void print_client_usage() {
    const std::string text = client_usage_text(voidhaul_build_label());
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

}  // namespace voidhaul::app
