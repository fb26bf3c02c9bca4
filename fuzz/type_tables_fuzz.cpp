// The stock tables of the TYPES folder and MANEUVER.IFF: every reader over the same bytes.
#include "formats/tables/energy.h"
#include "formats/tables/maneuver.h"
#include "formats/saves/savegame_cargo.h"
#include "formats/tables/shields.h"
#include "formats/tables/shiptype.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voidhaul;
    const std::span<const std::uint8_t> bytes(data, size);

    if (const auto classes = savegame::parse_cargo_canister_classes(bytes)) {
        for (std::int8_t c : *classes) check(c >= -1 && c <= 10);
    }
    const auto tiers = shields::parse_shield_tiers(bytes);
    check(tiers.size() <= size / 8);
    (void)shields::tier_for_byte(tiers, 90);
    const auto components = energy::parse_generator_components(bytes);
    (void)energy::component_for_id(components, 1);
    const auto tables = maneuver::parse_maneuver_iff(bytes);
    check(tables.loaded || (tables.by_morale[0].empty() && tables.by_morale[1].empty() && tables.by_morale[2].empty()));
    (void)maneuver::parse_mnvr_chunk(bytes, 0, size);

    (void)shiptype::parse_shield_stats(bytes);
    (void)shiptype::parse_improvers(bytes);
    check(shiptype::parse_gun_mounts(bytes).size() <= size / 4);
    (void)shiptype::parse_launcher_mounts(bytes);
    (void)shiptype::parse_missile_ammo(bytes);
    for (std::uint8_t kind : shiptype::parse_turret_kinds(bytes)) check(kind >= 1 && kind <= 3);
    (void)shiptype::parse_energy_components(bytes);
    if (const auto manifest = shiptype::parse_cargo_manifest(bytes)) check(!manifest->rows.empty());
    return 0;
}
