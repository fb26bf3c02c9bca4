#include "net/client/flight_trace.h"

#include <cinttypes>

namespace voidhaul::client {

const char* const kFlightTraceHeader =
    "sample_s,real_s,present_s,cam_px,cam_py,cam_pz,cam_fx,cam_fy,cam_fz,pres_px,pres_py,pres_pz,pres_fx,pres_fy,"
    "pres_fz,pred_px,pred_py,pred_pz,pred_fx,pred_fy,pred_fz,sub_step_ms,remainder_ms,pace_ms,steps,snapshots,depth,"
    "epoch,acked,pending,invalidations,correction,state_tick,throttle,throttle_scale,cutscene,view,update_ms,wait_ms,"
    "render_ms,objects,draw_calls,gpu_uploads,glyph_textures,mfd_rebuilds,mfd_draws,event\n";

std::string flight_trace_tag(bool multiplayer, const std::string& callsign) {
    std::string tag;
    if (multiplayer)
        for (const char c : callsign)
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') tag.push_back(c);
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
    trace.file.reset(std::fopen(path.c_str(), "w"));
    if (!trace.file) return false;
    std::fputs(kFlightTraceHeader, trace.file.get());
    std::fflush(trace.file.get());
    return true;
}

}  // namespace voidhaul::client
