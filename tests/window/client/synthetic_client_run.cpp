#include "synthetic_client_run.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

#include "fixtures/game_data_writer.h"
#include "platform/sdl/clock.h"
#include "render/gpu/gpu.h"
#include "screens/scene/click_events.h"
#include "util/png_writer.h"

namespace voidhaul::test {

SyntheticClientRun::SyntheticClientRun() {
    dlopen("libvulkan_lvp.so", RTLD_NOW | RTLD_NODELETE);
    isolate_client_environment(env_, dir_.dir());
    fixtures::write_synthetic_game_data(dir_.dir() + "data/");
}

Arguments SyntheticClientRun::arguments(int frames) const {
    return Arguments({"voidhauler", "--home", dir_.dir() + "home", "--data", dir_.dir() + "data/", "--no-launcher",
                      "--gpu-debug", "--max-frames=" + std::to_string(frames)});
}

void launch_into_flight(ClientApp& app, std::int32_t flight_screen) {
    app.session.flown_ship.hull = savegame::HullClass::zadave;
    app.session.base = 1;
    app.flight_screen = flight_screen;
    screens::ClickRegion launch;
    launch.action = 7;
    launch.parameter = flight_screen;
    screens::MissionLookup lookup = [](const std::string&) { return std::optional<mission::Mission>(); };
    screens::launch_player_ship(app.scene_click_context_now(lookup), launch, GameTicksNS());
}

CanvasPicture read_back_canvas(ClientApp& app) {
    CanvasPicture picture;
    gpu::Device* device = app.gpu_device;
    gpu::Texture* canvas = app.scene_texture;
    if (!device || !canvas) return picture;
    const std::uint32_t w = gpu::texture_width(canvas);
    const std::uint32_t h = gpu::texture_height(canvas);
    gpu::TransferBuffer* down = gpu::create_transfer_buffer(device, {gpu::TransferBufferUsage::Download, w * h * 4});
    if (!down) return picture;
    gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
    gpu::CopyPass* copy = gpu::begin_copy_pass(cb);
    gpu::download_from_texture(copy, gpu::TextureRegion{canvas}, gpu::TextureTransferInfo{down});
    gpu::end_copy_pass(copy);
    gpu::Fence* fence = gpu::submit_and_acquire_fence(cb);
    if (fence && gpu::wait_for_fences(device, true, &fence, 1)) {
        const auto* bytes = static_cast<const std::uint8_t*>(gpu::map_transfer_buffer(device, down, false));
        if (bytes) {
            picture.width = static_cast<int>(w);
            picture.height = static_cast<int>(h);
            picture.rgba.assign(bytes, bytes + std::size_t{w} * h * 4);
            gpu::unmap_transfer_buffer(device, down);
        }
    }
    if (fence) gpu::release_fence(device, fence);
    gpu::release_transfer_buffer(device, down);
    return picture;
}

void write_picture_when_asked(const CanvasPicture& picture, const char* folder_variable, const std::string& name) {
    const char* folder = std::getenv(folder_variable);
    if (!folder || !*folder) return;
    const std::vector<std::uint8_t> png = png_writer::png_rgba(picture.width, picture.height, picture.rgba);
    ASSERT_FALSE(png.empty()) << name;
    const std::string path = std::string(folder) + "/" + name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

}  // namespace voidhaul::test
