#include "util/byte_cursor.h"

#include <algorithm>

namespace voidhaul {

std::optional<std::string> ByteCursor::fixed_text(std::size_t width) {
    const std::optional<std::span<const std::uint8_t>> field = take(width);
    if (!field) return std::nullopt;
    const auto end = std::find(field->begin(), field->end(), std::uint8_t{0});
    return std::string(field->begin(), end);
}

std::optional<std::string> ByteCursor::text_to_nul() {
    if (failed_) return std::nullopt;
    const std::span<const std::uint8_t> left = rest();
    const auto nul = std::find(left.begin(), left.end(), std::uint8_t{0});
    if (nul == left.end()) {
        fail();
        return std::nullopt;
    }
    std::string text(left.begin(), nul);
    pos_ += text.size() + 1;
    return text;
}

}  // namespace voidhaul
