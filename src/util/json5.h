#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "util/json.h"

// The reader of hand-written documents (mods, manifests, built-in documents): JSON5 with
// comments, unquoted member names, either quote, trailing commas, hexadecimal numbers,
// Infinity and NaN. Refuses documents above 16 MiB, more than 64 nested levels,
// hexadecimal numbers above 256 digits and repeated member names.
namespace voidhaul::json5 {

// On failure: nothing, and "<message> (line L, column C)" in *error when given.
std::optional<json::Value> parse(std::string_view text, std::string* error = nullptr);

// True for the Numbers read from Infinity, -Infinity and NaN; readers that need a finite
// number refuse these with their own message.
bool is_non_finite(const json::Value& value);

}  // namespace voidhaul::json5
