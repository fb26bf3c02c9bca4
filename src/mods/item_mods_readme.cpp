#include "mods/item_mods_readme.h"

namespace voidhaul::shipstuff_mods {

std::string item_mods_readme_text() {
    return R"(EXPERIMENTAL: dealer-items mods change the Ship Dealer (Enhanced and
Modern only; Classic ignores them): the items on sale, their prices and
stats, refuelling and commodities.

A mod is a folder of its own here (content/mods/items/<mod>/) or a layer of
a pack (content/mods/packs/<mod>/items/). A file that has a mistake is not
used, and the log says why. Changes apply at the next start.
)";
}

}  // namespace voidhaul::shipstuff_mods
