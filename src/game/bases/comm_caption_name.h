#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "sim/comms/data.h"

namespace voidhaul::game {

// A base's name from the system's first body-name map, outside Classic from the second when the
// first has none; null when neither has one.
const std::string* comm_base_name(std::int32_t base_id, const std::map<std::int32_t, std::string>* first_names,
                                  const std::map<std::int32_t, std::string>* second_names, bool classic);

// The name a comm caption shows for its speaker: a base takes the first map's name for its id
// (outside Classic the second map's when the first has none), anything else the line's own
// name. Outside Classic a name over 18 characters is cut back to fit with "...".
std::string comm_caption_name(sim::comms::SpeakerKind kind, std::int32_t speaker_id,
                              const std::map<std::int32_t, std::string>* first_names,
                              const std::map<std::int32_t, std::string>* second_names,
                              const std::string& fallback, bool classic);

}  // namespace voidhaul::game
