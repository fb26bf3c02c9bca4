#include "platform/locations/settings_hooks.h"

namespace voidhaul::platform {
namespace {
SettingsHooks g_hooks;
}  // namespace

void set_settings_hooks(const SettingsHooks& hooks) { g_hooks = hooks; }
const SettingsHooks& settings_hooks() { return g_hooks; }

}  // namespace voidhaul::platform
