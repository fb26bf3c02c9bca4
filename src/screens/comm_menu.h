#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The in-flight comm menu of the communications page: the numbered contact list, or the lines
// to say to the chosen contact. The comm flow fills it; a fresh value is no contact, no rows
// and no pending answer.
namespace voidhaul::screens {

struct CommMenuState {
    std::int32_t mode = 0;         // 0 the contact list; non-zero the contact's lines
    std::int32_t contact = 0;      // object id, 0 none
    std::vector<std::string> rows;
    bool answer_pending = false;

    bool operator==(const CommMenuState&) const = default;
};

}  // namespace voidhaul::screens
