#pragma once

#include "formats/assets/cockpit.h"
#include "formats/assets/shp.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The views, HUD regions, projection offsets and MFD slots of a cockpit file, and the MFD
// pages of SOFTWARE.IFF. Inside the cockpit file's top form:
//   FORM FRNT, RITE, BACK, LEFT, TUR1, TUR2: a view each (SHAP picture, TPLT spans)
//   FORM CHUD: HINF chunks of HUD regions
//   OFFS: i16 projection offsets, one a view group
//   FORM CMFD: FORM AMFD children, one INFO a slot
namespace voidhaul::cockpit {

// Other values find no view.
enum class View : std::uint8_t { front = 0, right = 1, back = 2, left = 3, turret1 = 4, turret2 = 5 };

struct TpltSpan {
    std::uint16_t word0 = 0;
    std::uint16_t word1 = 0;
    std::uint16_t word2 = 0;
    friend bool operator==(const TpltSpan&, const TpltSpan&) = default;
};

struct ViewData {
    shp::Image picture;  // the first picture of the view's SHAP
    std::vector<TpltSpan> spans;
};

// A windshield rectangle on the 320 x 200 canvas: left, top, right, bottom.
struct HudRegion {
    std::uint16_t x1 = 0;
    std::uint16_t y1 = 0;
    std::uint16_t x2 = 0;
    std::uint16_t y2 = 0;
    friend bool operator==(const HudRegion&, const HudRegion&) = default;
};

struct MfdSlot {
    GaugeBox box;
    std::uint8_t view_group = 0;
    std::uint8_t cycle_scancode = 0;  // XT keyboard scancode
    char side = 'l';
    friend bool operator==(const MfdSlot&, const MfdSlot&) = default;
};

struct SoftwarePage {
    std::string tag;        // the page form's type, e.g. "WEAP", "CAMS"
    bool optional = false;  // from FORM OPTN rather than FORM STND
    char side = 0;
    std::vector<std::uint8_t> keys;  // XT scancodes that call the page up
    bool first_flag = false;
    bool second_flag = false;
    bool third_flag = false;
    std::vector<std::uint8_t> tail;  // the page's own layout numbers
    friend bool operator==(const SoftwarePage&, const SoftwarePage&) = default;
};

std::optional<ViewData> decode_view(std::span<const std::uint8_t> file, View view);
std::vector<HudRegion> decode_hud_regions(std::span<const std::uint8_t> file);
std::vector<std::int16_t> decode_view_projection_offsets(std::span<const std::uint8_t> file);
std::vector<MfdSlot> decode_mfd_slots(std::span<const std::uint8_t> file);
std::vector<GaugeBox> decode_mfd_boxes(std::span<const std::uint8_t> file);
std::vector<SoftwarePage> decode_software_pages(std::span<const std::uint8_t> software);

}  // namespace voidhaul::cockpit
