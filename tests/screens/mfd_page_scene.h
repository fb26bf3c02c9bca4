#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fixtures/font_writer.h"
#include "screens/mfd/page_draw.h"
#include "screens/mfd/page_draw_art.h"
#include "screens/weapons_readout_scene.h"
#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"
#include "sim/world/flight_world.h"

// An MFD box of 80 x 80 pixels at (100, 50)-(180, 130) with the player at the origin, a font
// whose glyphs ink with palette index 105 (each inked glyph 3 pixels apart, a blank 4 wide in
// text and 3 in MFD widths, lines 7 high) and a game palette whose entry i is (i, 255 - i, i / 2).
namespace voidhaul::screens::test {

inline Font ink_font() {
    std::vector<fixtures::FontGlyph> glyphs(128);
    for (std::size_t c = 33; c < 127; ++c) {
        glyphs[c] = fixtures::font_glyph(2, 3, 5);
        glyphs[c].colour = kMfdFontInk;
    }
    glyphs['A'].top = 6;
    return shp::parse_shp(fixtures::write_font_shp(glyphs));
}

inline pal::Palette ramp_palette() {
    pal::Palette p{};
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i / 2)};
    return p;
}

// A picture of `count` pixels in a row, from the hot spot to the right, all of one index.
inline shp::Image row_picture(std::int16_t count, std::uint8_t index) {
    shp::Image image;
    image.right = static_cast<std::int16_t>(count - 1);
    for (std::int16_t x = 0; x < count; ++x) image.pixels.push_back({x, 0, index});
    return image;
}

struct PageScene : Readout {
    sim::World world;
    pal::Palette palette = ramp_palette();
    pal::Palette plain = ramp_palette();
    std::vector<cockpit::SoftwarePage> pages;
    std::vector<savegame::CargoEntry> cargo;
    std::optional<savegame::Credits> credits;
    std::optional<std::string> system_name;
    std::optional<std::string> destination_name;
    float destination_range = 0.0f;
    WeaponsPageArt art;
    EncounterShipAssets ships;
    cockpit::GaugeBox box{100, 50, 180, 130};
    gpu::Device* device = nullptr;

    PageScene() {
        font = ink_font();
        world.player = &world.add(std::make_unique<sim::GameObject>());
        art.text_colour = 10;
        art.off_colour = 11;
        art.on_colour = 12;
        art.off_alternate_colour = 13;
        art.on_alternate_colour = 14;
    }
    FlightPlayerRefs player() const {
        FlightPlayerRefs p = Readout::player();
        p.cargo = &cargo;
        p.credits = credits;
        p.system_name = system_name;
        p.destination_name = destination_name;
        p.destination_range = destination_range;
        return p;
    }
    FlightRenderRefs render() const {
        FlightRenderRefs r = Readout::render();
        r.device = device;
        r.palette = &palette;
        r.plain_text_palette = &plain;
        r.software_pages = &pages;
        r.world = &world;
        r.weapons_page_art = &art;
        r.encounter_ships = &ships;
        return r;
    }
    MfdPageDrawing draw(MfdPage page, std::uint64_t now_ns = 0) const {
        return draw_mfd_page(page, box, state, player(), render(), now_ns);
    }
    std::int32_t add(std::unique_ptr<sim::GameObject> object) {
        return static_cast<std::int32_t>(world.add(std::move(object)).id);
    }
};

inline std::vector<MfdPageText> texts_of(const MfdPageDrawing& drawing) {
    std::vector<MfdPageText> out;
    for (const MfdPageElement& e : drawing.elements)
        if (const auto* t = std::get_if<MfdPageText>(&e)) out.push_back(*t);
    return out;
}

inline std::vector<render::PlacedImage> pictures_of(const MfdPageDrawing& drawing) {
    std::vector<render::PlacedImage> out;
    for (const MfdPageElement& e : drawing.elements)
        if (const auto* p = std::get_if<render::PlacedImage>(&e)) out.push_back(*p);
    return out;
}

inline pal::Color pixel_at(const render::RgbaImage& image, std::int32_t x, std::int32_t y, std::uint8_t* alpha = nullptr) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x) * 4;
    if (alpha) *alpha = image.pixels[i + 3];
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
}

}  // namespace voidhaul::screens::test
