#include "input/flight_frame_settings.h"

bool g_bAiTick35ms = false;
bool g_bNoAsteroidCollision = false;
bool g_bFlightCapture = false;
bool g_bTurretsHoldFire = false;
bool g_bTurretsShootRocks = true;
int g_iTurretMining = 2;
bool g_bAiTurretLead = true;
bool g_bAiTurretTracking = true;
bool g_bAiMissileLocks = true;
