#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/assets/cockpit.h"
#include "formats/assets/cockpit_views.h"
#include "formats/assets/pal.h"
#include "formats/assets/shp.h"
#include "render/cpu_draw_item.h"
#include "render/rgba_image.h"
#include "screens/cockpit/gauge_covers.h"
#include "screens/mfd/page_lists.h"

// The CPU-side art and geometry of one hull's cockpit, built from the stock cockpit files at
// start-up. Canvas pixels of 320 x 200; nothing here draws.
namespace voidhaul::screens {

struct GenericHudLayout;

struct CockpitViewAssets {
    render::CpuDrawItem picture;
    std::optional<render::CpuDrawItem> hd_picture;  // mod art only
    std::int32_t width = 320;
};

struct ShieldGaugeSegment {
    GaugeRectF rect;
    std::int32_t direction = 0;  // drains 0 right, 1 left, 2 down, 3 up
    bool present = false;
};

// One transparent-cockpit picture: the copy with holes where covers can reach, and the
// rectangles of those holes where the picture had visible pixels.
struct CockpitLitPicture {
    CoveredPicture kind = CoveredPicture::kView;
    std::size_t index = 0;  // view slot, frame, decal or turret seat
    std::vector<GaugeRectF> parts;
    render::CpuDrawItem picture;
};

struct CanvasPoint16 {
    std::int16_t x = 0;
    std::int16_t y = 0;

    bool operator==(const CanvasPoint16&) const = default;
};

struct CockpitHullAssets {
    // Slots 0 front, 1 right, 2 back, 3 left (the stock view forms' order), 4-11 turret seats.
    std::array<std::optional<CockpitViewAssets>, 12> views;
    std::vector<cockpit::TurretMount> turret_mounts;
    std::vector<cockpit::HudRegion> hud_regions;
    std::optional<render::CpuDrawItem> shield_background;
    std::vector<render::CpuDrawItem> shield_frames;
    std::array<ShieldGaugeSegment, 4> shield_bars{};
    std::array<ShieldGaugeSegment, 4> armour_blocks{};
    std::uint8_t shield_mode = 0;
    // Energy record boxes, fill boxes, baselines and pictures, moved with their pictures.
    std::array<cockpit::GaugeBox, 3> energy_boxes{};
    std::array<cockpit::GaugeBox, 3> energy_fill_boxes{};
    std::array<std::vector<std::int16_t>, 3> energy_baselines;
    std::array<std::optional<render::CpuDrawItem>, 3> energy_pictures;
    cockpit::GaugeBox fuel_box;
    cockpit::GaugeBox fuel_fill_box;
    std::optional<render::CpuDrawItem> fuel_picture;
    // Mod only: the pictures drawn into the spent part of the shield, energy 0-2 and fuel
    // gauges.
    std::optional<render::CpuDrawItem> shield_spent_picture;
    std::array<std::optional<render::CpuDrawItem>, 3> energy_spent_pictures;
    std::optional<render::CpuDrawItem> fuel_spent_picture;
    std::optional<render::CpuDrawItem> lock_light;  // mod only: replaces the scope's LOCK warning
    bool lock_blink_af1 = false;                    // mod only: blinks "af1", else "af2"
    std::optional<render::CpuDrawItem> crosshair;
    std::optional<render::CpuDrawItem> nav_marker;
    std::optional<CanvasPoint16> set_speed_label;
    std::optional<CanvasPoint16> actual_speed_label;
    std::vector<std::int16_t> projection_offsets;
    bool has_projection_offsets = false;
    bool show_words = true;
    // Mod only: speed numbers at the label point, and the shield numbers of facings front,
    // rear, left and right: where, in which palette colour, raw charge or percent.
    bool number_at_point = false;
    std::array<std::optional<CanvasPoint16>, 4> shield_number_points;
    std::optional<std::uint8_t> shield_number_colour;
    bool shield_number_unit_raw = false;
    std::optional<cockpit::TargetBoxGauge> target_box;
    std::vector<cockpit::MfdSlot> mfd_slots;
    MfdPageLists mfd_page_lists;  // mod only: the forward MFDs' page lists
    std::optional<cockpit::GaugeBox> radar_box;
    std::array<std::optional<cockpit::GaugeBox>, 8> turret_seat_radar_boxes;  // mod only
    // Mod only: turret-view MFD slots set aside by a layout that turns turret MFDs off.
    std::vector<cockpit::MfdSlot> parked_mfd_slots;
    std::array<std::optional<cockpit::GaugeBox>, 3> energy_record_boxes;  // as decoded
    std::optional<cockpit::GaugeBox> shield_box;
    std::optional<cockpit::GaugeBox> autopilot_box;
    std::optional<cockpit::GaugeBox> set_speed_dial_box;
    std::optional<cockpit::GaugeBox> actual_speed_dial_box;
    std::array<std::optional<render::CpuDrawItem>, 2> autopilot_frames;  // off, on
    std::vector<render::CpuDrawItem> damage_decals;
    std::vector<std::uint16_t> decal_pak_indices;
    std::vector<std::uint64_t> decal_records;
    std::vector<CanvasPoint16> decal_points;
    std::int32_t energy_bars = 0;
    std::array<std::optional<std::int32_t>, 2> own_energy_bars;  // records 1 and 2, mod only
    std::array<bool, 3> energy_stock_sizes{true, true, true};
    // Mod only: drain directions (as a segment's) and explicit bar boxes of energy records
    // 0-2 and the fuel gauge.
    std::array<std::optional<std::int32_t>, 3> energy_drains;
    std::optional<std::int32_t> fuel_drain;
    std::array<std::vector<cockpit::GaugeBox>, 3> energy_bar_boxes;
    std::vector<cockpit::GaugeBox> fuel_bar_boxes;
    bool transparent = false;
    std::vector<CockpitLitPicture> lit_pictures;
    // Generic HUD twins only: the layout the twins share (none for an own cockpit), the slot
    // twinned, the hull type key of a styled twin (empty for the plain twins), the chase flag,
    // and the twin's own pictures.
    std::shared_ptr<const GenericHudLayout> twin_layout;
    std::uint64_t twin_source_slot = 0;
    std::string twin_style_key;
    bool twin_chase = false;
    std::array<std::optional<render::CpuDrawItem>, 2> twin_lock_lights;  // unlit, lit
    std::array<std::optional<render::CpuDrawItem>, 9> twin_radar_scopes;  // by radar type
    std::optional<render::CpuDrawItem> twin_palette_atlas;
    // The crosshair in the target box's hostile colour, shown in the front view with ITTS on.
    std::optional<render::CpuDrawItem> itts_crosshair;
};

using CockpitFiles = std::array<std::vector<std::uint8_t>, 4>;

// One record per stock slot (CLUNKCK, FIGHTCK, MERCHCK, TUGCK); an empty file leaves its
// slot empty. A slot whose cockpit or decal PAK cannot be read is left empty with a
// WARNING; the other slots still build.
std::vector<std::optional<CockpitHullAssets>> build_cockpit_assets(const CockpitFiles& cockpit_files,
                                                                   const pal::Palette& palette,
                                                                   const CockpitFiles& pak_files);
// One slot; the readers' exceptions leave it.
CockpitHullAssets build_cockpit_slot(std::size_t slot, std::span<const std::uint8_t> file,
                                     const pal::Palette& palette, std::span<const std::uint8_t> pak);

render::PlacedImage place_image_centered_in_box(const shp::Image& image, const pal::Palette& palette,
                                                const cockpit::GaugeBox& box);
std::optional<cockpit::GaugeBox> radar_box_for_view(const CockpitHullAssets& assets, int view);
std::int32_t energy_record_bars(const CockpitHullAssets& assets, std::size_t record);
// The cockpit of a slot; null without the list, past its end or for an empty slot.
const CockpitHullAssets* cockpit_in_slot(const std::vector<std::optional<CockpitHullAssets>>* cockpits,
                                         std::uint64_t slot);
// The shield gauge's segments about the background's pixel centre (sx, sy): shield bars drain
// 2, 2, 1, 1 in mode 0 and 0, 1, 2, 3 otherwise, armour blocks always 0, 1, 2, 3. A reversed
// rectangle leaves its segment absent.
std::array<ShieldGaugeSegment, 4> resolve_shield_segments(const std::array<cockpit::GaugeRelRect, 4>& rects,
                                                          std::uint8_t mode, bool armour, float sx, float sy);
// One canvas row a bar: the top of the blue bar art in its columns, else the box's bottom.
std::vector<std::int16_t> measure_energy_baselines(const render::CpuDrawItem& picture, const cockpit::GaugeBox& info,
                                                   const cockpit::GaugeBox& fill, int bars);

}  // namespace voidhaul::screens
