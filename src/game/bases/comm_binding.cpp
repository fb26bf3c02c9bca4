#include "game/bases/comm_binding.h"

#include <algorithm>

#include "sim/comms/behaviour.h"

namespace voidhaul::game {

BaseCommBinding* binding_for_record(std::vector<BaseCommBinding>& bindings, std::int32_t base_record) {
    const auto it = std::find_if(bindings.begin(), bindings.end(),
                                 [&](const BaseCommBinding& b) { return b.base_record == base_record; });
    return it == bindings.end() ? nullptr : &*it;
}

const BaseCommBinding* binding_for_record(const std::vector<BaseCommBinding>& bindings, std::int32_t base_record) {
    return binding_for_record(const_cast<std::vector<BaseCommBinding>&>(bindings), base_record);
}

std::uint8_t event_voice(const BaseCommBinding& binding, std::uint16_t code) {
    if (binding.voice == kNoVoice) return kNoVoice;
    std::size_t event = 0;
    switch (code) {
        case 5: event = kEventAnnounce; break;
        case 6: event = kEventAccept; break;
        case 7: event = kEventReject; break;
        case 24: event = kEventGreet; break;
        default: return kNoVoice;
    }
    return binding.profile.clips[event].has_clip() ? binding.voice : kNoVoice;
}

std::uint8_t base_line_voice(const BaseCommBinding* binding, std::uint16_t code, bool own_clips, std::uint8_t stock) {
    if (code == 5) return binding != nullptr && binding->has_announce && own_clips ? event_voice(*binding, 5) : stock;
    if (!own_clips) return stock;
    if (binding == nullptr) return kNoVoice;
    return event_voice(*binding, code);
}

bool base_landing_zone_tick(sim::comms::BaseCommState& comms, float distance, bool may_speak,
                            const std::function<bool()>& speaker) {
    const std::function<bool()> offer = [&]() {
        if (!may_speak) return true;
        return speaker ? speaker() : false;
    };
    return sim::comms::base_comm_tick(comms, distance, offer);
}

}  // namespace voidhaul::game
