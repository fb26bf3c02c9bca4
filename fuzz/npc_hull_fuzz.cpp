// An NPC hull built from a fuzzed ship type file and a fuzzed appearance file, held in a
// small archive, then a ship built from it with its weapon fit. The input's first two bytes
// give the length of the type file; the rest after it is the appearance.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "formats/archive/tre.h"
#include "fuzz_archive.h"
#include "game/npc/hull_data.h"
#include "game/npc/ship_building.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voidhaul;
    if (size < 2) return 0;
    const std::size_t type_size = std::min<std::size_t>(size - 2, data[0] | (data[1] << 8));
    const std::vector<unsigned char> type(data + 2, data + 2 + type_size);
    const std::vector<unsigned char> look(data + 2 + type_size, data + size);
    const std::vector<unsigned char> image =
        fuzzing::archive_of({{"DATA\\TYPES\\FUZZ.IFF", type}, {"DATA\\APPEARNC\\TALPIR.IFF", look}});
    std::vector<tre::Entry> entries;
    try {
        entries = tre::read_entries(image);
    } catch (const std::exception&) {
        check(false);
    }

    std::vector<shields::ShieldTier> tiers(3);
    tiers[1].ramp_steps = 3;
    tiers[1].capacity = {10, 20, 30, 40};
    std::vector<energy::GeneratorComponent> components{{1, 4000, 200, 5, {1, 2}}, {7, 0, 0, 0, {}}};
    std::vector<skeleton::Entry> skeletons(4);
    skeletons[2].present = true;
    skeletons[2].volumes = {{'B', 7, -1, -2, -3, 1, 2, 3, 0}};
    skeletons[2].gun_hardpoints = {{1, 0, 0, 0, 2, 0, false, 0, 0}};
    const game::NpcArchive archive{&entries, &image};
    const game::NpcStockTables tables{&tiers, &skeletons, &components};
    sim::Rng rng(static_cast<std::uint32_t>(size));

    game::NpcHullSet set;
    const int index = game::ensure_npc_hull(set, archive, "TALPIR", "FUZZ", tables, rng, false);
    check(index == -1 || (index == 0 && set.hulls.size() == 1));
    // The appearance as read, whatever its view count.
    const appearance::ShipAppearance parsed = appearance::parse_ship_appearance({look.data(), look.size()});
    set.hulls.push_back(game::build_npc_hull_stats(archive, "TALPIR", "FUZZ", parsed, tables, rng));
    const int last = static_cast<int>(set.hulls.size() - 1);
    const game::NpcHullStats& hull = set.hulls.back();
    check(hull.cargo.rows.size() <= 255);
    check(hull.generators.size() <= 255u * 255u);
    std::unique_ptr<sim::NpcShip> ship =
        game::build_npc_ship(set, last, 0, sim::kFactionPirate, 1, 1, {}, nullptr, "PIR_FZZ", nullptr, rng);
    check(ship->cargo.size() == hull.cargo.rows.size());
    check(ship->equipment.gun_wear.size() == hull.gun_mounts.size());
    const game::NpcWeaponFit fit = game::npc_weapon_fit(*ship, hull);
    check(fit.guns == &hull.gun_mounts && fit.gun_wear == &ship->equipment.gun_wear);
    for (std::size_t i = 0; i < sim::kMaxLauncherMounts; ++i) check(ship->ai.mount_rounds[i] >= 0);
    return 0;
}
