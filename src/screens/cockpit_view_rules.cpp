#include "screens/cockpit_view_rules.h"

#include "formats/texts/i18n.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {
namespace {

constexpr int kFirstTurretView = 4;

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

}  // namespace voidhaul::screens
