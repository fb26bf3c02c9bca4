// New-game seed: a PAK container checked as the stock new-game file; a seed's ship record fits
// a new character. Nothing may be thrown or logged.
#include "game/new_game/seed.h"
#include "game/session/player_session.h"
#include "platform/logging/log_output.h"
#include "sim/log.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void no_sim_log(int, const char*, const char*) { __builtin_trap(); }
void no_log_line(void*, const char*) { __builtin_trap(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voidhaul;
    sim::log_sink_slot() = &no_sim_log;
    platform::set_log_output({&no_log_line, nullptr});
    const std::vector<std::uint8_t> bytes(data, data + size);
    const auto seed = game::parse_new_game_seed(bytes);
    if (seed) {
        check(!seed->ship_record.empty() && !seed->save_template.empty());
        game::PlayerSession session;
        game::reset_to_new_character(session, seed->ship_record, seed->starting_base, "Pilot", "Call");
        check(session.flown_ship.id == 1 && session.next_ship_id == 2);
        check(session.flown_ship.hull == savegame::HullClass::dozeva);
        check(session.base == seed->starting_base);
    }
    return 0;
}
