#include "input/game_settings.h"

#include <cstdio>
#include <cstdlib>

#include "input/settings_file.h"
#include "util/ascii.h"

int g_iGameMode = 0;
int g_iTextureFilter = 0;
int g_iMissionComputerStyle = 0;
int g_iOptionsInputDevice = 0;
char g_szLanguage[16] = "en";
bool g_bRequestRestart = false;
bool g_bNavAsteroidFieldMarks = false;
bool g_bAllowMultipleShips = false;
int g_iAllowHiredWingmen = 0;

bool g_bShowLauncher = true;
bool g_bFullscreen = false;
bool g_bLaunchSkipIntro = false;
bool g_bLaunchStartBaseEnabled = false;
std::int64_t g_iLaunchStartBase = 0;
bool g_bLaunchCreditsEnabled = false;
std::int64_t g_iLaunchCredits = 0;
std::string g_sMultiplayerAddress;
std::string g_sMultiplayerCallsign;

namespace {

constexpr std::size_t kValueBytes = 1024;

bool read_flag(const char* key, bool fallback) {
    char value[kValueBytes];
    if (!InputGetSetting(key, value, sizeof value)) return fallback;
    using voidhaul::ascii::iequals;
    return !(iequals(value, "0") || iequals(value, "false") || iequals(value, "off") || iequals(value, "no"));
}

std::int64_t read_number(const char* key, std::int64_t fallback) {
    char value[kValueBytes];
    if (!InputGetSetting(key, value, sizeof value)) return fallback;
    return std::strtoll(value, nullptr, 10);
}

std::string read_text(const char* key) {
    char value[kValueBytes];
    return InputGetSetting(key, value, sizeof value) ? std::string(value) : std::string();
}

}  // namespace

void InputReadStartupSettings(void) {
    g_iGameMode = read_number("GameMode", 0) != 0 ? 1 : 0;
    g_bShowLauncher = read_flag("ShowLauncher", true);
    g_bFullscreen = read_flag("Fullscreen", false);
    g_bLaunchSkipIntro = read_flag("LaunchSkipIntro", false);
    g_bLaunchStartBaseEnabled = read_flag("LaunchStartBaseEnabled", false);
    g_iLaunchStartBase = read_number("LaunchStartBase", 0);
    g_bLaunchCreditsEnabled = read_flag("LaunchCreditsEnabled", false);
    g_iLaunchCredits = read_number("LaunchCredits", 0);
    g_sMultiplayerAddress = read_text("MultiplayerAddress");
    g_sMultiplayerCallsign = read_text("MultiplayerCallsign");
}

void InputSetFullscreenSetting(bool on) {
    g_bFullscreen = on;
    InputSetPreservedSetting("Fullscreen", on ? "1" : "0");
}

void InputSetGameModeSetting(int mode) {
    g_iGameMode = mode != 0 ? 1 : 0;
    InputSetPreservedSetting("GameMode", g_iGameMode ? "1" : "0");
}
