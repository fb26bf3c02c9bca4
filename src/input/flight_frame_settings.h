#pragma once

// Switches the flight frame reads every frame besides those of the other settings headers:
// the debug overlay's flight toggles and the turret and AI options. Process-wide, main
// thread; they keep these defaults until the settings file or the overlay sets them.

// "Original AI Timing": the NPC AI steps on the stock 0.0515 s tick, not every frame.
extern bool g_bAiTick35ms;
// "No Asteroid Collision": rocks neither collide nor get shot by the turret crews.
extern bool g_bNoAsteroidCollision;
// "Capture Flight Input": records the player's input and motion to the capture file.
extern bool g_bFlightCapture;
// "TurretsHoldFire", "TurretsShootRocks", "TurretMining" (1 on, 0 off, else Modern only),
// "AiTurretLead", "AiTurretTracking", "AiMissileLocks" ("ShowMissionFeedback" lives with the
// game settings).
extern bool g_bTurretsHoldFire;
extern bool g_bTurretsShootRocks;
extern int g_iTurretMining;
extern bool g_bAiTurretLead;
extern bool g_bAiTurretTracking;
extern bool g_bAiMissileLocks;
