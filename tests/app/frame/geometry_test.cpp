#include <gtest/gtest.h>

#include <vector>

#include "app/frame/geometry.h"
#include "app/frame/services.h"
#include "app/frame/present_outcomes.h"
#include "support/log_capture.h"

namespace voidhaul {
namespace {

using render::PresentOutcome;

TEST(AcquireOutcome, EachFailureHasItsOwnOutcome) {
    const struct {
        const char* name;
        bool cb, ok, image;
        std::uint32_t w, h;
        bool hidden;
        PresentOutcome want;
    } kCases[] = {
        {"acquired", true, true, true, 640, 480, false, PresentOutcome::Acquired},
        {"no command buffer", false, false, false, 0, 0, true, PresentOutcome::NoCommandBuffer},
        {"acquire failed", true, false, false, 0, 0, true, PresentOutcome::AcquireFailed},
        {"no image while shown", true, true, false, 640, 480, false, PresentOutcome::NoImageShown},
        {"zero size while shown", true, true, true, 0, 480, false, PresentOutcome::NoImageShown},
        {"minimised", true, true, false, 0, 0, true, PresentOutcome::NoImageHidden},
        {"image but zero height while hidden", true, true, true, 640, 0, true, PresentOutcome::NoImageHidden},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::acquire_outcome(c.cb, c.ok, c.image, c.w, c.h, c.hidden), c.want);
    }
}

TEST(AcquireOutcome, FirstFailureOfEachKindIsLoggedOnceAndSkippedFramesCount) {
    test::LogCapture log;
    const std::uint64_t skipped = app::present_counts().skipped;
    for (int i = 0; i < 3; ++i) app::record_present_outcome(PresentOutcome::NoImageHidden, 1'000'000ull * i + 1);
    app::record_present_outcome(PresentOutcome::AcquireFailed, 5'000'000);
    app::record_present_outcome(PresentOutcome::Acquired, 6'000'000);
    EXPECT_EQ(app::present_counts().skipped, skipped + 4);
    EXPECT_EQ(app::present_outcome_tally().counts[4], 3u);
    std::size_t hidden_lines = 0, failed_lines = 0;
    for (const std::string& line : log.lines()) {
        if (line.find("minimised or hidden") != std::string::npos) ++hidden_lines;
        if (line.find("swapchain acquire failed") != std::string::npos) ++failed_lines;
    }
    EXPECT_EQ(hidden_lines, 1u);
    EXPECT_EQ(failed_lines, 1u);
}

TEST(PointerRect, FullHdWindowWithTheStockCanvasIsTheLetterbox) {
    // The letterbox is worked out in single precision and truncated: 1439 columns, not 1440.
    const screens::LetterboxRect box = screens::compute_letterbox(1920, 1080, 320, 200);
    EXPECT_EQ(box.x, 240);
    EXPECT_EQ(box.y, 0);
    EXPECT_EQ(box.width, 1439);
    EXPECT_EQ(box.height, 1080);
    const input::PointerRect r = app::pointer_rect_for(box, 320, 0, 1920, 1080, 1920, 1080);
    EXPECT_EQ(r, (input::PointerRect{box.x, box.y, box.width, box.height}));
}

TEST(PointerRect, WideCanvasNarrowsToTheCentral320Columns) {
    const screens::LetterboxRect box = screens::compute_letterbox(1920, 1080, 426, 200);
    const input::PointerRect r = app::pointer_rect_for(box, 426, 53, 1920, 1080, 1920, 1080);
    const double per_column = box.width / 426.0;
    EXPECT_EQ(r.x, box.x + app::round_half_away(per_column * 53));
    EXPECT_EQ(r.width, app::round_half_away(per_column * 320));
    EXPECT_EQ(r.y, box.y);
    EXPECT_EQ(r.height, box.height);
    EXPECT_LT(r.width, box.width);
    EXPECT_GT(r.x, box.x);
}

TEST(PointerRect, DoubleDensitySwapchainHalvesTheRectangle) {
    const screens::LetterboxRect box = screens::compute_letterbox(3840, 2160, 320, 200);
    const input::PointerRect r = app::pointer_rect_for(box, 320, 0, 3840, 2160, 1920, 1080);
    // Each edge is halved and rounded: the 2879 columns at x 480 end at 1679.5, so 1680.
    EXPECT_EQ(r, (input::PointerRect{box.x / 2, box.y / 2, 1440, box.height / 2}));
    EXPECT_EQ(r, (input::PointerRect{240, 0, 1440, 1080}));
    // Odd edges round half away from zero on each side.
    const input::PointerRect odd = app::pointer_rect_for({1, 3, 5, 7}, 320, 0, 200, 200, 100, 100);
    EXPECT_EQ(odd, (input::PointerRect{1, 2, 2, 3}));
}

TEST(PointerRect, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(app::round_half_away(238.5), 239);
    EXPECT_EQ(app::round_half_away(-238.5), -239);
    EXPECT_EQ(app::round_half_away(238.49), 238);
}

input::WindowGeometry geometry_of(std::int32_t w, std::int32_t h) {
    const screens::LetterboxRect box = screens::compute_letterbox(w, h, 320, 200);
    return app::read_window_geometry(w, h, std::uint32_t(w), std::uint32_t(h), box,
                                     app::pointer_rect_for(box, 320, 0, std::uint32_t(w), std::uint32_t(h), w, h));
}

TEST(GeometryLog, ResizeThroughSeveralSizesLogsOnlyTheLastOneAQuarterSecondLater) {
    app::GeometryDebounce d;
    constexpr std::uint64_t ms = 1'000'000;
    EXPECT_TRUE(app::geometry_debounce_step(d, geometry_of(640, 480), 0));  // the first one at once
    EXPECT_FALSE(app::geometry_debounce_step(d, geometry_of(640, 480), 16 * ms));
    // Dragged through three sizes within 250 ms.
    EXPECT_FALSE(app::geometry_debounce_step(d, geometry_of(700, 500), 100 * ms));
    EXPECT_FALSE(app::geometry_debounce_step(d, geometry_of(760, 520), 200 * ms));
    EXPECT_FALSE(app::geometry_debounce_step(d, geometry_of(800, 600), 300 * ms));
    // Held: logged only once more than 249,999,999 ns have passed since 800 x 600 was reached.
    EXPECT_FALSE(app::geometry_debounce_step(d, geometry_of(800, 600), 400 * ms));
    EXPECT_FALSE(app::geometry_debounce_step(d, geometry_of(800, 600), 300 * ms + 249'999'999));
    EXPECT_TRUE(app::geometry_debounce_step(d, geometry_of(800, 600), 300 * ms + 250'000'000));
    EXPECT_EQ(d.logged, geometry_of(800, 600));
    EXPECT_FALSE(app::geometry_debounce_step(d, geometry_of(800, 600), 900 * ms));
}

TEST(GeometryLog, GoingBackToTheLoggedSizeDropsThePendingOne) {
    app::GeometryDebounce d;
    constexpr std::uint64_t ms = 1'000'000;
    app::geometry_debounce_step(d, geometry_of(640, 480), 0);
    EXPECT_FALSE(app::geometry_debounce_step(d, geometry_of(700, 500), 10 * ms));
    EXPECT_FALSE(app::geometry_debounce_step(d, geometry_of(640, 480), 20 * ms));
    EXPECT_FALSE(d.pending);
    EXPECT_FALSE(app::geometry_debounce_step(d, geometry_of(640, 480), 900 * ms));
    // A clock that went back logs nothing.
    EXPECT_FALSE(app::geometry_debounce_step(d, geometry_of(700, 500), 2000 * ms));
    EXPECT_FALSE(app::geometry_debounce_step(d, geometry_of(700, 500), 1000 * ms));
}

}  // namespace
}  // namespace voidhaul
