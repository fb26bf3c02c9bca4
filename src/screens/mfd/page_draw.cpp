#include "screens/mfd/page_draw.h"

#include <cmath>
#include <span>

#include "render/cpu_image.h"
#include "render/glyph_cache.h"
#include "screens/dialogue/comm_video.h"
#include "screens/combat/scanner_condition.h"
#include "screens/mfd/weapons_page_draw.h"

namespace voidhaul::screens {

namespace {

const Font& no_font() {
    static const Font kNone;
    return kNone;
}

float space_advance(const Font& font) { return static_cast<float>(mfd_char_width(font, ' ') + 1); }

// The view picture a camera view shows: front, left, right, back take slots 0, 3, 1, 2; a
// turret seat its own slot or the turret fallback 4.
std::size_t cockpit_picture_slot(const std::array<std::optional<CockpitViewAssets>, 12>& views, std::int32_t view) {
    if (view < 0) return 3;
    if (view <= 3) {
        static constexpr std::size_t kSlots[4] = {0, 3, 1, 2};
        return kSlots[view];
    }
    if (view <= 11 && views[static_cast<std::size_t>(view)]) return static_cast<std::size_t>(view);
    return 4;
}

// The text's palette, or null when the run cannot be coloured.
std::optional<pal::Palette> run_palette(const MfdPageText& run, const FlightRenderRefs& render) {
    if (run.plain) {
        if (!render.plain_text_palette) return std::nullopt;
        return *render.plain_text_palette;
    }
    if (!render.palette) return std::nullopt;
    return mfd_text_palette(*render.palette, run.colour);
}

}  // namespace

void MfdPageContext::text(std::string run, std::uint8_t colour, float x, float y) const {
    out.elements.emplace_back(MfdPageText{std::move(run), colour, false, x, y});
}

void MfdPageContext::plain_text(std::string run, float x, float y) const {
    out.elements.emplace_back(MfdPageText{std::move(run), 0, true, x, y});
}

void MfdPageContext::picture(render::PlacedImage image) const {
    if (!render::has_exact_pixels(image.image)) return;
    const std::vector<std::uint8_t>& px = image.image.pixels;
    bool visible = false;
    for (std::size_t i = 3; i < px.size() && !visible; i += 4) visible = px[i] != 0;
    if (!visible) return;
    out.elements.emplace_back(std::move(image));
}

float MfdPageContext::centred_left(const std::string& run) const {
    return static_cast<float>(box.x1 + width / 2 - mfd_text_width(run, font) / 2);
}

float MfdPageContext::measured_centred_left(const std::string& run) const {
    const float w = measure_text(run, font, 0.0f, 0, space);
    return (static_cast<float>(box.x1 + box.x2) - w) * 0.5f;
}

pal::Palette mfd_text_palette(const pal::Palette& game, std::uint8_t colour) {
    pal::Palette out{};
    out[kMfdFontInk] = game[colour];
    return out;
}

float mfd_text_row_y(const cockpit::GaugeBox& box, float a, float b) { return static_cast<float>(box.y1) + a + b; }

const render::CpuDrawItem* mfd_cockpit_art(const std::vector<std::optional<CockpitHullAssets>>& cockpits,
                                           const FlightState& state) {
    const CockpitHullAssets* cockpit = cockpit_in_slot(&cockpits, state.cockpit_index);
    if (!cockpit) return nullptr;
    const std::optional<CockpitViewAssets>& view = cockpit->views[cockpit_picture_slot(cockpit->views, state.camera_view)];
    return view ? &view->picture : nullptr;
}

shp::Image clip_image_to_mfd_cutout(const shp::Image& picture, std::int32_t x, std::int32_t y,
                                    const cockpit::GaugeBox& box, const render::CpuDrawItem* cockpit) {
    shp::Image clipped = clip_image_to_box(picture, x, y, box);
    if (!cockpit || !render::has_exact_pixels(cockpit->image)) return clipped;
    const render::RgbaImage& art = cockpit->image;
    const auto art_x = static_cast<std::int64_t>(cockpit->x);
    const auto art_y = static_cast<std::int64_t>(cockpit->y);
    std::erase_if(clipped.pixels, [&](const shp::Pixel& p) {
        const std::int64_t px = std::int64_t{x} + p.x - picture.left - art_x;
        const std::int64_t py = std::int64_t{y} + p.y - picture.top - art_y;
        if (px < 0 || py < 0 || px >= art.width || py >= art.height) return false;
        return art.pixels[static_cast<std::size_t>((py * art.width + px) * 4 + 3)] != 0;
    });
    return clipped;
}

render::PlacedImage mfd_static_picture(const cockpit::GaugeBox& box, std::uint32_t seed, const pal::Palette& palette) {
    render::PlacedImage out;
    const std::int32_t w = std::int32_t{box.x2} - box.x1;
    const std::int32_t h = std::int32_t{box.y2} - box.y1;
    if (w <= 0 || h <= 0) return out;
    out.image = render::blank_rgba(w + 1, h + 1);
    out.x = box.x1;
    out.y = box.y1;
    const pal::Color lit = palette[kMfdStaticColour];
    std::uint32_t s = seed == 0 ? 1u : seed;
    for (std::size_t i = 0; i < out.image.pixels.size(); i += 4) {
        s ^= s << 13;
        s ^= s >> 17;
        if (s & 1u) {
            out.image.pixels[i] = lit.r;
            out.image.pixels[i + 1] = lit.g;
            out.image.pixels[i + 2] = lit.b;
        }
        out.image.pixels[i + 3] = 255;
        s ^= s << 5;
    }
    return out;
}

MfdPageDrawing draw_mfd_page(MfdPage page, const cockpit::GaugeBox& box, const FlightState& state,
                             const FlightPlayerRefs& player, const FlightRenderRefs& render, std::uint64_t now_ns) {
    MfdPageDrawing drawing;
    if (page == MfdPage::kNone || page == MfdPage::kShields) return drawing;
    const Font& font = render.mfd_font ? *render.mfd_font : no_font();
    const MfdPageContext context{state,
                                 player,
                                 render,
                                 now_ns,
                                 box,
                                 std::int32_t{box.x2} - box.x1,
                                 std::int32_t{box.y2} - box.y1,
                                 mfd_font_line_height(font),
                                 space_advance(font),
                                 font,
                                 drawing};
    if (flight_mfd_scanner_static(page, state)) {
        if (render.palette) context.picture(mfd_static_picture(box, state.static_noise_seed, *render.palette));
        return drawing;
    }
    switch (page) {
        case MfdPage::kDamageReport: draw_damage_report_page(context); break;
        case MfdPage::kDestination: draw_destination_page(context); break;
        case MfdPage::kTarget: draw_target_page(context); break;
        case MfdPage::kCommMenu: draw_comm_page(context); break;
        case MfdPage::kIncomingComm: draw_comm_video_page(context); break;
        case MfdPage::kCargo: draw_cargo_page(context); break;
        case MfdPage::kViewObject: break;  // the flight screen draws the camera picture itself
        case MfdPage::kWeapons: draw_weapons_page(context); break;
        default: draw_plain_text_page(context, page); break;
    }
    return drawing;
}

void upload_mfd_page(const MfdPageDrawing& drawing, const FlightRenderRefs& render, LazyGpuUploadBatch& batch,
                     std::vector<GpuDrawItem>& items, TextureOwnerList& textures) {
    for (const MfdPageElement& element : drawing.elements) {
        if (const auto* image = std::get_if<render::PlacedImage>(&element)) {
            append_owned_image(items, textures, render.device, batch, *image);
            continue;
        }
        const auto& run = std::get<MfdPageText>(element);
        const std::optional<pal::Palette> palette = run_palette(run, render);
        if (!render.mfd_font || !palette) continue;
        append_text_cached(items, render.device, batch, run.text, *render.mfd_font, *palette, run.x, run.y, 0,
                           space_advance(*render.mfd_font));
    }
}

CpuScreen mfd_page_cpu_screen(const MfdPageDrawing& drawing, const FlightRenderRefs& render) {
    CpuScreen screen;
    for (const MfdPageElement& element : drawing.elements) {
        if (const auto* image = std::get_if<render::PlacedImage>(&element)) {
            render::CpuDrawItem item;
            item.image = image->image;
            item.x = image->x;
            item.y = image->y;
            screen.items.push_back(std::move(item));
            continue;
        }
        const auto& run = std::get<MfdPageText>(element);
        const std::optional<pal::Palette> palette = run_palette(run, render);
        if (!render.mfd_font || !palette) continue;
        append_text(screen, run.text, *render.mfd_font, *palette, run.x, run.y, 0, space_advance(*render.mfd_font));
    }
    return screen;
}

}  // namespace voidhaul::screens
