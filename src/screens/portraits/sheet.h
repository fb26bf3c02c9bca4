#pragma once

#include <string>
#include <vector>

// The portrait animation sheet tool of the command line: "--portrait-animation-sheet PICTURE
// --out FOLDER" writes a pilot portrait's animation frames as one sheet and exits.
namespace voidhaul::screens {

struct PortraitSheetArgs {
    bool requested = false;  // "--portrait-animation-sheet" is among the arguments
    std::string picture;     // the argument after it, unless that begins with '-'
    std::string out_dir;     // the argument after "--out", unless that begins with '-'
    std::string error;       // what is missing; empty when both are there
};

// The arguments after the program name.
PortraitSheetArgs parse_portrait_sheet_args(const std::vector<std::string>& arguments);

// The tool's exit status: 1 with "portrait animation sheet: <error>" on standard error when the
// arguments carry an error, or when the picture cannot be read or fitted.
int run_portrait_animation_sheet(const PortraitSheetArgs& args, const std::string& home);

}  // namespace voidhaul::screens
