#pragma once

// The RecordingSize setting of voidhauler.ini: the size video capture records at. 0 "320x200",
// 1 "640x400" (the default), 2 "WindowSize" (the picture's own size). Main thread.

extern int g_iRecordingSize;

// Letter case ignored: "320x200" gives 0, "windowsize" and "window size" give 2, anything
// else (null too) gives 1.
int RecordingSizeFromText(const char* text);
// "320x200", "640x400" or "WindowSize"; "640x400" for any value but 0 and 2.
const char* RecordingSizeText(int value);

// Sets g_iRecordingSize from the loaded settings file (1 when the key is missing).
void InputReadRecordingSize(void);
// Puts RecordingSize=<name> of g_iRecordingSize into the settings store for the next save,
// unless the store's line already means that value (a missing line means 640x400).
void InputStoreRecordingSize(void);
