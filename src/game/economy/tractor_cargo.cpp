#include "game/economy/tractor_cargo.h"

#include <algorithm>

#include "game/economy/hold_cargo.h"

namespace voidhaul::game {

namespace {

constexpr std::uint32_t kMaxStack = 65535;

std::uint32_t marked_units(const std::vector<savegame::CargoEntry>& cargo) {
    std::uint32_t n = 0;
    for (const savegame::CargoEntry& e : cargo) n += e.hidden ? e.quantity : 0;
    return n;
}

void add_mark(PiracyLedger& ledger, std::uint8_t commodity, bool hidden, std::uint32_t units) {
    if (units == 0) return;
    for (StolenMark& m : ledger.stolen) {
        if (m.commodity == commodity && m.hidden == hidden) {
            m.units = static_cast<std::uint16_t>(std::min<std::uint32_t>(m.units + units, kMaxStack));
            return;
        }
    }
    ledger.stolen.push_back({commodity, hidden, static_cast<std::uint16_t>(std::min(units, kMaxStack))});
}

}  // namespace

TractorPlacement add_tractored_cargo(std::vector<savegame::CargoEntry>& cargo, const TractoredCargo& record,
                                     bool hidden_hold) {
    TractorPlacement placed;
    std::uint32_t left = record.quantity;
    if (record.contraband && hidden_hold) {
        const std::uint32_t aboard = cargo.empty() ? 0 : marked_units(cargo);
        if (aboard < kSecretCompartmentRoom) {
            placed.marked = std::min<std::uint32_t>(left, static_cast<std::uint32_t>(kSecretCompartmentRoom - aboard));
            insert_cargo(cargo, record.type, true, placed.marked);
            left -= placed.marked;
        }
    }
    placed.unmarked = left;
    insert_cargo(cargo, record.type, false, left);
    return placed;
}

void tractor_capture_with_marks(std::vector<savegame::CargoEntry>& cargo, PiracyLedger& ledger,
                                const std::vector<TractoredCargo>& records, bool hidden_hold) {
    for (const TractoredCargo& record : records) {
        const TractorPlacement placed = add_tractored_cargo(cargo, record, hidden_hold);
        const std::uint32_t stolen = std::min<std::uint32_t>(record.stolen, record.quantity);
        const std::uint32_t hidden_marks = std::min(stolen, placed.marked);
        add_mark(ledger, record.type, true, hidden_marks);
        add_mark(ledger, record.type, false, stolen - hidden_marks);
    }
}

}  // namespace voidhaul::game
