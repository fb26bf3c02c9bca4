#include "screens/cameras/view_rules.h"

#include "formats/texts/i18n.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {
namespace {

constexpr int kFirstTurretView = 4;
constexpr float kForwardFocalLength = 194.0f;

const std::vector<std::int16_t>& slot_offsets(const std::vector<std::optional<CockpitHullAssets>>& cockpits,
                                              std::size_t slot) {
    static const std::vector<std::int16_t> none;
    return slot < cockpits.size() && cockpits[slot] ? cockpits[slot]->projection_offsets : none;
}

std::optional<std::int16_t> view_offset(const std::vector<std::int16_t>& offsets, FlightCameraView view) {
    if (offsets.empty()) return std::nullopt;
    const auto g = static_cast<std::size_t>(flight_view_group(view));
    return g < offsets.size() ? offsets[g] : offsets[0];
}

}  // namespace

std::optional<FlightCameraView> cockpit_view_for_fkey(int key, const std::array<bool, 2>& seats) {
    if (key >= 1 && key <= 4) return key - 1;
    if (key == 5 && seats[0]) return 4;
    if (key == 6 && seats[1]) return 5;
    return std::nullopt;
}

std::optional<FlightCameraView> flight_cycle_turret_seat(FlightCameraView current, const std::vector<bool>& seats,
                                                         bool forward) {
    const int count = static_cast<int>(seats.size());
    if (count < 1) return std::nullopt;
    const bool cockpit_view = current < kFirstTurretView;
    int c = cockpit_view ? (forward ? -1 : count) : current - kFirstTurretView;
    for (int tries = 0; tries < count; ++tries) {
        c = forward ? (c + 1) % count : (count + c - 1) % count;
        if (c >= 0 && seats[static_cast<std::size_t>(c)]) return c + kFirstTurretView;
    }
    return std::nullopt;
}

int flight_view_group(FlightCameraView view) {
    if (view == 5) return 2;
    return view >= kFirstTurretView ? 1 : 0;
}

std::string turret_seat_plaque(int seat) {
    static const std::string word = i18n::get("spaceflight_turretseat", "Turret");
    return word + " " + std::to_string(seat + 1);
}

float view_projection_offset_y(const std::vector<std::int16_t>& offsets, FlightCameraView view) {
    const auto offset = view_offset(offsets, view);
    return offset ? static_cast<float>(*offset) : 0.0f;
}

float crosshair_view_offset_y(const std::vector<std::int16_t>& offsets, FlightCameraView view) {
    const auto offset = view_offset(offsets, view);
    return offset ? static_cast<float>(*offset - offsets[0]) : 0.0f;
}

cockpit::HudRegion windshield_projection_origin(const std::vector<std::int16_t>& offsets, FlightCameraView view) {
    const auto offset = view_offset(offsets, view);
    const auto y = offset ? static_cast<std::uint16_t>(static_cast<int>(*offset + 100.0)) : std::uint16_t{100};
    return {160, y, 160, y};
}

cockpit::HudRegion flown_projection_origin(const std::vector<std::optional<CockpitHullAssets>>& cockpits,
                                           std::size_t slot, FlightCameraView view) {
    return windshield_projection_origin(slot_offsets(cockpits, slot), view);
}

ProjectedSprite project_world_sprite(const sim::GameObject& observer, const sim::Vector3& position, float size,
                                     float scale, const cockpit::HudRegion& region, float focal_length) {
    const sim::Vector3 d = position - observer.position;
    const float distance = sim::length(d);
    if (distance < 0.001f) return {};
    const sim::Vector3 n = d * (1.0f / distance);
    const float depth = sim::dot(n, observer.orientation.row(2));
    if (depth <= 0.001f) return {};
    ProjectedSprite sprite;
    sprite.x = sim::dot(n, observer.orientation.row(0)) / depth * focal_length + (region.x1 + region.x2) * 0.5f;
    sprite.y = (region.y1 + region.y2) * 0.5f - focal_length * sim::dot(n, observer.orientation.row(1)) / depth;
    sprite.size = size * scale / distance;
    sprite.visible = true;
    return sprite;
}

bool target_on_forward_cockpit_view(const std::vector<std::optional<CockpitHullAssets>>& cockpits, std::size_t slot,
                                    const sim::GameObject& observer, const sim::Vector3& target) {
    const std::vector<std::int16_t>& offsets = slot_offsets(cockpits, slot);
    const int y0 = offsets.empty() ? 100 : static_cast<int>(offsets[0] + 100.0);
    // Projected about a row-0 centre and moved down, so a centre above the canvas stays signed.
    const ProjectedSprite p = project_world_sprite(observer, target, 0.0f, 0.0f, {160, 0, 160, 0}, kForwardFocalLength);
    if (!p.visible) return false;
    const float y = p.y + static_cast<float>(y0);
    return p.x >= 0.0f && p.x <= 319.0f && y >= 0.0f && y <= 199.0f;
}

LockDraw lock_draw(const CockpitHullAssets* cockpit, bool suppressed, bool light_enabled, bool scope_warning,
                   bool light_lit) {
    if (suppressed) return {};
    if (cockpit == nullptr || !cockpit->lock_light) return {scope_warning, false};
    return {false, light_enabled && light_lit};
}

}  // namespace voidhaul::screens
