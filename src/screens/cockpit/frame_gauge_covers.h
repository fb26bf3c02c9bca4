#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "screens/cockpit/hull_assets.h"
#include "screens/cockpit/gauge_covers.h"

// The gauge covers of one frame of a cockpit from the current levels, and the boxes filled
// behind its energy and fuel gauges.
namespace voidhaul::screens {

struct ArmourLevel {
    float level = 0.0f;
    bool present = false;
};

struct CockpitGaugeLevels {
    bool front_view = false;  // shield, armour and front energy covers only then
    std::array<float, 4> shield_levels{};
    std::array<ArmourLevel, 4> armour_levels{};
    float energy = 0.0f;  // percent
    std::int32_t turret_seat = -1;
    float turret_energy = 0.0f;  // percent
    bool fuel_shown = false;
    std::int32_t fuel = 0;
    std::int32_t fuel_capacity = 0;
};

// Energy record 0 is the front gauge; 1 and 2 belong to turret seats 0 and 1. Empty when the
// record has no picture.
std::optional<GaugeRecord> energy_gauge_record(const CockpitHullAssets& cockpit, std::size_t record);
std::optional<GaugeRecord> fuel_gauge_record(const CockpitHullAssets& cockpit);

CockpitGaugeCovers cockpit_gauge_covers(const CockpitHullAssets& cockpit, const CockpitGaugeLevels& levels);

std::vector<cockpit::GaugeBox> energy_backing_boxes(const CockpitHullAssets& cockpit, std::size_t record);
std::vector<cockpit::GaugeBox> fuel_backing_boxes(const CockpitHullAssets& cockpit);

}  // namespace voidhaul::screens
