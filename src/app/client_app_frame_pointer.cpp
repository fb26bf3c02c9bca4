#include "app/client_app.h"
#include "platform/sdl/clock.h"

using namespace voidhaul;

namespace {
constexpr std::uint64_t kDiagnosticsPeriodNs = 1'000'000'000;
std::uint64_t g_last_report_ns = 0;
}  // namespace

// The pointer over the canvas, hover and the cursors arrive with the screens; the pointer
// picture is none until then. The tallies are read once a second (their report lines come
// with the input diagnostics) and cleared.
void ClientApp::pointer_paths(app::FrameArgs&, app::FrameLocals& locals) {
    locals.pointer_callback.bind([]() -> const screens::GpuDrawItem* { return nullptr; });
    const std::uint64_t now = platform::ticks_ns();
    if (now - g_last_report_ns < kDiagnosticsPeriodNs) return;
    g_last_report_ns = now;
    event_tally = {};
    mouse_look_tally = {};
}
