#pragma once

#include <cstdint>
#include <optional>

#include "formats/assets/shp.h"
#include "formats/saves/savegame_ship.h"
#include "screens/flight/state.h"
#include "screens/mfd/page_draw.h"
#include "screens/mfd/page_draw_art.h"

// The weapons MFD page: the flown ship's silhouette with an icon on every gun and launcher
// hardpoint of the seat flown, the pilot's decoys, the charge, lock or heat bar of the seat's
// guns and the two readout lines. Main thread.
namespace voidhaul::screens {

// The seat the page shows: the manned turret seat of a turret view whose seat is present,
// else -1 (the pilot).
std::int32_t weapons_page_seat(const FlightState& state);

// The flown hull's own silhouette, else the stock one of its hull class; null when none.
const shp::Image* weapons_page_silhouette(const FlightState& state, const FlightPlayerRefs& player,
                                          const FlightRenderRefs& render);

// The palette colour of a gun mount's icon for the seat.
std::uint8_t weapons_gun_icon_colour(const FlightState& state, const savegame::GunMount& mount, std::int32_t seat,
                                     const WeaponsPageArt& art);

// How full the bar is (0-1) and in which colour; none when no gun of the seat charges,
// is locked or holds heat.
struct WeaponsChargeBar {
    float fraction = 0.0f;
    std::uint8_t colour = 0;

    bool operator==(const WeaponsChargeBar&) const = default;
};
std::optional<WeaponsChargeBar> weapons_charge_bar(const FlightState& state, const FlightPlayerRefs& player,
                                                   const FlightRenderRefs& render, std::int32_t seat,
                                                   const WeaponsPageArt& art);

// Page 8 of the MFD slot rebuild.
void draw_weapons_page(const MfdPageContext& page);

}  // namespace voidhaul::screens
