// The client on the synthetic data set in a window on the software Vulkan device (under
// xvfb-run): the canvas is read back on the launch pad of base 1 (the base screen built from
// the synthetic scene file), in flight in the cockpit view and in the chase view after the
// chase key. With VOIDHAUL_SCREENSHOT_DIR set, the three pictures are
// written there as base_screen.png, cockpit_view.png and chase_view.png.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "platform/sdl/events.h"
#include "platform/sdl/keys.h"
#include "screens/base/interior_scenes.h"
#include "support/input_events.h"
#include "synthetic_client_run.h"
#include "util/png_writer.h"

namespace voidhaul {
namespace {

constexpr int kPadFrame = 4;
constexpr int kBaseFrame = 10;
constexpr int kLaunchFrame = 12;
constexpr int kCockpitFrame = 60;
constexpr int kChaseKeyFrame = 62;
constexpr int kChaseFrame = 100;
constexpr int kFrames = 102;

// The three pictures and what the application showed when each was read back.
struct ThreeViews {
    int status = -1;
    test::CanvasPicture base;
    test::CanvasPicture cockpit;
    test::CanvasPicture chase;
    std::int32_t base_screen = -1;
    std::int32_t flight_screen = -1;
    bool cockpit_in_flight = false;
    std::uint8_t cockpit_camera = 0xff;
    bool chase_in_flight = false;
    std::uint8_t chase_camera = 0;
};

// Runs the client: the base screen's frame is read back, the pilot takes off, the cockpit
// view's frame is read back, the chase key is pressed and the chase view's frame read back.
// Each read-back shows the frame before it, the last one presented.
ThreeViews capture_three_views() {
    test::SyntheticClientRun run;
    test::Arguments arguments = run.arguments(kFrames);
    ThreeViews v;
    ClientApp app;
    int frames = 0;
    auto in_flight = [&] {
        return app.current_screen == app.flight_screen && app.world.player != nullptr &&
               !(app.flyby || app.jump_sequence || app.death);
    };
    app.platform.poll_events = [&](std::vector<platform::sdl::Event>& out) {
        ++frames;
        if (frames == kPadFrame) {
            app.session.base = 1;
            app.session.flown_ship.hull = savegame::HullClass::zadave;  // the ship on the pad
            app.show_launch_pad();
        }
        if (frames == kBaseFrame) {
            v.base_screen = app.current_screen;
            v.base = test::read_back_canvas(app);
        }
        if (frames == kLaunchFrame) {
            v.flight_screen = app.flight_screen;
            test::launch_into_flight(app, app.flight_screen);
        }
        if (frames == kCockpitFrame) {
            v.cockpit_in_flight = in_flight();
            v.cockpit_camera = app.flight.external_camera.mode;
            v.cockpit = test::read_back_canvas(app);
        }
        if (frames == kChaseFrame) {
            v.chase_in_flight = in_flight();
            v.chase_camera = app.flight.external_camera.mode;
            v.chase = test::read_back_canvas(app);
        }
        platform::sdl::poll_events(out);
        if (frames == kChaseKeyFrame) out.push_back(test::key_down(platform::sdl::scancode::kF1 + 7));
    };
    v.status = app.run(arguments.argc(), arguments.argv());
    return v;
}

// Pixels that are not black, and the number of distinct colours.
struct PictureTally {
    std::size_t lit = 0;
    std::size_t colours = 0;
};

PictureTally tally(const test::CanvasPicture& p) {
    PictureTally t;
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
        const std::uint32_t c = std::uint32_t{p.rgba[i]} | std::uint32_t{p.rgba[i + 1]} << 8 |
                                std::uint32_t{p.rgba[i + 2]} << 16;
        if (c != 0) ++t.lit;
        colours.insert(c);
    }
    t.colours = colours.size();
    return t;
}

// Pixels in which two pictures of one size differ.
std::size_t differing_pixels(const test::CanvasPicture& a, const test::CanvasPicture& b) {
    std::size_t differ = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
        if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) ++differ;
    return differ;
}

TEST(ClientScreenshots, BaseScreenCockpitViewAndChaseViewAreReadBackFromTheCanvas) {
    const ThreeViews v = capture_three_views();
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.base_screen, screens::ship_screen_index_for_base(1, false));
    EXPECT_NE(v.base_screen, v.flight_screen);
    EXPECT_TRUE(v.cockpit_in_flight);
    EXPECT_EQ(v.cockpit_camera, 0);
    EXPECT_TRUE(v.chase_in_flight);
    EXPECT_NE(v.chase_camera, 0);
    const struct {
        const test::CanvasPicture& picture;
        const char* file;
    } shots[] = {{v.base, "base_screen.png"}, {v.cockpit, "cockpit_view.png"}, {v.chase, "chase_view.png"}};
    for (const auto& shot : shots) {
        // The whole 320 x 200 canvas, every pixel opaque.
        ASSERT_EQ(shot.picture.width, 320) << shot.file;
        ASSERT_EQ(shot.picture.height, 200) << shot.file;
        ASSERT_EQ(shot.picture.rgba.size(), 320u * 200u * 4u) << shot.file;
        for (std::size_t i = 3; i < shot.picture.rgba.size(); i += 4)
            ASSERT_EQ(shot.picture.rgba[i], 255) << shot.file << " pixel " << i / 4;
        test::write_picture_when_asked(shot.picture, "VOIDHAUL_SCREENSHOT_DIR", shot.file);
    }
}

// The cockpit view shows the canopy frame in the space palette with stars beyond; the chase
// view shows the starting hull's pictures among the stars.
TEST(ClientScreenshots, TheCockpitAndChasePicturesAreNotBlankAndDiffer) {
    const ThreeViews v = capture_three_views();
    ASSERT_EQ(v.status, 0);
    for (const test::CanvasPicture* p : {&v.cockpit, &v.chase}) {
        const PictureTally t = tally(*p);
        EXPECT_GE(t.lit, 16u);
        EXPECT_GE(t.colours, 3u);
    }
    EXPECT_GE(differing_pixels(v.cockpit, v.chase), 16u);
}

// The pad shows its sky, floor, beacon and the flown ship in the synthetic interiors' colours.
TEST(ClientScreenshots, TheBasePictureIsNotBlankAndDiffersFromTheFlight) {
    const ThreeViews v = capture_three_views();
    ASSERT_EQ(v.status, 0);
    const PictureTally t = tally(v.base);
    EXPECT_GE(t.lit, 16u);
    EXPECT_GE(t.colours, 3u);
    EXPECT_GE(differing_pixels(v.base, v.cockpit), 16u);
    EXPECT_GE(differing_pixels(v.base, v.chase), 16u);
}

}  // namespace
}  // namespace voidhaul
