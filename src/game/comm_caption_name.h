#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "sim/comms.h"

namespace voidhaul::game {

// The name a comm caption shows for its speaker: a base takes the first map's name for its id
// (outside Classic the second map's when the first has none), anything else the line's own
// name. Outside Classic a name over 18 characters is cut back to fit with "...".
std::string comm_caption_name(sim::comms::SpeakerKind kind, std::int32_t speaker_id,
                              const std::map<std::int32_t, std::string>* first_names,
                              const std::map<std::int32_t, std::string>* second_names,
                              const std::string& fallback, bool classic);

}  // namespace voidhaul::game
