#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/assets/pal.h"
#include "render/text_layout.h"
#include "screens/cockpit/hull_assets.h"
#include "screens/cockpit/flight_choice.h"
#include "screens/hud/layout.h"
#include "screens/hud/pictures.h"

// The generic HUD twins of the cockpit slots and what every slot gets beside them.
namespace voidhaul::screens {

using CockpitSlots = std::vector<std::optional<CockpitHullAssets>>;

// Palette colour of the ITTS crosshair when the cockpit has no target box gauge.
inline constexpr unsigned char kDefaultIttsColour = 41;
// Cycle keys of the twins' left and right MFDs.
inline constexpr std::uint8_t kTwinLeftMfdKey = 26;
inline constexpr std::uint8_t kTwinRightMfdKey = 27;
// How long the lead mark stays red after it last was, in seconds.
inline constexpr float kIttsRedHoldSeconds = 0.5f;

// Replaces the slot's ITTS crosshair: a copy of its crosshair at the same place in the target
// box's hostile-ship colour (alpha kept), none without a crosshair.
void add_itts_crosshair(CockpitHullAssets& assets, const pal::Palette& palette);

// One twin borrowing the own cockpit's geometry with the layout's art; empty without a layout.
CockpitHullAssets build_generic_hud_twin(std::shared_ptr<const GenericHudLayout> layout,
                                         const GenericHudPictures& pictures, const CockpitHullAssets& own,
                                         std::size_t source_slot);
// Drops the twins of an earlier call, appends a generic and a chase twin per present own slot
// (and per styled hull), then gives every slot its ITTS crosshair.
void add_generic_hud_twins(CockpitSlots& slots, const pal::Palette& palette, const Font& font,
                           const std::array<RadarScopeRadii, kRadarTypes>& radar_art,
                           const GenericHudStyles& styles);

// The twin of the source slot: the styled one of the key when there is one, else the plain one.
std::int64_t twin_slot(const CockpitSlots& slots, std::size_t source_slot, std::string_view key, bool chase);
std::int64_t generic_twin_slot(const CockpitSlots& slots, std::size_t source_slot, std::string_view key);
std::int64_t chase_twin_slot(const CockpitSlots& slots, std::size_t source_slot, std::string_view key);

FlightCockpitChoice cockpit_choice_at_launch(const CockpitSlots& slots, std::size_t own_slot, bool generic_wanted,
                                             bool own_forced, std::string_view key);
// Only the stock cockpits start in the generic HUD through the setting.
bool generic_hud_at_launch(bool setting, std::size_t own_slot);
std::uint64_t effective_cockpit_index(const FlightCockpitChoice& choice, bool own_forced, bool chase_view);
bool toggle_generic_hud(FlightCockpitChoice& choice, bool blocked);

bool chase_entry_started(const CockpitSlots& slots, std::int64_t old_slot, std::int64_t new_slot);
bool chase_entry_ended(const CockpitSlots& slots, std::int64_t old_slot, std::int64_t new_slot);
std::size_t cockpit_damage_slot_count(const CockpitSlots& slots, std::int64_t index);

// The plaque shown when the player toggles ITTS; none when suppressed.
std::optional<std::string> itts_toggle_plaque(bool engaged, bool suppressed);
// (time left, holding) of the lead mark's red hold.
std::pair<float, bool> itts_red_hold_update(float timer, bool red_now, float elapsed_seconds);

}  // namespace voidhaul::screens
