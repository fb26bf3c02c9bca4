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
int g_iControllerDeadZone = 15;
int g_iControllerCurve = 0;
bool g_bShowSubtitles = true;
bool g_bForceSubtitlesCom = false;
bool g_bOptionsSoundFxOn = true;
int g_iMouseSensitivity = 5;
bool g_abInvertMouseAxis[3] = {false, false, false};
bool g_abInvertControllerAxis[3] = {false, false, false};
bool g_bShowLaunch = true;
bool g_bShowMissionFeedback = true;
bool g_bOptionsMusicOn = true;
bool g_bCheatUnlimitedAmmo = false;
bool g_bCheatInvulnerable = false;

bool g_bShowLauncher = true;
bool g_bFullscreen = false;
bool g_bLaunchSkipIntro = false;
bool g_bLaunchStartBaseEnabled = false;
std::int64_t g_iLaunchStartBase = 0;
bool g_bLaunchCreditsEnabled = false;
std::int64_t g_iLaunchCredits = 0;
std::string g_sMultiplayerAddress;
std::string g_sMultiplayerCallsign;
int g_iSavedWindowWidth = 0;
int g_iSavedWindowHeight = 0;
unsigned g_iGpuStartup = 0;
unsigned g_iGpuStartupRemembered = 0;
bool g_bUpdateCheck = true;
int g_iMusicVolume = 127;
int g_iSFXVolume = 127;
int g_iSpeechVolume = 127;
int g_iMusicCard = 0;
bool g_bMusicOn = true;
char g_szFontCharset[32] = "auto";
int g_iRenderScale = 0;
bool g_bOpenUniverse = false;
bool g_bHailToLand = false;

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

void copy_text(char* out, std::size_t size, const std::string& text) { std::snprintf(out, size, "%s", text.c_str()); }

constexpr const char* kGpuStartupModes[] = {"Auto", "Default", "NoAmdLayer", "NoImplicitLayers", "LowPower", "Both"};

}  // namespace

const char* GpuStartupModeText(unsigned mode) { return mode < 6 ? kGpuStartupModes[mode] : kGpuStartupModes[0]; }

unsigned GpuStartupModeFromText(const char* text) {
    for (unsigned i = 0; i < 6; ++i)
        if (voidhaul::ascii::iequals(text, kGpuStartupModes[i])) return i;
    return 0;
}

void InputSetGpuStartupRemembered(unsigned mode) {
    g_iGpuStartupRemembered = mode < 6 ? mode : 0;
    InputSetPreservedSetting("GpuStartupRemembered", GpuStartupModeText(g_iGpuStartupRemembered));
}

void InputSetWindowSizeSetting(int width, int height) {
    g_iSavedWindowWidth = width;
    g_iSavedWindowHeight = height;
    InputSetPreservedSetting("WindowWidth", std::to_string(width).c_str());
    InputSetPreservedSetting("WindowHeight", std::to_string(height).c_str());
}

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
    g_iSavedWindowWidth = static_cast<int>(read_number("WindowWidth", 0));
    g_iSavedWindowHeight = static_cast<int>(read_number("WindowHeight", 0));
    g_iGpuStartup = GpuStartupModeFromText(read_text("GpuStartup").c_str());
    g_iGpuStartupRemembered = GpuStartupModeFromText(read_text("GpuStartupRemembered").c_str());
    g_bUpdateCheck = read_flag("UpdateCheck", true);
    g_iMusicVolume = static_cast<int>(read_number("MusicVolume", 127));
    g_iSFXVolume = static_cast<int>(read_number("SFXVolume", 127));
    g_iSpeechVolume = static_cast<int>(read_number("SpeechVolume", 127));
    g_iMusicCard = static_cast<int>(read_number("MusicCard", 0));
    g_bMusicOn = read_flag("Music", true);
    const std::string language = read_text("Language");
    copy_text(g_szLanguage, sizeof g_szLanguage, language.empty() ? "en" : language);
    const std::string charset = read_text("FontCharset");
    copy_text(g_szFontCharset, sizeof g_szFontCharset, charset.empty() ? "auto" : charset);
    g_iRenderScale = static_cast<int>(read_number("RenderScale", 0));
    g_bOpenUniverse = read_flag("OpenUniverse", false);
    g_bHailToLand = read_flag("HailToLand", false);
    // Left as it is without the key.
    const std::string device = read_text("OptionsInputDevice");
    using voidhaul::ascii::iequals;
    if (!device.empty()) g_iOptionsInputDevice = iequals(device, "Mouse") ? 0 : iequals(device, "Joystick") ? 2 : 1;
}

void InputSetFullscreenSetting(bool on) {
    g_bFullscreen = on;
    InputSetPreservedSetting("Fullscreen", on ? "1" : "0");
}

void InputSetGameModeSetting(int mode) {
    g_iGameMode = mode != 0 ? 1 : 0;
    InputSetPreservedSetting("GameMode", g_iGameMode ? "1" : "0");
}
