#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The stock rounds and launchers, shared by the whole program. Families are plain strings,
// equal when their bytes are.
namespace voidhaul::guns {

inline constexpr std::string_view kMissileFamily = "missile";
inline constexpr std::string_view kTorpedoFamily = "torpedo";

struct StockOrdnance {
    std::uint8_t id;
    std::string_view key;
    std::string_view family;
};

// Row index = hold slot, the index of an ordnance hold's five stock counts.
inline constexpr std::array<StockOrdnance, 5> kStockOrdnance{{
    {1, "torpedo", kTorpedoFamily},
    {4, "dumbfire", kMissileFamily},
    {2, "heat_seeker", kMissileFamily},
    {5, "image_rec", kMissileFamily},
    {3, "friend_or_foe", kMissileFamily},
}};

struct StockLauncher {
    std::uint8_t id;
    std::string_view key;
    std::string_view family;  // empty: fires no ordnance
};

inline constexpr std::array<StockLauncher, 3> kStockLaunchers{{
    {50, "missile_launcher", kMissileFamily},
    {51, "torpedo_launcher", kTorpedoFamily},
    {52, "tractor_beam", {}},
}};

}  // namespace voidhaul::guns
