#pragma once

// Process-wide gates that every log line reads, from any thread, without a lock.
// The settings file key "LogLevel" and the debug overlay set the level; the flight
// screen's pause key sets the pause flag.

// 0 = info (default), 1 = debug, 2 = trace.
extern int g_iLogLevel;
// True while the game is paused; only the "mods" and "hud" categories are logged then.
extern bool g_bPaused;
