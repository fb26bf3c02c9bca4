#pragma once

// The graphics settings the drawing layer and the post passes read, with the texts of their
// settings keys. Process-wide, main thread; the settings file reads and writes them.

// "Experience": 0 Classic, 1 Enhanced, 2 Modern.
extern int g_iExperienceMode;
// "CRTFilter": 0 off, 1 "DOSBox Staging", 2 "Hyllian".
extern int g_iCRTFilterMode;
// "PixelScaler": 0 none, 1 to 4 the xBRZ factors 2 to 5.
extern int g_iPixelScaler;

// Values as the settings file holds them; ASCII letter case is ignored when reading.
// "Classic", "Enhanced", "Modern"; anything else gives 0.
int ExperienceModeFromText(const char* text);
const char* ExperienceModeText(int mode);
// "dosboxstaging", "dosbox staging", "dosbox", "on", "1", "true", "vga" give 1; "hyllian"
// and "2" give 2; anything else 0.
int CrtFilterModeFromText(const char* text);
// "DOSBoxStaging", "Hyllian" or "Off".
const char* CrtFilterModeText(int mode);
// "None", "xBRZ2x" to "xBRZ5x"; anything else gives 0.
int PixelScalerFromText(const char* text);
const char* PixelScalerText(int scaler);
// The xBRZ factor of a scaler setting: 2 to 5, or 0 for none.
int PixelScalerFactor(int scaler);
