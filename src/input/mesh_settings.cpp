#include "input/mesh_settings.h"

int g_iShipMeshes = 0;
int g_iMeshObjects = 1;
int g_iShipMeshLighting = 0;
int g_iShipMeshLook = 0;
int g_iShipMeshGlow = 0;
