#include "game/saves/mod_cargo_fold.h"

#include <algorithm>

namespace voidhaul::game {

FoldedCargo fold_mod_cargo_for_save(const std::vector<savegame::CargoEntry>& hold, bool fold) {
    FoldedCargo out;
    for (const savegame::CargoEntry& e : hold) {
        if (e.type < savegame::kFirstModCargoId) out.stock.push_back(e);
    }
    for (std::size_t row = 0; row < hold.size(); ++row) {
        const savegame::CargoEntry& e = hold[row];
        if (e.type < savegame::kFirstModCargoId || e.quantity == 0) continue;
        const savegame::ModCargoType* type = savegame::mod_cargo_type(e.type);
        if (!type) continue;
        SavedModCargo saved{type->key, e.quantity, e.hidden, type->like, 0, row};
        if (fold) {
            auto stack = std::find_if(out.stock.begin(), out.stock.end(), [&](const savegame::CargoEntry& s) {
                return s.type == type->like && s.hidden == e.hidden;
            });
            if (stack == out.stock.end()) {
                savegame::CargoEntry fresh;
                fresh.name = savegame::cargo_display_name(type->like);
                fresh.type = type->like;
                fresh.hidden = e.hidden;
                fresh.category = savegame::cargo_category_digit_for_type(type->like);
                out.stock.push_back(std::move(fresh));
                stack = out.stock.end() - 1;
            }
            saved.folded = static_cast<std::uint16_t>(std::min<int>(e.quantity, 65535 - stack->quantity));
            stack->quantity = static_cast<std::uint16_t>(stack->quantity + saved.folded);
        }
        out.mod.push_back(std::move(saved));
    }
    std::erase_if(out.stock, [](const savegame::CargoEntry& e) { return e.quantity == 0; });
    return out;
}

}  // namespace voidhaul::game
