#pragma once

// Small in-memory SECTORS.IFF records for the universe tests.
#include <cstdint>
#include <string>

#include "formats/tables/sectors.h"

namespace voidhaul::test {

inline sectors::SphrRecord sphere(std::uint8_t number, std::int32_t x, std::int32_t y, std::int32_t z,
                                  std::uint16_t radius = 0, std::uint8_t nav = 255, std::uint8_t kind = 0,
                                  std::uint8_t object = 0) {
    sectors::SphrRecord s;
    s.number = number;
    s.x = x;
    s.y = y;
    s.z = z;
    s.radius = radius;
    s.nav_number = nav;
    s.nav_kind = kind;
    s.nav_object = object;
    return s;
}

inline sectors::JumpRecord jump(std::uint8_t sphere_number, std::uint8_t destination) {
    sectors::JumpRecord j;
    j.sphere = sphere_number;
    j.destination = destination;
    return j;
}

inline sectors::System stock_system(std::int32_t index, std::string label) {
    sectors::System s;
    s.index = index;
    s.label = std::move(label);
    return s;
}

inline sectors::WandRecord wand(std::uint16_t id, std::uint8_t sphere_tag, std::uint8_t threshold,
                                std::uint16_t group = 0) {
    sectors::WandRecord w;
    w.id = id;
    w.sphere = sphere_tag;
    w.threshold = threshold;
    w.group = group;
    w.prog_sections = {-1, -1, -1, -1};
    return w;
}

}  // namespace voidhaul::test
