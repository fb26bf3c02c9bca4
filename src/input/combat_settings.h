#pragma once

// Combat switches of the settings file; process-wide, main thread, off until read.
// Ships that are friends neither hit each other with rounds nor collide; weapons always deal
// their full rolled damage.
extern bool g_bNoFriendlyFire;
extern bool g_bNoFriendlyCollision;
extern bool g_bFullWeaponDamage;
