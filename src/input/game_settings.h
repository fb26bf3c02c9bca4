#pragma once

#include <cstdint>
#include <string>

// Settings of voidhauler.ini that the application reads at start-up and every frame.
// Process-wide, main thread. Those with a settings key here are read when the settings file
// is loaded; the others keep their defaults until their settings arrive.

// "GameMode": 0 the base game, 1 the expansion.
extern int g_iGameMode;
// 0 nearest, any other value linear.
extern int g_iTextureFilter;
// 1: the Alternate keypad of the mission computer; 0 the Real one.
extern int g_iMissionComputerStyle;
// 0 "Mouse", 1 "Keyboard", 2 "Joystick".
extern int g_iOptionsInputDevice;
// The UI language code.
extern char g_szLanguage[16];
// A restart of the program was asked for.
extern bool g_bRequestRestart;
// The nav map marks the asteroid fields it has seen.
extern bool g_bNavAsteroidFieldMarks;
// The fleet options: owning more than one ship, and hiring wingmen (1) for them.
extern bool g_bAllowMultipleShips;
extern int g_iAllowHiredWingmen;
// "ControllerDeadZone" (percent, 0-60) and "ControllerCurve" (1 "Smooth", 0 "Linear") of the
// flight controller outside the Classic mode.
extern int g_iControllerDeadZone;
extern int g_iControllerCurve;
// "ShowSubtitles" and "OptionsSoundFx".
extern bool g_bShowSubtitles;
extern bool g_bOptionsSoundFxOn;
// "ForceSubtitlesCom": voiced comm lines show their caption too.
extern bool g_bForceSubtitlesCom;
// "MouseSensitivity" (1-10) and the axis inversions, one switch each for pitch, yaw and roll.
extern int g_iMouseSensitivity;
extern bool g_abInvertMouseAxis[3];
extern bool g_abInvertControllerAxis[3];
// "ShowLaunch": the take-off movie plays outside Classic; "ShowMissionFeedback": mission
// progress plaques show in flight. Both on until their settings arrive.
extern bool g_bShowLaunch;
extern bool g_bShowMissionFeedback;
// The options screen's music switch and its two cheats (unlimited ammunition, invulnerable),
// which light their rows on that screen.
extern bool g_bOptionsMusicOn;
extern bool g_bCheatUnlimitedAmmo;
extern bool g_bCheatInvulnerable;

// Start-up settings: "ShowLauncher" (on by default), "Fullscreen", "LaunchSkipIntro",
// "LaunchStartBaseEnabled" with "LaunchStartBase", "LaunchCreditsEnabled" with
// "LaunchCredits", "MultiplayerAddress", "MultiplayerCallsign".
extern bool g_bShowLauncher;
extern bool g_bFullscreen;
extern bool g_bLaunchSkipIntro;
extern bool g_bLaunchStartBaseEnabled;
extern std::int64_t g_iLaunchStartBase;
extern bool g_bLaunchCreditsEnabled;
extern std::int64_t g_iLaunchCredits;
extern std::string g_sMultiplayerAddress;
extern std::string g_sMultiplayerCallsign;

// Window and device start-up: "WindowWidth" and "WindowHeight" (the saved window size, 0 when
// none), "GpuStartup" and "GpuStartupRemembered" (device start-up modes by name: "Auto",
// "Default", "NoAmdLayer", "NoImplicitLayers", "LowPower", "Both"), "UpdateCheck" (on by default).
extern int g_iSavedWindowWidth;
extern int g_iSavedWindowHeight;
extern unsigned g_iGpuStartup;
extern unsigned g_iGpuStartupRemembered;
extern bool g_bUpdateCheck;
// Sound: "MusicVolume" as stored, "SFXVolume" and "SpeechVolume" (0 to 127), "MusicCard" (0: no
// SoundFont synthesiser at start-up), "Music" (streamed music on).
extern int g_iMusicVolume;
extern int g_iSFXVolume;
extern int g_iSpeechVolume;
extern int g_iMusicCard;
extern bool g_bMusicOn;
// Data and drawing: "Language" (g_szLanguage), "FontCharset" ("auto" or a character set name),
// "RenderScale" (scene factor index), "OpenUniverse".
extern char g_szFontCharset[32];
extern int g_iRenderScale;
extern bool g_bOpenUniverse;
// "HailToLand": outside the Classic mode, a base must clear a landing asked for by comm.
extern bool g_bHailToLand;

// The text of a device start-up mode number and back; an unknown name gives 0 ("Auto").
const char* GpuStartupModeText(unsigned mode);
unsigned GpuStartupModeFromText(const char* text);
// Sets the remembered mode and its line of the settings file for the next save.
void InputSetGpuStartupRemembered(unsigned mode);
// Sets the window size and its lines for the next save.
void InputSetWindowSizeSetting(int width, int height);

// Reads the keys above from the loaded settings file; a missing key gives the default. A flag
// is off for "0", "false", "off" and "no" (letter case ignored), else on; a number is read as
// a signed decimal, 0 without digits.
void InputReadStartupSettings(void);
// Sets the setting and its line of the settings file for the next save.
void InputSetFullscreenSetting(bool on);
void InputSetGameModeSetting(int mode);
