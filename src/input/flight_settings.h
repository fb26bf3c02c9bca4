#pragma once

// Settings of voidhauler.ini that the flight screen reads: the external and third-person
// views and the flight controller. Process-wide, main thread; read with the settings file.

// "ThirdPersonView": the third-person view may be used (Enhanced and Modern).
extern bool g_bThirdPersonView;
// "ThirdPersonCamera": 0 near, 1 medium, 2 far, 3 rigid.
extern int g_iThirdPersonCamera;
// The seven third-person overrides in settings order (elevation, distance, aim row, lag
// yaw/pitch, lag roll, clamp yaw, clamp pitch); -1 automatic.
inline constexpr int kThirdPersonTuneCount = 7;
extern float g_afThirdPersonTune[kThirdPersonTuneCount];
// "ExternalViewLookSensitivity" (1-10) and "ExternalViewLookInvert".
extern int g_iExternalViewLookSensitivity;
extern bool g_bExternalViewLookInvert;
// "ThrottleAxisMode": 0 "Auto", 1 "Absolute", 2 "Relative"; "InvertControllerThrottle".
extern int g_iThrottleAxisMode;
extern bool g_bInvertControllerThrottle;
// The overlay's "Est. Weapons MFD Points": weapons page icons at the old estimated points
// instead of the ship file's own. Live only, never written.
extern bool g_bWeaponsMfdEstimatedPoints;

// One third-person override row: its settings key, range and written decimals.
struct ThirdPersonTuneKey {
    const char* key;
    float minimum;
    float maximum;
    int decimals;
};
const ThirdPersonTuneKey& ThirdPersonTuneKeyAt(int index);

// A settings value of an override: "auto" (any case) gives -1; a whole number between
// -1000000 and 1000000 is clamped to the row (a negative one to its minimum). False for any
// other text, `out` unchanged.
bool InputParseThirdPersonTune(int index, const char* text, float* out);

// The settings panel's change of an override: below 0 automatic ("Auto"), else clamped to
// the row and written with its decimals at the next save.
void InputSetThirdPersonTuneSetting(int index, float value);

// Reads the keys above and "ControllerDeadZone", "ControllerCurve" from the loaded settings
// file. A missing or rejected value keeps the variable as it was.
void InputReadFlightSettings(void);
