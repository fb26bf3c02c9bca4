#pragma once

#include <string>

// The letter that answers the mission computer's yes/no question in the UI language: the
// first character of the catalogue text folded to ASCII (of the default when the folded text
// is empty), lower-cased when it is a capital. Compared with a key event's key code.
namespace voidhaul::app {

char import_prompt_key(const std::string& key, const std::string& default_text);

}  // namespace voidhaul::app
