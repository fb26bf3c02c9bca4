#pragma once

#include <cstdint>

#include "render/capture/avi_zmbv_writer.h"

// The video-capture session: one process-wide writer, open while a recording runs, and a
// session counter raised at every start. Recordings go to <home>/capture/capture_NNNN.avi.
// Main thread; log lines in the category "capture".
namespace voidhaul::capture {

// RecordingSize setting values.
inline constexpr int kRecordingSize320x200 = 0;
inline constexpr int kRecordingSize640x400 = 1;
inline constexpr int kRecordingSizeWindow = 2;

struct RecordingSize {
    int width = 0;
    int height = 0;
    bool operator==(const RecordingSize&) const = default;
};

// 0: height 200, 2: the source size, anything else: height 400; the width keeps the source's
// aspect, rounded down to even and at least 2. 0 x 0 for a source without pixels.
RecordingSize recording_size(int source_width, int source_height, int size_setting);
// "320x200", "640x400" or "WindowSize", as the settings file names them.
const char* recording_size_name(int size_setting);

// Stops a running recording (false) or starts one from the source size and the setting
// (true when it started).
bool avi_capture_toggle(int source_width, int source_height, int size_setting, float fps);
// Ends the recording when the new source size would change the recording size; true then.
bool avi_capture_render_target_changed(int source_width, int source_height);
bool avi_capture_active();
int avi_capture_width();   // 0 when no recording runs
int avi_capture_height();  // 0 when no recording runs
std::uint32_t avi_capture_session_id();
// Submit one frame of the running recording (pixel order blue-green-red-x or red-green-blue-
// alpha). A recording whose file can no longer be written, or that reached the AVI size
// limit, is ended here.
bool avi_capture_add_frame_bgrx32(const void* pixels, int width, int height, int stride);
bool avi_capture_add_frame_rgba32(const void* pixels, int width, int height, int stride);
void avi_capture_shutdown();

// Closes the writer and logs how the recording ended: "recording finalized: ..." for a
// good file (after a WARNING when the size limit ended it early), a WARNING naming the failed
// write otherwise. The frames written.
std::uint32_t finish_recording(AviZmbvWriter& writer);

// The process-wide writer (tests lower its size limit).
AviZmbvWriter& avi_capture_writer();

}  // namespace voidhaul::capture
