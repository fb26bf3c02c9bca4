#include "app/command_line.h"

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

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
    CommandLine out;
    bool positional_taken = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        std::string value;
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
        } else if (arg[0] != '-' && !positional_taken) {
            out.locations.data_path = absolute_of(arg);
            positional_taken = true;
        }
        // Options of later start-up phases are left for them.
    }
    return out;
}

}  // namespace voidhaul::app
