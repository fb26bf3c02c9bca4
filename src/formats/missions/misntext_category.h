#pragma once

#include <cstdint>

namespace voidhaul::misntext {

// The random mission kinds; the catalogue and the generator index by this value.
enum class Category : std::uint32_t {
    patrol = 0,
    scout = 1,
    defend = 2,
    cargo = 3,
    attack = 4,
    bounty = 5,
    smuggle = 6,
    spy = 7,
    sabotage = 8,
};
inline constexpr std::uint32_t kCategoryCount = 9;

// 0 a bar fixer, 1 the merchants' guild board, 2 the mercenaries' guild board, 3 the mission terminal.
enum class BoardKind : std::int32_t { bar = 0, merchants = 1, mercenaries = 2, terminal = 3 };

// The stock mission type numbers: 1 patrol, 2 scout, 3 defend, 4 attack, 5 bounty, 6 cargo,
// 7 sabotage, 8 spy, 9 smuggle. Other numbers read as cargo.
Category category_for_type_id(std::int32_t type_id);
// Values above 8 give 6 (cargo).
std::int32_t type_id_for_category(Category category);

}  // namespace voidhaul::misntext
