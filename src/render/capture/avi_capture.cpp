#include "render/capture/avi_capture.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/logging/client_log.h"
#include "platform/locations/runtime_paths.h"

namespace voidhaul::capture {

namespace {

constexpr const char* kCategory = "capture";
constexpr int kMaxCaptureFiles = 9999;

// Idle until a recording starts: no file, no buffers, no worker thread.
AviZmbvWriter g_writer;
std::uint32_t g_session_id = 0;
int g_size_setting = kRecordingSize640x400;

int aspect_width(int source_width, int source_height, int height) {
    const std::int64_t w = std::int64_t(source_width) * height / source_height;
    const std::int64_t even = std::min<std::int64_t>(w, INT_MAX) & ~std::int64_t(1);
    return int(even < 2 ? 2 : even);
}

enum class NameState { Free, Taken, Unknown };

NameState name_state(const std::string& path, std::string* reason) {
    struct stat st;
    if (lstat(path.c_str(), &st) == 0) return NameState::Taken;
    if (errno == ENOENT) return NameState::Free;
    *reason = std::error_code(errno, std::generic_category()).message();
    return NameState::Unknown;
}

bool add_frame(const void* pixels, int width, int height, int stride, CapturePixelOrder order) {
    if (!g_writer.is_open()) return false;
    const bool taken = g_writer.submit_frame(pixels, width, height, stride, order);
    if (g_writer.status() != AviZmbvWriter::Status::Recording) finish_recording(g_writer);
    return taken;
}

}  // namespace

RecordingSize recording_size(int source_width, int source_height, int size_setting) {
    if (source_width <= 0 || source_height <= 0) return {};
    if (size_setting == kRecordingSizeWindow) return {source_width, source_height};
    const int height = size_setting == kRecordingSize320x200 ? 200 : 400;
    return {aspect_width(source_width, source_height, height), height};
}

const char* recording_size_name(int size_setting) {
    if (size_setting == kRecordingSize320x200) return "320x200";
    if (size_setting == kRecordingSizeWindow) return "WindowSize";
    return "640x400";
}

std::uint32_t finish_recording(AviZmbvWriter& writer) {
    if (!writer.is_open()) return 0;
    const bool size_limit = writer.status() == AviZmbvWriter::Status::SizeLimit;
    const std::string path = writer.path();
    const std::uint32_t frames = writer.close();
    if (writer.status() == AviZmbvWriter::Status::WriteFailed) {
        screens::log_message(screens::Warning, kCategory, "recording failed after %u frames: %s", frames,
                             writer.error().c_str());
        return frames;
    }
    if (size_limit)
        screens::log_message(screens::Warning, kCategory,
                             "%s reached the largest size an AVI file can describe; recording finished early",
                             path.c_str());
    screens::log_message(screens::Info, kCategory, "recording finalized: %u frames at %.2f fps", frames,
                         double(writer.fps()));
    return frames;
}

bool avi_capture_toggle(int source_width, int source_height, int size_setting, float fps) {
    if (g_writer.is_open()) {
        finish_recording(g_writer);
        return false;
    }
    const RecordingSize size = recording_size(source_width, source_height, size_setting);

    const std::string folder = platform::home_dir() + "capture";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);

    std::string path;
    for (int i = 1; i <= kMaxCaptureFiles && path.empty(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/capture_%04d.avi", i);
        std::string reason;
        switch (name_state(folder + name, &reason)) {
            case NameState::Free: path = folder + name; break;
            case NameState::Taken: break;
            case NameState::Unknown:
                screens::log_message(screens::Warning, kCategory, "cannot examine %s%s: %s", folder.c_str(), name,
                                     reason.c_str());
                return false;
        }
    }
    if (path.empty()) {
        screens::log_message(screens::Warning, kCategory, "no free capture_NNNN.avi slot");
        return false;
    }

    std::string error;
    if (!g_writer.open(path, size.width, size.height, fps, &error)) {
        screens::log_message(screens::Warning, kCategory, "%s", error.c_str());
        return false;
    }
    ++g_session_id;
    g_size_setting = size_setting;
    screens::log_message(screens::Info, kCategory, "recording started: %s (%dx%d, RecordingSize=%s, from %dx%d @ %.2ffps)",
                         path.c_str(), size.width, size.height, recording_size_name(size_setting), source_width,
                         source_height, double(fps));
    return true;
}

bool avi_capture_render_target_changed(int source_width, int source_height) {
    if (!g_writer.is_open()) return false;
    const RecordingSize now{g_writer.width(), g_writer.height()};
    if (recording_size(source_width, source_height, g_size_setting) == now) return false;
    finish_recording(g_writer);
    return true;
}

bool avi_capture_active() { return g_writer.is_open(); }
int avi_capture_width() { return g_writer.is_open() ? g_writer.width() : 0; }
int avi_capture_height() { return g_writer.is_open() ? g_writer.height() : 0; }
std::uint32_t avi_capture_session_id() { return g_session_id; }

bool avi_capture_add_frame_bgrx32(const void* pixels, int width, int height, int stride) {
    return add_frame(pixels, width, height, stride, CapturePixelOrder::Bgrx);
}

bool avi_capture_add_frame_rgba32(const void* pixels, int width, int height, int stride) {
    return add_frame(pixels, width, height, stride, CapturePixelOrder::Rgba);
}

void avi_capture_shutdown() {
    if (g_writer.is_open()) finish_recording(g_writer);
}

AviZmbvWriter& avi_capture_writer() { return g_writer; }

}  // namespace voidhaul::capture
