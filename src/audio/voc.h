#pragma once

// The sound layer plays the stock VOC samples that the formats layer decodes.
#include "formats/assets/voc.h"
