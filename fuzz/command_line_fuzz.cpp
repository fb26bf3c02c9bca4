// The client's command line: the bytes split at NUL into arguments, through the exit-first
// scan, the location pass, the option pass and the frame harness's switches.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/startup/command_line.h"
#include "app/frame/digest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"voidhauler"};
    std::string current;
    for (std::size_t i = 0; i < size && args.size() < 256; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    if (!current.empty()) args.push_back(current);
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    const int argc = static_cast<int>(argv.size());
    (void)voidhaul::app::exit_first_scan(argc, argv.data());
    (void)voidhaul::app::location_pass(argc, argv.data());
    voidhaul::app::StartupOptions options;
    (void)voidhaul::app::option_pass(argc, argv.data(), options);
    (void)voidhaul::app::max_frames_switch(argc, argv.data());
    (void)voidhaul::app::parse_frame_harness_options(args);
    return 0;
}
