#include "sim/comms.h"

#include "util/ascii.h"

namespace voidhaul::sim::comms {

const CommProfile* CommData::find(std::string_view key) const {
    for (const CommProfile& profile : profiles)
        if (ascii::iequals(profile.key, key)) return &profile;
    return nullptr;
}

}  // namespace voidhaul::sim::comms
