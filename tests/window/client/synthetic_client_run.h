#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "support/client_env.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

// What the window tests of the whole client share: the client on the synthetic data set in a
// fresh home, the pilot's launch into flight, and the canvas read back from the GPU.
namespace voidhaul::test {

// The software Vulkan driver stays loaded, the environment points below a fresh folder and the
// synthetic data set is written there; all of it is undone when the object goes.
class SyntheticClientRun {
public:
    SyntheticClientRun();
    SyntheticClientRun(const SyntheticClientRun&) = delete;
    SyntheticClientRun& operator=(const SyntheticClientRun&) = delete;

    // The command line of a run of the given number of frames, without the launcher and with
    // the GPU's validation on.
    Arguments arguments(int frames) const;

private:
    TempDir dir_;
    EnvGuard env_;
};

// The pilot at a base flying a Zadave takes off as the base's launch region does when clicked.
void launch_into_flight(ClientApp& app, std::int32_t flight_screen);

// The canvas as the last submitted frame left it, as RGBA bytes, top row first; empty when it
// cannot be read. Waits for the GPU.
struct CanvasPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};
CanvasPicture read_back_canvas(ClientApp& app);

// Writes the picture as PNG, named `name`, into the folder the environment variable names; nothing
// when the variable is unset or empty. A failure to encode or write fails the test.
void write_picture_when_asked(const CanvasPicture& picture, const char* folder_variable, const std::string& name);

}  // namespace voidhaul::test
