#include "launcher/launcher_policy.h"

namespace voidhaul::launcher {

int decide_launcher(const LauncherPolicyInputs& in) {
    if (in.launcher_refused) return in.game_data_found ? kGoToGame : kNoGameData;
    if (!in.game_data_found || in.launcher_requested || in.shift_held) return kShowLauncher;
    if (in.skip_launcher_requested || in.direct_start) return kGoToGame;
    return in.show_launcher_setting ? kShowLauncher : kGoToGame;
}

}  // namespace voidhaul::launcher
