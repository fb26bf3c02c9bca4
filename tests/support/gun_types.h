#pragma once

#include "formats/tables/guns.h"

namespace voidhaul::test {

// A bolt gun: its reach is speed times life.
inline guns::GunType bolt_gun(float speed, float life) {
    guns::GunType g;
    g.velocity = speed;
    g.lifetime_s = life;
    return g;
}

}  // namespace voidhaul::test
