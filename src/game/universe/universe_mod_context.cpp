#include "game/universe/universe_mod_context.h"

namespace voidhaul::universe {

KnownHostShip known_host_ship(const ship_mods::ShipVariant& variant) {
    KnownHostShip host;
    host.key = variant.key;
    return host;
}

}  // namespace voidhaul::universe
