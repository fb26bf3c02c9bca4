#pragma once

#include "formats/assets/shp.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// NAVMAP.IFF: the nav map screen's art, window rectangles, scale, layout numbers, colours and
// text templates.
namespace voidhaul::navmap {

struct Rect {
    std::uint16_t left = 0;
    std::uint16_t top = 0;
    std::uint16_t right = 0;
    std::uint16_t bottom = 0;
    bool operator==(const Rect&) const = default;
};

struct NavMap {
    std::vector<shp::Image> shapes;
    std::vector<shp::Image> grid;
    std::vector<shp::Image> mouse;
    std::vector<shp::Image> quad_button;
    std::vector<shp::Image> navi_button;
    std::vector<shp::Image> next_button;
    Rect main_window;
    Rect info_window;
    std::array<Rect, 3> button_rects{};
    std::int32_t scale = 70000;  // world distance from the map's centre to its edge
    std::array<std::int16_t, 6> layout{6, 3, 3, 1, 4, 4};
    std::array<std::uint8_t, 8> colours{107, 103, 34, 9, 6, 40, 43, 64};
    std::vector<std::string> obje_texts;
    std::vector<std::string> basn_texts;  // templates with one "%s"
    std::vector<std::string> bass_texts;
};

// Throws std::runtime_error("NAVMAP.IFF: no top-level FORM NMAP") when the file does not start
// with that form; everything else missing keeps its default.
NavMap parse_navmap(std::span<const std::uint8_t> data);

}  // namespace voidhaul::navmap
