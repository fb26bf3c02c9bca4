#include "input/combat_settings.h"

bool g_bNoFriendlyFire = false;
bool g_bNoFriendlyCollision = false;
bool g_bFullWeaponDamage = false;
