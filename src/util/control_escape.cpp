#include "util/control_escape.h"

#include <cstdio>
#include <cstring>

namespace voidhaul::text {

bool control_escape(unsigned char c, char out[5]) {
    if (c >= 32 && c != 127) return false;
    switch (c) {
        case '\n': std::memcpy(out, "\\n", 3); break;
        case '\r': std::memcpy(out, "\\r", 3); break;
        case '\t': std::memcpy(out, "\\t", 3); break;
        default: std::snprintf(out, 5, "\\x%02X", c); break;
    }
    return true;
}

std::size_t escape_controls(const char* text, char* out, std::size_t size) {
    if (!out || size == 0) return 0;
    std::size_t n = 0;
    for (const char* p = text ? text : ""; *p; ++p) {
        char escape[5];
        const char* piece = p;
        std::size_t length = 1;
        if (control_escape(static_cast<unsigned char>(*p), escape)) {
            piece = escape;
            length = std::strlen(escape);
        }
        if (length > size - 1 - n) break;
        std::memcpy(out + n, piece, length);
        n += length;
    }
    out[n] = '\0';
    return n;
}

std::string escape_controls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        char escape[5];
        if (control_escape(static_cast<unsigned char>(c), escape)) out += escape;
        else out += c;
    }
    return out;
}

}  // namespace voidhaul::text
