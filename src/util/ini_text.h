#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Key lookup and replacement in settings-file text (key=value lines). A line ends at '\n'
// ('\r' before it is ignored); its key is the text before the first '=', trimmed of blanks
// and tabs; a line starting (after blanks) with '#', ';', '[' or '=', or without '=', has no
// key. Keys compare ignoring ASCII letter case.

// Copies the value of the first line with `key` (trimmed, cut to out_size - 1 bytes,
// NUL-terminated) into `out`, which is emptied first; 1 when found, 0 otherwise or for null
// text. Only the first 1023 bytes of a line and 255 bytes of a key are compared.
int IniGetKey(const char* text, const char* key, char* out, std::size_t out_size);

// A new text (free it with free()): every line copied with '\n', the lines of `key` dropped
// and key=value written where the first stood (appended when none did); a null `value`
// removes the key. Null only when memory cannot be allocated.
char* IniSetKey(const char* text, const char* key, const char* value);

namespace voidhaul::ini {

// The same two on text that may hold NUL bytes anywhere; nothing of it is cut there.
// The value of the first line with `key` (trimmed, uncut), or nothing.
std::optional<std::string_view> find_value(std::string_view text, std::string_view key);
// As IniSetKey; throws std::bad_alloc only when memory runs out.
std::string set_key(std::string_view text, std::string_view key, const char* value);

}  // namespace voidhaul::ini
