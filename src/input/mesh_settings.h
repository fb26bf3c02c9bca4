#pragma once

// The mesh settings the flight view reads. Process-wide, main thread; the settings file and
// the settings overlay write them.

// "ShipMeshes": 0 off, 1 on, 2 "Box".
extern int g_iShipMeshes;
// "MeshObjects": 0 "Ships", 1 "All".
extern int g_iMeshObjects;
// "ShipMeshLighting": 0 "Ship", 1 "Sun".
extern int g_iShipMeshLighting;
// "ShipMeshLook": 0 "Textured", 1 "Palette".
extern int g_iShipMeshLook;
// "ShipMeshGlow": 0 "Original", 1 "Afterburner", 2 "Off".
extern int g_iShipMeshGlow;
