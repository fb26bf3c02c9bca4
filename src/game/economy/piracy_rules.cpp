#include "game/economy/piracy_rules.h"

#include <algorithm>

#include "util/word_hash.h"

namespace voidhaul::game {

std::uint32_t piracy_answer_hash(std::uint32_t a, std::uint32_t b, std::int32_t c) {
    return hash_words({a, b, static_cast<std::uint32_t>(c)});
}

std::int32_t piracy_dump_units(std::int32_t units, std::int32_t demand_permille) {
    if (units <= 0) return 0;
    const std::int64_t d = std::int64_t{units} * std::clamp(demand_permille, 0, 1000);
    if (d == 0) return 1;
    return static_cast<std::int32_t>(std::min<std::int64_t>(units, (d + 999) / 1000));
}

std::uint16_t take_stolen(PiracyLedger& ledger, std::uint8_t commodity, bool hidden, std::uint16_t units) {
    const auto row = std::find_if(ledger.stolen.begin(), ledger.stolen.end(), [&](const StolenMark& m) {
        return m.commodity == commodity && m.hidden == hidden;
    });
    if (row == ledger.stolen.end() || units == 0) return 0;
    const std::uint16_t taken = std::min(units, row->units);
    row->units = static_cast<std::uint16_t>(row->units - taken);
    if (row->units == 0) std::erase_if(ledger.stolen, [](const StolenMark& m) { return m.units == 0; });
    return taken;
}

std::vector<std::uint16_t> take_stolen_for_jettison(PiracyLedger& ledger,
                                                    const std::vector<sim::CanisterRecord>& records) {
    std::vector<std::uint16_t> taken;
    bool any = false;
    for (const sim::CanisterRecord& record : records) {
        taken.push_back(take_stolen(ledger, record.code, record.flags != 0, record.units));
        any = any || taken.back() > 0;
    }
    if (!any) taken.clear();
    return taken;
}

}  // namespace voidhaul::game
