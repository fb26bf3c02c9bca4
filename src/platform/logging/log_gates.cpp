#include "platform/logging/log_gates.h"

int g_iLogLevel = 0;
bool g_bPaused = false;
