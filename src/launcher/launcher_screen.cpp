#include "launcher/launcher_screen.h"

#include "platform/logging/client_log.h"
#include "platform/os/stand_in_journal.h"

namespace voidhaul::launcher {

namespace {
int g_answer = kLauncherLeave;
}  // namespace

int run_launcher(const LauncherContext&) {
    stand_ins::note("launcher::run_launcher");
    screens::log_message(screens::Info, "launcher", "%s",
                         "the launcher screen is not built yet; to play, start with --no-launcher --data DIR "
                         "(DIR holding TESS.TRE and INITCFG.PAK)");
    return g_answer;
}

void set_stand_in_answer(int answer) { g_answer = answer; }

}  // namespace voidhaul::launcher
