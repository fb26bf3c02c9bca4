#include "util/count_text.h"

namespace voidhaul {

std::string count_text(std::size_t count, std::string_view singular, std::string_view plural) {
    std::string out = std::to_string(count);
    out.push_back(' ');
    out.append(count == 1 ? singular : plural);
    return out;
}

}  // namespace voidhaul
