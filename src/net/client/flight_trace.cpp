#include "net/client/flight_trace.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <numbers>

namespace voidhaul::client {

const char* const kFlightTraceHeader =
    "sample_s,real_s,present_s,cam_px,cam_py,cam_pz,cam_fx,cam_fy,cam_fz,pres_px,pres_py,pres_pz,pres_fx,pres_fy,"
    "pres_fz,pred_px,pred_py,pred_pz,pred_fx,pred_fy,pred_fz,sub_step_ms,remainder_ms,pace_ms,steps,snapshots,depth,"
    "epoch,acked,pending,invalidations,correction,state_tick,throttle,throttle_scale,cutscene,view,update_ms,wait_ms,"
    "render_ms,objects,draw_calls,gpu_uploads,glyph_textures,mfd_rebuilds,mfd_draws,event\n";

namespace {

// Mean, population deviation, least and most of one list; zeros when empty.
struct Summary {
    double mean = 0, deviation = 0, least = 0, most = 0;
};

Summary summarise(const std::vector<double>& values) {
    Summary s;
    if (values.empty()) return s;
    s.least = s.most = values.front();
    double sum = 0;
    for (const double v : values) {
        sum += v;
        s.least = std::min(s.least, v);
        s.most = std::max(s.most, v);
    }
    s.mean = sum / static_cast<double>(values.size());
    double squares = 0;
    for (const double v : values) squares += (v - s.mean) * (v - s.mean);
    s.deviation = std::sqrt(squares / static_cast<double>(values.size()));
    return s;
}

void log_summary_lines(FlightTrace& trace) {
    const std::vector<FlightTraceSample>& samples = trace.samples;
    std::vector<double> update, wait, render, draws, uploads, sample_dt, present_dt, camera, pace;
    std::uint32_t glyphs = 0;
    unsigned long long mfd_rebuilds = 0, mfd_draws = 0;
    std::int32_t snapshots = 0, steps = 0;
    int depth_min = 255, depth_max = 0;
    double worst_correction = 0;
    std::size_t cockpit = 0;
    for (std::size_t k = 1; k < samples.size(); ++k) {
        const FlightTraceSample& now = samples[k];
        const FlightTraceSample& before = samples[k - 1];
        update.push_back(now.cost.update_ms);
        wait.push_back(now.cost.wait_ms);
        render.push_back(now.cost.render_ms);
        draws.push_back(now.cost.draw_calls);
        uploads.push_back(now.cost.gpu_uploads);
        glyphs = std::max(glyphs, now.cost.glyph_textures);
        mfd_rebuilds += now.cost.mfd_rebuilds;
        mfd_draws += now.cost.mfd_draws;
        snapshots += now.snapshots;
        steps += now.steps;
        depth_min = std::min<int>(depth_min, now.depth);
        depth_max = std::max<int>(depth_max, now.depth);
        worst_correction = std::max<double>(worst_correction, now.correction);
        if (!now.cutscene) ++cockpit;
        const double dt = now.sample_s - before.sample_s;
        if (now.cutscene || before.cutscene || dt <= 0) continue;
        sample_dt.push_back(dt * 1000.0);
        if (now.cost.present_s > before.cost.present_s)
            present_dt.push_back((now.cost.present_s - before.cost.present_s) * 1000.0);
        camera.push_back(flight_trace_turn_rate(before, now));
        if (now.steps == 0 && now.sub_step > before.sub_step)
            pace.push_back(static_cast<double>(now.sub_step - before.sub_step) / dt);
    }
    const FlightTraceSample& last = samples.back();
    const Summary cam = summarise(camera), sdt = summarise(sample_dt), pdt = summarise(present_dt),
                  pc = summarise(pace);
    trace.log(
        "t=%.1f cockpit=%zu/%zu | camera %.2f+-%.2f (%.2f..%.2f) deg/s | sample dt %.2f+-%.2f (%.2f..%.2f) ms | "
        "present dt %.2f+-%.2f (%.2f..%.2f) ms | pace %.4f+-%.4f (max %.4f) | depth %d..%d epoch %u snapshots %d "
        "steps %d worst correction %.2f | throttle %u/%u",
        trace.second_start, cockpit, samples.size(), cam.mean, cam.deviation, cam.least, cam.most, sdt.mean,
        sdt.deviation, sdt.least, sdt.most, pdt.mean, pdt.deviation, pdt.least, pdt.most, pc.mean, pc.deviation,
        pc.most, depth_min, depth_max, last.epoch, snapshots, steps, worst_correction,
        static_cast<unsigned>(last.throttle), static_cast<unsigned>(last.throttle_scale));
    const Summary up = summarise(update), wt = summarise(wait), rd = summarise(render), dc = summarise(draws),
                  gu = summarise(uploads);
    trace.log(
        "t=%.1f frame cost: update %.2f+-%.2f (max %.2f) | wait %.2f+-%.2f (max %.2f) | render %.2f+-%.2f "
        "(max %.2f) ms | draw calls %.0f+-%.0f (%.0f..%.0f) | world objects %u | gpu uploads %.2f/frame "
        "(max %.0f) | glyph textures %u | mfd rebuilds %llu draws %llu",
        trace.second_start, up.mean, up.deviation, up.most, wt.mean, wt.deviation, wt.most, rd.mean, rd.deviation,
        rd.most, dc.mean, dc.deviation, dc.least, dc.most, last.cost.objects, gu.mean, gu.most, glyphs, mfd_rebuilds,
        mfd_draws);
}

void log_frame_line(FlightTrace& trace) {
    const FlightTraceSample& now = trace.samples.back();
    const FlightTraceSample& before = trace.samples[trace.samples.size() - 2];
    trace.log(
        "  frame t=%.4f dt=%.3f ms camera=%.2f deg/s substep=%.2f ms remainder=%.2f pace=%+.3f steps=%d snap=%d "
        "depth=%u epoch=%u pending=%u correction=%.2f cutscene=%d | prev frame update=%.2f wait=%.2f "
        "render=%.2f ms draws=%u objects=%u",
        now.sample_s, (now.sample_s - before.sample_s) * 1000.0, flight_trace_turn_rate(before, now),
        now.sub_step * 1000.0, now.remainder * 1000.0, now.pace * 1000.0, now.steps, now.snapshots,
        static_cast<unsigned>(now.depth), now.epoch, now.pending, static_cast<double>(now.correction),
        static_cast<int>(now.cutscene), before.cost.update_ms, before.cost.wait_ms, before.cost.render_ms,
        before.cost.draw_calls, before.cost.objects);
}

}  // namespace

void FlightTrace::log(const char* format, ...) {
    if (!log_callback) return;
    char line[kFlightTraceLineMax + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    log_callback(line);
}

void FlightTrace::flush_second() {
    if (samples.size() >= 2) log_summary_lines(*this);
    if (file) {
        // A failed write loses rows, never the frame.
        for (std::size_t k = rows_from; k < samples.size(); ++k)
            std::fputs(flight_trace_row(samples[k]).c_str(), file.get());
        std::fflush(file.get());
    }
    if (samples.empty()) return;
    const FlightTraceSample kept = samples.back();
    samples.assign(1, kept);
    second_start = kept.sample_s;
    rows_from = 1;
}

std::string flight_trace_tag(bool multiplayer, const std::string& callsign) {
    std::string tag;
    if (multiplayer)
        for (const char c : callsign)
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
                tag.push_back(c);
    return tag.empty() ? "singleplayer" : tag;
}

std::string flight_trace_path(const std::string& logs_folder, const std::string& tag, std::uint64_t unix_seconds) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%llu", static_cast<unsigned long long>(unix_seconds));
    return logs_folder + "/flight_trace_" + tag + "_" + stamp + ".csv";
}

bool open_flight_trace(FlightTrace& trace, const std::string& path, std::function<void(const char*)> log_callback) {
    trace.enabled = true;
    trace.log_callback = std::move(log_callback);
    // "x": a file already there (another client's trace of the same second, or a link
    // planted in the logs folder) is left alone.
    trace.file.reset(std::fopen(path.c_str(), "wx"));
    if (!trace.file) return false;
    std::fputs(kFlightTraceHeader, trace.file.get());
    std::fflush(trace.file.get());
    return true;
}

void flight_trace_add_sample(FlightTrace& trace, const FlightTraceSample& sample) {
    if (!trace.enabled) return;
    trace.samples.push_back(sample);
    trace.samples.back().event = trace.pending_event;
    trace.pending_event = nullptr;
    if (trace.detail_frames_left > 0 && trace.samples.size() >= 2) {
        --trace.detail_frames_left;
        log_frame_line(trace);
    }
    if (trace.second_start < 0) trace.second_start = sample.sample_s;
    if (sample.sample_s - trace.second_start >= 1.0) trace.flush_second();
}

void flight_trace_mark_event(FlightTrace& trace, const char* text) {
    if (!trace.enabled) return;
    trace.detail_frames_left = kFlightTraceDetailFrames;
    trace.pending_event = text;
    trace.log("event: %s", text);
}

void flight_trace_frame_cost(FlightTrace& trace, const FlightTraceFrameCost& cost) {
    if (!trace.enabled || trace.samples.empty()) return;
    trace.samples.back().cost = cost;
}

double flight_trace_turn_rate(const FlightTraceSample& earlier, const FlightTraceSample& later) {
    const double dt = later.sample_s - earlier.sample_s;
    if (dt <= 0) return 0.0;
    const std::array<float, 3> a = earlier.forward(), b = later.forward();
    const double dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // A chord a hair above 2 (float rounding) is still a half turn.
    const double angle = 2.0 * std::asin(std::min(0.5 * d, 1.0));
    return angle * 180.0 / std::numbers::pi / dt;
}

std::string flight_trace_row(const FlightTraceSample& s) {
    char row[4096];
    const int n = std::snprintf(
        row, sizeof row,
        "%.6f,%.6f,%.6f,%.3f,%.3f,%.3f,%.6f,%.6f,%.6f,%.3f,%.3f,%.3f,%.6f,%.6f,%.6f,%.3f,%.3f,%.3f,%.6f,%.6f,%.6f,%.4f,"
        "%.4f,%.4f,%d,%d,%u,%u,%u,%u,%llu,%.4f,%u,%u,%u,%d,%u,%.3f,%.3f,%.3f,%u,%u,%u,%u,%u,%u,\"%s\"\n",
        s.sample_s, s.real_s, s.cost.present_s, s.camera_position[0], s.camera_position[1], s.camera_position[2],
        s.camera_orientation[6], s.camera_orientation[7], s.camera_orientation[8], s.presented_position[0],
        s.presented_position[1], s.presented_position[2], s.presented_forward[0], s.presented_forward[1],
        s.presented_forward[2], s.predicted_position[0], s.predicted_position[1], s.predicted_position[2],
        s.predicted_forward[0], s.predicted_forward[1], s.predicted_forward[2], s.sub_step * 1000.0,
        s.remainder * 1000.0, s.pace * 1000.0, s.steps, s.snapshots, static_cast<unsigned>(s.depth), s.epoch, s.acked,
        s.pending, static_cast<unsigned long long>(s.invalidations), static_cast<double>(s.correction), s.state_tick,
        static_cast<unsigned>(s.throttle), static_cast<unsigned>(s.throttle_scale), static_cast<int>(s.cutscene),
        static_cast<unsigned>(s.view), s.cost.update_ms, s.cost.wait_ms, s.cost.render_ms, s.cost.objects,
        s.cost.draw_calls, s.cost.gpu_uploads, s.cost.glyph_textures, s.cost.mfd_rebuilds, s.cost.mfd_draws,
        s.event ? s.event : "");
    return std::string(row, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof row) - 1)));
}

}  // namespace voidhaul::client
