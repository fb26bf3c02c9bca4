#include "app/startup/sim_log_sink.h"

#include "platform/logging/log_gates.h"
#include "sim/log.h"

namespace voidhaul::client_log {
namespace {

void sim_log_sink(int severity, const char* category, const char* message) {
    // The text goes in as an argument, so a '%' in it is written as it stands.
    screens::log_message(sim_severity_to_log_severity(severity), category, "%s", message ? message : "");
}

}  // namespace

screens::LogSeverity sim_severity_to_log_severity(int severity) {
    switch (severity) {
        case 0:
        case 1: return screens::Warning;
        case 2: return screens::Info;
        case 3: return screens::Debug;
        case 4: return screens::Trace;
    }
    return screens::Info;
}

void install_sim_log_sink() {
    sim::log_level_source_slot().store(&g_iLogLevel, std::memory_order_release);
    sim::log_sink_slot().store(&sim_log_sink, std::memory_order_release);
}

}  // namespace voidhaul::client_log
