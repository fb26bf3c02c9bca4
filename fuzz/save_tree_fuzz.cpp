// Save records and container: whatever parses as a record tree serializes to bytes that parse to
// the same tree; whatever splits joins and splits again to the same chunks; a ship record that
// reads writes back to one that reads to the same state (launchers in the writer's order).
#include "formats/saves/savegame_damage.h"
#include "formats/saves/savegame_layout.h"
#include "formats/saves/savegame_ship_state.h"
#include "formats/saves/savegame_tree.h"
#include "formats/saves/savegame_write.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace {

using namespace voidhaul::savegame;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void check_tree(std::span<const std::uint8_t> blob) {
    const auto tree = parse_iff_blob(blob);
    if (!tree) return;
    const std::vector<std::uint8_t> bytes = serialize_iff_blob(*tree);
    check(bytes.size() <= blob.size());
    const auto again = parse_iff_blob(bytes);
    check(again.has_value() && *again == *tree);
    check(serialize_iff_blob(*again) == bytes);
}

int launcher_rank(const LauncherMount& l) { return l.type >= 50 && l.type <= 52 ? l.type - 50 : 3; }

void check_ship(std::span<const std::uint8_t> record) {
    const auto state = read_ship_state(record);
    if (!state) return;
    const std::vector<std::uint8_t> previous(record.begin(), record.end());
    const auto back = read_ship_state(write_ship_state(*state, &previous));
    check(back.has_value());
    ShipState expected = *state;
    std::stable_sort(expected.launchers.begin(), expected.launchers.end(),
                     [](const LauncherMount& a, const LauncherMount& b) { return launcher_rank(a) < launcher_rank(b); });
    check(*back == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    check_tree(bytes);
    check_ship(bytes);
    (void)save_damage(bytes);

    const auto chunks = split_save_chunks(bytes);
    if (!chunks) return 0;
    for (const auto& chunk : *chunks) check_tree(chunk);
    const auto joined = join_save_chunks(*chunks);
    check(joined.has_value());  // split chunks start where the table said, below 65,536
    if (joined) {
        check(split_save_chunks(*joined) == chunks);
        check(build_save_from_template(bytes, {}) == (save_chunk_layout(*chunks) ? joined : std::nullopt));
    }
    return 0;
}
