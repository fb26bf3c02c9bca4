#include "game/base_comm_binding.h"

#include <algorithm>

namespace voidhaul::game {

BaseCommBinding* binding_for_record(std::vector<BaseCommBinding>& bindings, std::int32_t base_record) {
    const auto it = std::find_if(bindings.begin(), bindings.end(),
                                 [&](const BaseCommBinding& b) { return b.base_record == base_record; });
    return it == bindings.end() ? nullptr : &*it;
}

const BaseCommBinding* binding_for_record(const std::vector<BaseCommBinding>& bindings, std::int32_t base_record) {
    return binding_for_record(const_cast<std::vector<BaseCommBinding>&>(bindings), base_record);
}

}  // namespace voidhaul::game
