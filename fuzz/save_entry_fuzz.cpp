// Save entry reader: the whole file, the same bytes as a bare ship record behind the scan
// padding, and the route and chunk-table readers on their own.
#include "formats/saves/savegame_entry.h"
#include "formats/saves/savegame_layout.h"
#include "formats/saves/savegame_ship.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voidhaul::savegame;
    const std::span<const std::uint8_t> bytes(data, size);

    const auto entry = read_save_entry(bytes);
    check(entry.has_value() == read_pilot_header(bytes).has_value());
    if (entry) {
        check(entry->bytes.size() == size);
        check(entry->missions.size() == entry->mission_blobs.size());
        check(entry->mission_flags.size() == kMissionFlagCount);
        check(entry->kill_breakdown.empty() || entry->kill_breakdown.size() == 7);
        check(entry->kills_to_date.has_value() == !entry->kill_breakdown.empty());
        check(entry->pilot_name.size() <= 18 && entry->callsign.size() <= 15);
        for (const auto& blob : entry->mission_blobs) check(blob.name.size() <= 8 && blob.blob.size() <= size);
        for (const auto& item : entry->cargo) check(item.type < kStockCargoCount);
        if (entry->route_waypoints_remaining) check(entry->route_legs.size() <= *entry->route_waypoints_remaining);
    }
    (void)read_vorrakin_route_original_legs(bytes);

    const auto padded = pad_for_ship_state_scan(bytes);
    SaveEntry ship;
    read_ship_record_fields(padded, ship);
    if (ship.scanner) check(ship.scanner->level >= 1 && ship.scanner->level <= 3);
    if (ship.engine_level) check(*ship.engine_level >= 1 && *ship.engine_level <= 7);
    return 0;
}
