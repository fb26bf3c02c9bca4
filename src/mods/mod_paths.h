#pragma once

#include <optional>
#include <string>
#include <string_view>

// Paths that a mod file names are confined to the mod's own folder: the one rule every mod
// reader follows before it opens a file a mod names.
namespace voidhaul::mod_paths {

// The lexical half, without touching the disk: not empty, not absolute, no ".." component,
// no zero byte. On refusal: nothing, and the reason in *error ("is empty", "is an absolute
// path", "climbs out of the mod's folder ('..')", "holds a zero byte").
bool is_confined_relative(std::string_view relative, std::string* error);

// The folder and the relative path joined with one "/" (the folder may end in one already).
std::string join(std::string_view folder, std::string_view relative);

// The joined path when it passes the lexical check and, with symbolic links resolved as far
// as the path exists, still lies inside the folder (resolved the same way); else nothing and
// the reason in *error (the lexical reasons, "leads outside the mod's folder", or "has no mod
// folder" for an empty folder). A missing file passes: opening it fails later.
std::optional<std::string> confine(std::string_view folder, std::string_view relative, std::string* error);

}  // namespace voidhaul::mod_paths
