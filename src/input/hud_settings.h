#pragma once

// Settings of voidhauler.ini that the cockpit drawing and the generic HUD read. Process-wide,
// main thread; read with the settings file.

// "HudOpacity", "HudPageOpacity": 0 automatic (the style's), else 10 to 100 in steps of 10.
extern int g_iHudOpacity;
extern int g_iHudPageOpacity;
// "HudTextShadow", "HudBrackets": 0 automatic, 1 on, 2 off.
extern int g_iHudTextShadow;
extern int g_iHudBrackets;
// "HudLayout": 0 centred, 1 spread.
extern int g_iHudLayout;
// "PlaquePosition": 0 top, 1 bottom, 2 off.
extern int g_iPlaquePosition;

// The value forms: "auto" 0, else two or three digits giving 10 to 100 in steps of 10; and
// "auto" 0, "on" 1, "off" 2. False for any other text, `out` unchanged.
bool InputParseHudOpacity(const char* text, int* out);
bool InputParseAutoOnOff(const char* text, int* out);

// Reads the keys above from the loaded settings file; a missing or rejected value keeps the
// variable as it was.
void InputReadHudSettings(void);
