#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "formats/assets/cockpit.h"
#include "formats/assets/pal.h"
#include "formats/assets/shp.h"
#include "render/cpu_draw_item.h"
#include "render/cpu_screen.h"
#include "render/gpu_screen.h"
#include "render/rgba_image.h"
#include "render/text_layout.h"
#include "screens/cockpit/hull_assets.h"
#include "screens/flight/state.h"
#include "screens/mfd/page.h"

// The content of one MFD page in one gauge box, first as a list of text runs and placed
// pictures (built from the flight state, no device needed), then as GPU items: text through
// the shared glyph cache, pictures through the slot's lazy upload batch. A page keeps nothing
// between rebuilds. Main thread.
namespace voidhaul::screens {

// One run of MFD text at its pen position. The MFD font inks with palette index 105; the run
// shows game palette entry `colour` there, or, with `plain`, the ready-made plain text palette.
struct MfdPageText {
    std::string text;
    std::uint8_t colour = 0;
    bool plain = false;
    float x = 0;
    float y = 0;

    bool operator==(const MfdPageText&) const = default;
};

using MfdPageElement = std::variant<MfdPageText, render::PlacedImage>;

// A page's texts and pictures in drawing order.
struct MfdPageDrawing {
    std::vector<MfdPageElement> elements;
};

// What every page step reads: the box with its width and height (x2 - x1, y2 - y1), the line
// height and space advance of the MFD font, and where the elements go.
struct MfdPageContext {
    const FlightState& state;
    const FlightPlayerRefs& player;
    const FlightRenderRefs& render;
    std::uint64_t now_ns = 0;
    cockpit::GaugeBox box;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t line_height = 4;
    float space = 1;
    const Font& font;
    MfdPageDrawing& out;

    void text(std::string run, std::uint8_t colour, float x, float y) const;
    void plain_text(std::string run, float x, float y) const;
    // Pictures without a visible pixel are left out: they would only cost an upload.
    void picture(render::PlacedImage image) const;
    // Left edge that centres the text in the box by its MFD width (integer halves).
    float centred_left(const std::string& run) const;
    // Left edge that centres the text by its measured width, in floating point.
    float measured_centred_left(const std::string& run) const;
    // The game palette; null without one, when no picture can be coloured.
    const pal::Palette* palette() const { return render.palette; }
};

inline constexpr std::uint8_t kMfdFontInk = 105;
inline constexpr std::uint8_t kMfdStaticColour = 64;

// All black but entry 105, which holds game palette entry `colour`.
pal::Palette mfd_text_palette(const pal::Palette& game, std::uint8_t colour);

float mfd_text_row_y(const cockpit::GaugeBox& box, float a, float b);

// The flown cockpit's picture for the camera view; null without one.
const render::CpuDrawItem* mfd_cockpit_art(const std::vector<std::optional<CockpitHullAssets>>& cockpits,
                                           const FlightState& state);

// The picture's pixels that, with its hot spot on (x, y), land inside the box and, with a
// cockpit picture, not on one of its visible pixels (the MFD shows through the cut-out only).
shp::Image clip_image_to_mfd_cutout(const shp::Image& picture, std::int32_t x, std::int32_t y,
                                    const cockpit::GaugeBox& box, const render::CpuDrawItem* cockpit);

// The scanner static over the whole box: xorshift noise from the seed (1 for 0), lit pixels
// in game palette entry 64, the rest black, all opaque. Empty for a box without area.
render::PlacedImage mfd_static_picture(const cockpit::GaugeBox& box, std::uint32_t seed, const pal::Palette& palette);

// The page's content; nothing for page 0 or 10.
MfdPageDrawing draw_mfd_page(MfdPage page, const cockpit::GaugeBox& box, const FlightState& state,
                             const FlightPlayerRefs& player, const FlightRenderRefs& render, std::uint64_t now_ns);

// The page steps, each appending to the context's drawing.
void draw_damage_report_page(const MfdPageContext& page);
void draw_destination_page(const MfdPageContext& page);
void draw_comm_page(const MfdPageContext& page);
void draw_comm_video_page(const MfdPageContext& page);
void draw_cargo_page(const MfdPageContext& page);
void draw_target_page(const MfdPageContext& page);
void draw_plain_text_page(const MfdPageContext& page, MfdPage page_number);

// The drawing as GPU items: texts through the glyph cache, pictures into the batch with their
// textures appended to `textures`. A text needs the MFD font and its palette; a failed upload
// drops only its own element.
void upload_mfd_page(const MfdPageDrawing& drawing, const FlightRenderRefs& render, LazyGpuUploadBatch& batch,
                     std::vector<GpuDrawItem>& items, TextureOwnerList& textures);

// The drawing as CPU pictures, one per glyph and picture, as the upload would place them.
CpuScreen mfd_page_cpu_screen(const MfdPageDrawing& drawing, const FlightRenderRefs& render);

}  // namespace voidhaul::screens
