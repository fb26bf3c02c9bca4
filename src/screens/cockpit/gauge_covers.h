#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "formats/assets/cockpit.h"
#include "render/quad_renderer.h"
#include "screens/cockpit/cover_edge.h"

// The rectangles that hide the spent part of a cockpit gauge drawn whole: per shield and
// armour segment, per energy gauge and for the fuel gauge, split by gauge for drawing and
// clipped to a picture. Pure geometry in canvas pixels.
namespace voidhaul::screens {

struct GaugeRectF {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const GaugeRectF&) const = default;
};

// The pictures of a cockpit that covers can lie over.
enum class CoveredPicture : int {
    kView = 0,
    kShieldBackground = 1,
    kShieldFrame = 2,
    kDamageDecal = 3,
    kEnergy0 = 4,
    kFuel = 5,
    kTurretEnergy = 6,
};

struct CockpitGaugeCovers {
    std::vector<GaugeRectF> shield;
    std::vector<GaugeRectF> energy;  // the front gauge's first, then the turret seat's
    std::vector<GaugeRectF> fuel;
    std::size_t front_energy_count = 0;
};

// [0] shield, [1] front energy, [2] and [3] turret seats 0 and 1, [4] fuel.
using CockpitSpentCovers = std::array<std::vector<GaugeRectF>, 5>;

// What the cover rules read of one energy or fuel gauge.
struct GaugeRecord {
    float picture_x = 0.0f;
    float picture_y = 0.0f;
    int picture_width = 0;  // pixels
    int picture_height = 0;
    cockpit::GaugeBox box;       // INFO
    cockpit::GaugeBox fill_box;  // DATA
    std::vector<int> baselines;
    int bars = 0;
    bool stock_size = false;
    float offset = 0.0f;
    CoverEdge edge = CoverEdge::kRight;
    std::vector<cockpit::GaugeBox> fill_boxes;
};

// The default drain edge of a gauge picture: the top when it is narrower than high.
CoverEdge default_cover_edge(int picture_width, int picture_height);

// The cover of a shield or armour segment at a level 0 to 1; none when nothing is spent.
std::optional<GaugeRectF> segment_cover(const GaugeRectF& segment, CoverEdge edge, float level);
void append_energy_covers(const GaugeRecord& record, float percent, std::vector<GaugeRectF>& out);
void append_fuel_covers(const GaugeRecord& record, float spent, std::vector<GaugeRectF>& out);

CockpitSpentCovers spent_covers(const CockpitGaugeCovers& covers, int turret_seat);
std::vector<GaugeRectF> covers_over(const CockpitGaugeCovers& covers, CoveredPicture kind);
std::vector<GaugeRectF> spent_parts(const std::vector<GaugeRectF>& covers, float x, float y, float width, float height);
render::QuadTexRect lit_part_tex_rect(const GaugeRectF& part, float x, float y, float width, float height);

}  // namespace voidhaul::screens
