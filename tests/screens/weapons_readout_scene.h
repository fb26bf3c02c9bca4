#pragma once

#include <string>
#include <utility>
#include <vector>

#include "fixtures/font_writer.h"
#include "screens/flight/state.h"
#include "screens/mfd/text_lines.h"

// A flight with the refs the weapons readout reads: three guns (Laser, Mass Driver, Neutron),
// three ordnance types (torpedo 1, heat seeker 2, dumbfire 4) and an MFD font.
namespace voidhaul::screens::test {

// Every glyph 33-126 three pixels wide (right extent 2), space as the hyphen; 'A' with top
// extent 6, so lines are 7 pixels apart.
inline Font wide_font() {
    std::vector<fixtures::FontGlyph> glyphs(128);
    for (std::size_t c = 33; c < 127; ++c) glyphs[c] = fixtures::font_glyph(2, 3, 5);
    glyphs['A'].top = 6;
    return shp::parse_shp(fixtures::write_font_shp(glyphs));
}

inline guns::GunType gun(const char* name) {
    guns::GunType g;
    g.short_name = name;
    return g;
}

inline guns::MissileType missile(std::uint8_t id, const char* name, const char* type_name = "MISSTYPE") {
    guns::MissileType m;
    m.id = id;
    m.short_name = name;
    m.type_name = type_name;
    return m;
}

struct Readout {
    FlightState state;
    std::vector<savegame::GunMount> guns;
    std::vector<savegame::LauncherMount> launchers;
    guns::OrdnanceHold hold;
    std::vector<sim::GunRounds> rounds;
    std::vector<guns::GunType> gun_types{gun("Laser"), gun("Mass Driver"), gun("Neutron")};
    std::vector<guns::MissileType> missile_types{missile(1, "Torpedo", "TORPTYPE"), missile(2, "Heat Seeker"),
                                                 missile(4, "Dumbfire")};
    std::vector<guns::LauncherType> launcher_types;
    Font font = wide_font();

    FlightPlayerRefs player() const {
        FlightPlayerRefs p;
        p.guns = &guns;
        p.launchers = &launchers;
        p.ordnance_hold = &hold;
        p.gun_rounds = &rounds;
        return p;
    }
    FlightRenderRefs render() const {
        FlightRenderRefs r;
        r.gun_types = &gun_types;
        r.missile_types = &missile_types;
        r.launcher_types = &launcher_types;
        r.mfd_font = &font;
        return r;
    }
    std::pair<std::string, std::string> lines(std::int32_t seat, std::int32_t width = 1000) const {
        return weapons_readout_lines(state, player(), render(), seat, width);
    }
};

}  // namespace voidhaul::screens::test
