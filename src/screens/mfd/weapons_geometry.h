#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "formats/assets/shp.h"
#include "formats/assets/skeleton.h"
#include "sim/ship/player_hardpoint_layout.h"

namespace voidhaul::game {
struct HullProfile;
}

// Where the weapons page puts an icon on each gun and launcher hardpoint of the flown hull's
// silhouette, and where the decoy icon and its count go.
namespace voidhaul::screens {

// Relative to the silhouette's hot spot.
struct WeaponsMfdPoint {
    std::uint8_t hardpoint = 0;
    int x = 0;
    int y = 0;

    bool operator==(const WeaponsMfdPoint&) const = default;
};

struct WeaponsMfdPoints {
    std::vector<WeaponsMfdPoint> guns;
    std::vector<WeaponsMfdPoint> launchers;

    bool operator==(const WeaponsMfdPoints&) const = default;
};

struct WeaponsMfdLaunch {
    std::shared_ptr<const shp::Image> picture;  // empty for a stock hull
    WeaponsMfdPoints points;
};

struct MfdRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct DecoyIconPlacement {
    int icon_x = 0;  // the icon's centre
    int icon_y = 0;
    int text_x = 0;
    int text_y = 0;
    bool at_default = true;  // stayed right-aligned
};

using MfdOffset = std::pair<float, float>;

WeaponsMfdPoints weapons_mfd_points(const skeleton::Entry* entry);
// The entry's points with the override hardpoints moved or added.
WeaponsMfdPoints weapons_mfd_points(const skeleton::Entry* entry, const std::vector<skeleton::Hardpoint>& gun_points,
                                    const std::vector<skeleton::Hardpoint>& launcher_points);
WeaponsMfdPoints weapons_mfd_scaled_points(const WeaponsMfdPoints& points, const shp::Image& stock_picture, int width,
                                           int height);
WeaponsMfdLaunch weapons_mfd_for_launch(std::shared_ptr<const shp::Image> picture, const skeleton::Entry* mod_entry,
                                        const skeleton::Entry* stock_entry,
                                        const std::vector<skeleton::Hardpoint>& gun_points,
                                        const std::vector<skeleton::Hardpoint>& launcher_points,
                                        bool scale_stock_points, const shp::Image* stock_picture);
WeaponsMfdLaunch weapons_mfd_for_flown_hull(const game::HullProfile& hull, const skeleton::Entry* stock_entry,
                                            const shp::Image* stock_picture);
std::pair<int, int> weapons_mfd_tail(const skeleton::Hardpoint& hardpoint);

// Fallback offsets of hardpoints without a point; x in proportion to the silhouette's e0.
MfdOffset weapons_mfd_hardpoint_offset(int hardpoint, float w);
MfdOffset weapons_mfd_launcher_offset(int hardpoint, float w);
MfdOffset weapons_mfd_turret_offset(int hardpoint, float w);
MfdOffset weapons_mfd_turret_bay_offset(int position, float w);
MfdOffset weapons_mfd_icon_offset(const WeaponsMfdPoints& points, bool launcher, bool turret, int hardpoint, float w,
                                  bool estimated_points, const sim::PlayerHardpointLayout& layout);

DecoyIconPlacement decoy_icon_placement(const MfdRect& box, const std::optional<MfdRect>& avoid, int icon_width,
                                        int icon_height, int text_width, int text_height, int margin);

}  // namespace voidhaul::screens
