#include "render/capture/avi_capture.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "fixtures/avi_reader.h"
#include "render/capture/capture_test_util.h"
#include "support/game_home.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

// Each test runs in a process of its own: the session and its writer start idle.
namespace voidhaul {
namespace {

namespace fs = std::filesystem;
using namespace capture;

class AviCaptureTest : public ::testing::Test {
protected:
    void SetUp() override { folder_ = fs::path(home_.home() + "capture"); }
    void TearDown() override { avi_capture_shutdown(); }

    void touch(const std::string& name) const {
        fs::create_directories((folder_ / name).parent_path());
        std::ofstream(folder_ / name) << "";
    }
    bool logged(const std::string& text) const { return log_.contains(text); }

    test::GameHome home_;
    fs::path folder_;
    test::LogCapture log_;
};

TEST(RecordingSizeTest, FromTheSourceAndTheSetting) {
    const struct {
        int w, h, setting;
        RecordingSize size;
    } kCases[] = {
        {320, 200, 1, {640, 400}},    {1920, 1080, 1, {710, 400}},  {1920, 1080, 0, {354, 200}},
        {1920, 1080, 2, {1920, 1080}}, {1920, 1080, 7, {710, 400}}, {1920, 1080, -1, {710, 400}},
        {1, 1000, 0, {2, 200}},        {0, 200, 1, {0, 0}},         {320, -5, 2, {0, 0}},
        {2000000000, 3, 1, {2147483646, 400}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " setting " + std::to_string(c.setting));
        EXPECT_EQ(recording_size(c.w, c.h, c.setting), c.size);
    }
    EXPECT_STREQ(recording_size_name(0), "320x200");
    EXPECT_STREQ(recording_size_name(1), "640x400");
    EXPECT_STREQ(recording_size_name(2), "WindowSize");
    EXPECT_STREQ(recording_size_name(5), "640x400");
}

TEST_F(AviCaptureTest, StartsAndStopsARecording) {
    EXPECT_FALSE(avi_capture_active());
    EXPECT_EQ(avi_capture_session_id(), 0u);
    ASSERT_TRUE(avi_capture_toggle(320, 200, 1, 60.0f));
    const std::string path = (folder_ / "capture_0001.avi").string();
    EXPECT_TRUE(logged("INFO    [capture     ] recording started: " + path +
                       " (640x400, RecordingSize=640x400, from 320x200 @ 60.00fps)"));
    EXPECT_TRUE(avi_capture_active());
    EXPECT_EQ(avi_capture_width(), 640);
    EXPECT_EQ(avi_capture_height(), 400);
    EXPECT_EQ(avi_capture_session_id(), 1u);
    const fixtures::Bytes frame = test::hashed_picture(640, 400, 1);
    EXPECT_TRUE(avi_capture_add_frame_bgrx32(frame.data(), 640, 400, 640 * 4));
    EXPECT_FALSE(avi_capture_add_frame_rgba32(frame.data(), 320, 200, 320 * 4));

    EXPECT_FALSE(avi_capture_toggle(320, 200, 1, 60.0f));
    EXPECT_TRUE(logged("INFO    [capture     ] recording finalized: 1 frames at 60.00 fps"));
    EXPECT_FALSE(avi_capture_active());
    EXPECT_EQ(avi_capture_width(), 0);
    EXPECT_EQ(avi_capture_height(), 0);
    EXPECT_FALSE(avi_capture_add_frame_bgrx32(frame.data(), 640, 400, 640 * 4));
    std::string error;
    auto avi = fixtures::read_avi(test::read_bytes(path), &error);
    ASSERT_TRUE(avi) << error;
    EXPECT_EQ(avi->avih.total_frames, 1u);

    ASSERT_TRUE(avi_capture_toggle(1920, 1080, 0, 30.0f));
    EXPECT_TRUE(logged("recording started: " + (folder_ / "capture_0002.avi").string() +
                       " (354x200, RecordingSize=320x200, from 1920x1080 @ 30.00fps)"));
    EXPECT_EQ(avi_capture_session_id(), 2u);
    avi_capture_shutdown();
    EXPECT_FALSE(avi_capture_active());
    EXPECT_TRUE(logged("recording finalized: 0 frames at 30.00 fps"));
}

TEST_F(AviCaptureTest, TakesTheFirstFreeNumber) {
    const struct {
        const char* name;
        std::vector<std::string> present;
        const char* next;
    } kCases[] = {
        {"after two", {"capture_0001.avi", "capture_0002.avi"}, "capture_0003.avi"},
        {"a gap is filled", {"capture_0001.avi", "capture_0003.avi"}, "capture_0002.avi"},
        {"a folder takes a name", {"capture_0001.avi/x"}, "capture_0002.avi"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_);
        for (const std::string& p : c.present) touch(p);
        ASSERT_TRUE(avi_capture_toggle(640, 400, 2, 60.0f));
        EXPECT_TRUE(logged("recording started: " + (folder_ / c.next).string() + " (640x400, RecordingSize=WindowSize"));
        avi_capture_toggle(640, 400, 2, 60.0f);
        log_.clear();
    }
}

TEST_F(AviCaptureTest, NoFreeNumber) {
    fs::create_directories(folder_);
    for (int i = 1; i <= 9999; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "capture_%04d.avi", i);
        fs::create_symlink("nowhere", folder_ / name);  // a dangling link still takes the name
    }
    EXPECT_FALSE(avi_capture_toggle(320, 200, 1, 60.0f));
    EXPECT_TRUE(logged("WARNING [capture     ] no free capture_NNNN.avi slot"));
    EXPECT_FALSE(avi_capture_active());
    EXPECT_EQ(avi_capture_session_id(), 0u);
}

TEST_F(AviCaptureTest, RefusedStarts) {
    EXPECT_FALSE(avi_capture_toggle(0, 0, 1, 60.0f));
    EXPECT_TRUE(logged("WARNING [capture     ] invalid frame size"));
    // A file where the folder belongs: its entries cannot be examined.
    fs::remove_all(folder_);
    std::ofstream(folder_) << "not a folder";
    EXPECT_FALSE(avi_capture_toggle(320, 200, 1, 60.0f));
    EXPECT_TRUE(logged("WARNING [capture     ] cannot examine " + (folder_ / "capture_0001.avi").string() +
                       ": Not a directory"));
    EXPECT_FALSE(avi_capture_active());
    EXPECT_EQ(avi_capture_session_id(), 0u);
}

TEST_F(AviCaptureTest, ARenderTargetChangeEndsTheRecordingWhenItsSizeChanges) {
    ASSERT_TRUE(avi_capture_toggle(640, 400, kRecordingSizeWindow, 60.0f));
    EXPECT_FALSE(avi_capture_render_target_changed(640, 400));
    EXPECT_TRUE(avi_capture_active());
    EXPECT_TRUE(avi_capture_render_target_changed(800, 400));
    EXPECT_FALSE(avi_capture_active());
    EXPECT_TRUE(logged("recording finalized: 0 frames at 60.00 fps"));
    EXPECT_FALSE(avi_capture_render_target_changed(320, 200));

    // Under 640x400 only a change of aspect changes the recording.
    ASSERT_TRUE(avi_capture_toggle(320, 200, kRecordingSize640x400, 60.0f));
    EXPECT_FALSE(avi_capture_render_target_changed(1280, 800));
    EXPECT_TRUE(avi_capture_active());
    EXPECT_TRUE(avi_capture_render_target_changed(1920, 1080));
    EXPECT_FALSE(avi_capture_active());
}

TEST_F(AviCaptureTest, TheSizeLimitFinishesTheRecordingWithAWarning) {
    avi_capture_writer().set_file_size_limit(20000);
    ASSERT_TRUE(avi_capture_toggle(32, 32, kRecordingSizeWindow, 60.0f));
    const std::string path = (folder_ / "capture_0001.avi").string();
    int submitted = 0;
    for (std::uint32_t i = 0; i < 1000 && avi_capture_active(); ++i, ++submitted) {
        const fixtures::Bytes frame = test::hashed_picture(32, 32, i);
        avi_capture_add_frame_bgrx32(frame.data(), 32, 32, 128);
    }
    EXPECT_FALSE(avi_capture_active());
    EXPECT_LT(submitted, 1000);
    EXPECT_TRUE(logged("WARNING [capture     ] " + path +
                       " reached the largest size an AVI file can describe; recording finished early"));
    EXPECT_TRUE(logged("recording finalized: "));
    std::string error;
    auto decoded = test::decode_file(test::read_bytes(path), &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_GT(decoded->size(), 0u);
    EXPECT_LE(fs::file_size(path), 20000u);
}

TEST_F(AviCaptureTest, AFailedWriteEndsWithAWarningAndNoFinalizedLine) {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lower = saved;
    lower.rlim_cur = 20000;
    setrlimit(RLIMIT_FSIZE, &lower);
    ASSERT_TRUE(avi_capture_toggle(32, 32, kRecordingSizeWindow, 60.0f));
    for (std::uint32_t i = 0; i < 1000 && avi_capture_active(); ++i) {
        const fixtures::Bytes frame = test::hashed_picture(32, 32, i);
        avi_capture_add_frame_bgrx32(frame.data(), 32, 32, 128);
    }
    const bool still_active = avi_capture_active();
    avi_capture_shutdown();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(still_active);
    EXPECT_TRUE(logged("WARNING [capture     ] recording failed after "));
    EXPECT_TRUE(logged(": could not write " + (folder_ / "capture_0001.avi").string() + ": File too large"));
    EXPECT_FALSE(logged("recording finalized"));
}

}  // namespace
}  // namespace voidhaul
