#pragma once

#include <string>
#include <string_view>

namespace voidhaul::platform {

// Files are replaced, never written in place: the text goes to "<path>.tmp", which is then
// renamed over `path`. False when nothing was replaced; no ".tmp" is left behind then.
bool replace_file_text(const std::string& path, std::string_view text);

}  // namespace voidhaul::platform
