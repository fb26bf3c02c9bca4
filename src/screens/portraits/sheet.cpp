#include "screens/portraits/sheet.h"

#include <cstdio>

namespace voidhaul::screens {

namespace {

// The argument after index i when there is one that is not an option.
std::string value_after(const std::vector<std::string>& arguments, std::size_t i) {
    if (i + 1 >= arguments.size() || arguments[i + 1].empty() || arguments[i + 1][0] == '-') return {};
    return arguments[i + 1];
}

}  // namespace

PortraitSheetArgs parse_portrait_sheet_args(const std::vector<std::string>& arguments) {
    PortraitSheetArgs out;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--portrait-animation-sheet") {
            out.requested = true;
            out.picture = value_after(arguments, i);
        } else if (arguments[i] == "--out") {
            out.out_dir = value_after(arguments, i);
        }
    }
    if (!out.requested) return out;
    if (out.picture.empty()) out.error = "--portrait-animation-sheet needs a picture";
    else if (out.out_dir.empty()) out.error = "--out needs a folder";
    return out;
}

// The sheet itself arrives with the pilot-portrait store; until then the tool says so.
int run_portrait_animation_sheet(const PortraitSheetArgs& args, const std::string&) {
    const char* error = args.error.empty() ? "the portrait animation sheet is not built yet" : args.error.c_str();
    std::fprintf(stderr, "%s: %s\n", "portrait animation sheet", error);
    return 1;
}

}  // namespace voidhaul::screens
