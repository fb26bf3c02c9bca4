#include "platform/locations/paths.h"

namespace voidhaul::platform {
namespace {

void take(HomeResolution& r, const std::string& folder, HomeSource source) {
    r.home = with_trailing_separator(folder);
    r.source = source;
}

HomeResolution decide(const HomeInputs& in) {
    HomeResolution r;
    if (!in.home.empty()) {
        take(r, in.home, HomeSource::kHomeArg);
        return r;
    }
    if (!in.home_env.empty()) {
        take(r, in.home_env, HomeSource::kHomeEnv);
        return r;
    }
    if (in.portable) {
        take(r, in.program_dir, HomeSource::kPortableArg);
        if (!in.program_writable) r.notes.push_back("the program folder is not writable; settings will not be saved");
        return r;
    }
    if (in.program_has_settings || in.program_has_marker) {
        if (in.program_writable) {
            take(r, in.program_dir, HomeSource::kPortableMarker);
            if (!r.home.empty()) return r;
        } else {
            r.notes.push_back("portable install skipped: the program folder is not writable");
        }
    }
    if (!in.home_override.empty()) {
        if (in.home_override_exists) {
            take(r, in.home_override, HomeSource::kChosenFolder);
            return r;
        }
        r.notes.push_back("HomeOverride folder " + in.home_override + " does not exist; using the user folder");
    }
    if (!in.user_dir.empty()) {
        take(r, in.user_dir, HomeSource::kUserFolder);
        return r;
    }
    take(r, in.program_dir, HomeSource::kProgramFallback);
    r.notes.push_back("no per-user folder is available; using the program folder");
    return r;
}

}  // namespace

const char* home_source_label(HomeSource source) {
    switch (source) {
        case HomeSource::kHomeArg: return "set by --home";
        case HomeSource::kHomeEnv: return "set by VOIDHAUL_HOME";
        case HomeSource::kPortableArg: return "portable: next to the program (--portable)";
        case HomeSource::kPortableMarker: return "portable: next to the program";
        case HomeSource::kChosenFolder: return "a folder you chose";
        case HomeSource::kUserFolder: return "your user folder";
        case HomeSource::kProgramFallback: return "next to the program (no user folder available)";
    }
    return "";
}

bool home_source_is_user_changeable(HomeSource source) {
    return source == HomeSource::kPortableMarker || source == HomeSource::kChosenFolder ||
           source == HomeSource::kUserFolder;
}

HomeResolution resolve_home(const HomeInputs& inputs) {
    HomeResolution r = decide(inputs);
    const bool portable = r.source == HomeSource::kPortableArg || r.source == HomeSource::kPortableMarker;
    r.user_settings_ignored =
        inputs.user_has_settings && !inputs.user_dir.empty() && portable && !same_dir(r.home, inputs.user_dir);
    return r;
}

bool flag_takes_value(const std::string& arg) {
    for (const char* flag : {"--home", "--data", "--lang-data", "--connect", "--callsign", "--net-delay",
                             "--ships-preview"})
        if (arg == flag) return true;
    return false;
}

std::vector<std::string> relaunch_arguments(const std::vector<std::string>& args,
                                            const RelaunchOptions& options) {
    std::vector<std::string> out;
    bool launcher_passed = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (flag_takes_value(a)) {
            out.push_back(a);
            // The value goes on unchanged, whatever it looks like.
            if (i + 1 < args.size()) out.push_back(args[++i]);
            continue;
        }
        if (a == "--launcher") {
            if (!options.drop_launcher) {
                out.push_back(a);
                launcher_passed = true;
            }
            continue;
        }
        if (a == "--version" || a == "--help" || a == "-h") continue;
        if (!a.empty() && a[0] == '-') {
            out.push_back(a);
            continue;
        }
        if (!options.drop_positional) out.push_back(a);
    }
    if (options.add_launcher && !launcher_passed) out.push_back("--launcher");
    return out;
}

}  // namespace voidhaul::platform
