#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Control characters of outside text (a path, a name, an error message) written into a log
// line as visible escapes, so such text can neither end a line and forge the next one nor
// drive a terminal: "\n", "\r" and "\t", and "\xHH" for the other bytes below 32 and 127.
// Backslashes and bytes of 128 and above pass unchanged.
namespace voidhaul::text {

// The escape of one byte into `out` (at least 5 bytes, NUL-terminated), or false when the
// byte passes as it is.
bool control_escape(unsigned char c, char out[5]);

// Copies the NUL-terminated text into `out` (`size` bytes with the NUL) with its control
// characters escaped, cut where the next character or escape would not fit whole. Returns
// the bytes written before the NUL.
std::size_t escape_controls(const char* text, char* out, std::size_t size);

std::string escape_controls(std::string_view text);

}  // namespace voidhaul::text
