#include "util/byte_cursor.h"

#include <cstring>

namespace voidhaul {

namespace {

// Where the first NUL of `bytes` stands: bytes.size() when there is none. The texts are made
// from a pointer and a length, so they are copied whole rather than byte by byte.
std::size_t nul_at(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return 0;
    const void* nul = std::memchr(bytes.data(), 0, bytes.size());
    return nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - bytes.data()) : bytes.size();
}

std::string text_of(std::span<const std::uint8_t> bytes, std::size_t n) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), n);
}

}  // namespace

std::optional<std::string> ByteCursor::fixed_text(std::size_t width) {
    const std::optional<std::span<const std::uint8_t>> field = take(width);
    if (!field) return std::nullopt;
    return text_of(*field, nul_at(*field));
}

std::optional<std::string> ByteCursor::text_to_nul() {
    if (failed_) return std::nullopt;
    const std::span<const std::uint8_t> left = rest();
    const std::size_t n = nul_at(left);
    if (n == left.size()) {
        fail();
        return std::nullopt;
    }
    std::string text = text_of(left, n);
    pos_ += n + 1;
    return text;
}

}  // namespace voidhaul
