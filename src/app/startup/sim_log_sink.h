#pragma once

#include "platform/logging/client_log.h"

// Routes the simulation library's log calls into the client's log call: client glue, since
// the simulation library sees neither the client's log nor the server's.

namespace voidhaul::client_log {

// Simulation severity to the log call's: 0 and 1 Warning, 2 Info, 3 Debug, 4 Trace, else Info.
screens::LogSeverity sim_severity_to_log_severity(int severity);

// Installs the sink in sim::log_sink_slot() and points sim::log_level_source_slot() at
// g_iLogLevel. Once, after the session log is open.
void install_sim_log_sink();

}  // namespace voidhaul::client_log
