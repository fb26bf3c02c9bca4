// Base-game save import over two inputs cut from the fuzz bytes (the first two bytes say
// where): both stay unchanged, a failure gives one of the import's errors, and a result is a
// save with the stock chunk layout that reads as a save entry.
#include "formats/saves/savegame_entry.h"
#include "formats/saves/savegame_layout.h"
#include "game/session/tessarine_import.h"
#include "platform/logging/log_output.h"
#include "sim/log.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void quiet_sim_log(int, const char*, const char*) {}
void quiet_log_line(void*, const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voidhaul;
    sim::log_sink_slot() = &quiet_sim_log;
    platform::set_log_output({&quiet_log_line, nullptr});
    if (size < 3) return 0;
    const std::size_t wanted = data[0] | (data[1] << 8) | ((data[2] & 0x3) << 16);
    const std::size_t cut = std::min(size - 3, wanted);
    const std::vector<std::uint8_t> tmpl(data + 3, data + 3 + cut);
    const std::vector<std::uint8_t> old(data + 3 + tmpl.size(), data + size);
    const std::vector<std::uint8_t> tmpl_copy = tmpl;
    const std::vector<std::uint8_t> old_copy = old;

    const bool with_slots = (data[2] & 0x4) != 0;
    const game::GunSlotSource slots = [](savegame::HullClass hull) {
        return std::vector<std::uint8_t>{1, 3, static_cast<std::uint8_t>(hull)};
    };
    std::string error;
    const auto imported = game::import_tessarine_save(tmpl, old, with_slots ? slots : game::GunSlotSource{}, &error);
    check(tmpl == tmpl_copy && old == old_copy);
    if (!imported) {
        check(error == "the Vowfire new-game template is not a valid save" || error == "not a valid Tessarine save" ||
              error == "the Tessarine save's ship could not be read" ||
              error == "the imported save is too large for the save file's chunk table");
        return 0;
    }
    check(error.empty());
    if (imported->gun_dropped) check(imported->dropped_gun.type == 8 || imported->dropped_gun.type == 9);
    const auto chunks = savegame::split_save_chunks(imported->save);
    check(chunks.has_value() && savegame::save_chunk_layout(*chunks).has_value());
    check(savegame::read_save_entry(imported->save).has_value());
    return 0;
}
