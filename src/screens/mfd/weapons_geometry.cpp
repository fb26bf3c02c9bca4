#include "screens/mfd/weapons_geometry.h"

#include <algorithm>

#include "game/fitting/hull_profile.h"
#include "game/mod_records/mod_hull.h"
#include "mods/mfd_target_silhouette.h"

namespace voidhaul::screens {
namespace {

constexpr float kOuterGun = 25.0f / 34.0f;
constexpr float kInnerGun = 14.5f / 34.0f;
constexpr float kLauncher = 8.0f / 34.0f;
constexpr float kTurretStep = 5.0f / 34.0f;

void collect(const std::vector<skeleton::Hardpoint>& hardpoints, std::vector<WeaponsMfdPoint>& points) {
    for (const auto& h : hardpoints) {
        if (h.has_mfd_point) points.push_back({h.id, h.mfd_x, h.mfd_y});
    }
}

void apply_overrides(const std::vector<skeleton::Hardpoint>& overrides, std::vector<WeaponsMfdPoint>& points) {
    for (const auto& o : overrides) {
        if (!o.has_mfd_point) continue;
        bool moved = false;
        for (auto& p : points) {
            if (p.hardpoint != o.id) continue;
            p.x = o.mfd_x;
            p.y = o.mfd_y;
            moved = true;
        }
        if (!moved) points.push_back({o.id, o.mfd_x, o.mfd_y});
    }
}

// Each further group of four hardpoints from 5 on sits 6 lower.
float group_drop(int hardpoint) { return hardpoint >= 5 ? static_cast<float>((hardpoint - 1) / 4 * 6) : 0.0f; }
int slot_of(int hardpoint) { return hardpoint <= 4 ? hardpoint : (hardpoint - 1) % 4 + 1; }

const std::vector<skeleton::Hardpoint>& no_overrides() {
    static const std::vector<skeleton::Hardpoint> none;
    return none;
}

}  // namespace

WeaponsMfdPoints weapons_mfd_points(const skeleton::Entry* entry) {
    WeaponsMfdPoints points;
    if (!entry) return points;
    collect(entry->gun_hardpoints, points.guns);
    collect(entry->launcher_hardpoints, points.launchers);
    return points;
}

WeaponsMfdPoints weapons_mfd_points(const skeleton::Entry* entry, const std::vector<skeleton::Hardpoint>& gun_points,
                                    const std::vector<skeleton::Hardpoint>& launcher_points) {
    WeaponsMfdPoints points = weapons_mfd_points(entry);
    apply_overrides(gun_points, points.guns);
    apply_overrides(launcher_points, points.launchers);
    return points;
}

WeaponsMfdPoints weapons_mfd_scaled_points(const WeaponsMfdPoints& points, const shp::Image& stock_picture, int width,
                                           int height) {
    WeaponsMfdPoints scaled = points;
    for (auto* list : {&scaled.guns, &scaled.launchers}) {
        for (auto& p : *list) {
            const auto [x, y] = mfd_target_silhouette::scaled_stock_point(p.x, p.y, stock_picture.left,
                                                                          stock_picture.top, width, height);
            p.x = x;
            p.y = y;
        }
    }
    return scaled;
}

WeaponsMfdLaunch weapons_mfd_for_launch(std::shared_ptr<const shp::Image> picture, const skeleton::Entry* mod_entry,
                                        const skeleton::Entry* stock_entry,
                                        const std::vector<skeleton::Hardpoint>& gun_points,
                                        const std::vector<skeleton::Hardpoint>& launcher_points,
                                        bool scale_stock_points, const shp::Image* stock_picture) {
    WeaponsMfdLaunch launch;
    if (picture && scale_stock_points) {
        if (stock_picture) {
            const int width = picture->left + picture->right + 1;
            const int height = picture->top + picture->bottom + 1;
            launch.points = weapons_mfd_scaled_points(weapons_mfd_points(stock_entry), *stock_picture, width, height);
        }
    } else {
        launch.points = weapons_mfd_points(picture ? mod_entry : stock_entry);
    }
    apply_overrides(gun_points, launch.points.guns);
    apply_overrides(launcher_points, launch.points.launchers);
    launch.picture = std::move(picture);
    return launch;
}

WeaponsMfdLaunch weapons_mfd_for_flown_hull(const game::HullProfile& hull, const skeleton::Entry* stock_entry,
                                            const shp::Image* stock_picture) {
    if (const auto& mod = hull.mod_hull) {
        return weapons_mfd_for_launch(mod->weapons_mfd_picture, mod->skeleton_entry.get(), stock_entry,
                                      mod->weapons_mfd_gun_points, mod->weapons_mfd_launcher_points,
                                      mod->weapons_mfd_scale_stock_points, stock_picture);
    }
    return weapons_mfd_for_launch(nullptr, stock_entry, stock_entry, no_overrides(), no_overrides(), false,
                                  stock_picture);
}

std::pair<int, int> weapons_mfd_tail(const skeleton::Hardpoint& hardpoint) {
    if (!hardpoint.has_mfd_point) return {0, 0};
    return {hardpoint.mfd_x, hardpoint.mfd_y};
}

MfdOffset weapons_mfd_hardpoint_offset(int hardpoint, float w) {
    if (hardpoint <= 0) return {kInnerGun * w, -2.0f};
    const float e = group_drop(hardpoint);
    switch (slot_of(hardpoint)) {
        case 1: return {-kOuterGun * w, 3.0f + e};
        case 2: return {-kInnerGun * w, -2.0f + e};
        case 3: return {kInnerGun * w, -2.0f + e};
        default: return {kOuterGun * w, 3.0f + e};
    }
}

MfdOffset weapons_mfd_launcher_offset(int hardpoint, float w) {
    if (hardpoint == 0) return {0.0f, -2.0f};
    if (hardpoint < 0) return {kLauncher * w, -2.0f};
    const float e = group_drop(hardpoint);
    return {slot_of(hardpoint) <= 2 ? -kLauncher * w : kLauncher * w, -2.0f + e};
}

MfdOffset weapons_mfd_turret_offset(int hardpoint, float w) {
    if (hardpoint <= 4) return {0.0f, 0.0f};
    return {kTurretStep * w * static_cast<float>((hardpoint - 5) % 3 - 1), 22.0f};
}

MfdOffset weapons_mfd_turret_bay_offset(int position, float w) {
    if (position < 0) return {0.0f, 0.0f};
    return {kTurretStep * w * static_cast<float>(position - 1), 22.0f};
}

MfdOffset weapons_mfd_icon_offset(const WeaponsMfdPoints& points, bool launcher, bool turret, int hardpoint, float w,
                                  bool estimated_points, const sim::PlayerHardpointLayout& layout) {
    if (!estimated_points) {
        for (const auto& p : launcher ? points.launchers : points.guns) {
            if (p.hardpoint == hardpoint) return {static_cast<float>(p.x), static_cast<float>(p.y)};
        }
    }
    if (turret) {
        if (hardpoint >= 0 && hardpoint <= 31) {
            const auto h = static_cast<std::size_t>(hardpoint);
            const std::uint8_t owner = launcher ? layout.launcher_turret[h] : layout.gun_turret[h];
            const std::uint8_t bay = launcher ? layout.launcher_bay[h] : layout.gun_bay[h];
            if (owner != sim::PlayerHardpointLayout::kAbsent && bay != sim::PlayerHardpointLayout::kInvalidSeat) {
                return weapons_mfd_turret_bay_offset(static_cast<std::int8_t>(bay), w);
            }
        }
        return weapons_mfd_turret_offset(hardpoint, w);
    }
    return launcher ? weapons_mfd_launcher_offset(hardpoint, w) : weapons_mfd_hardpoint_offset(hardpoint, w);
}

DecoyIconPlacement decoy_icon_placement(const MfdRect& box, const std::optional<MfdRect>& avoid, int icon_width,
                                        int icon_height, int text_width, int text_height, int margin) {
    const int w = std::max(icon_width, 0) + std::max(text_width, 0) + 1;
    int h = std::max(icon_height, 0);
    if (text_height > 0) h = icon_height > 0 ? std::max(icon_height, text_height) : text_height;
    DecoyIconPlacement placement;
    int x = box.right - margin - w;
    const int y = box.top + margin;
    if (avoid && avoid->right > x && avoid->left < box.right - margin && y < avoid->bottom && avoid->top < y + h) {
        const int left = box.left + margin;
        if (!(avoid->left < left + w && avoid->right > left)) {
            x = left;
            placement.at_default = false;
        }
    }
    placement.icon_x = x + icon_width / 2;
    placement.icon_y = y + h / 2;
    placement.text_x = x + icon_width + 1;
    placement.text_y = y + (h - text_height) / 2;
    return placement;
}

}  // namespace voidhaul::screens
