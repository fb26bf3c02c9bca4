#include "formats/missions/misntext_category.h"

namespace voidhaul::misntext {

namespace {

// Stock type numbers 1 to 9 by category value.
constexpr std::int32_t kTypeIds[kCategoryCount] = {1, 2, 3, 6, 4, 5, 9, 8, 7};

}  // namespace

Category category_for_type_id(std::int32_t type_id) {
    for (std::uint32_t c = 0; c < kCategoryCount; ++c) {
        if (kTypeIds[c] == type_id) return static_cast<Category>(c);
    }
    return Category::cargo;
}

std::int32_t type_id_for_category(Category category) {
    const auto c = static_cast<std::uint32_t>(category);
    return c < kCategoryCount ? kTypeIds[c] : 6;
}

}  // namespace voidhaul::misntext
