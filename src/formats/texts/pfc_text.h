#pragma once

#include "formats/texts/pfc.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Caption helpers of the conversation screen: token substitution, the text-box wrap and the
// census of tokens a conversation uses.
namespace voidhaul::pfc {

// Characters of one line of the conversation text box.
inline constexpr std::size_t kTextBoxWidth = 35;

// Replaces $NM, $CS, $BN and $U1 to $U5; every other dollar sign stays as written. Replacement
// values are not scanned again.
std::string substitute_tokens(std::string_view text, std::string_view name, std::string_view callsign,
                              std::string_view base_name, const std::array<std::string, 5>& extras);

// The lines of the text box: a line breaks at the last space that keeps it within the width
// (the space is dropped), or after the full width when there is none.
std::vector<std::string> wrap_text_box(std::string_view text);

// Distinct tokens ('$', two capitals, then any digits) of all records' texts, in order of first
// appearance.
std::vector<std::string> caption_tokens(const Conversation& conversation);

}  // namespace voidhaul::pfc
