#include "game/session/tessarine_import.h"

#include "formats/saves/savegame_layout.h"
#include "formats/saves/savegame_ship_state.h"
#include "game/fitting/hull_profile.h"
#include "util/byte_cursor.h"

#include <algorithm>

namespace voidhaul::game {

namespace {

using Chunks = std::vector<std::vector<std::uint8_t>>;

constexpr std::size_t kStatusBytes = 9;
constexpr std::size_t kPlotNameBytes = 9;

struct SplitSave {
    Chunks chunks;
    std::size_t missions = 0;
};

std::optional<SplitSave> split_stock_save(std::span<const std::uint8_t> bytes) {
    auto chunks = savegame::split_save_chunks(bytes);
    if (!chunks) return std::nullopt;
    const auto missions = savegame::save_chunk_layout(*chunks);
    if (!missions || chunks->front().size() != kStatusBytes) return std::nullopt;
    return SplitSave{std::move(*chunks), *missions};
}

bool is_quennari_gun(const savegame::GunMount& m) { return m.type == 8 || m.type == 9; }

savegame::HullClass hull_of_word(std::uint16_t word) {
    for (const savegame::HullClass c : {savegame::HullClass::dozeva, savegame::HullClass::zaziz,
                                        savegame::HullClass::dazivazaz, savegame::HullClass::zadave}) {
        const HullProfile* p = hull_profile(c);
        if (p && p->save_code == word) return c;
    }
    return savegame::HullClass::none;
}

// The first Quennari gun on the hull's gun slots in their order; without a slot list, the
// first of the mounts.
std::optional<std::size_t> quennari_gun(const std::vector<savegame::GunMount>& guns, const std::vector<std::uint8_t>* slots) {
    if (!slots) {
        const auto it = std::find_if(guns.begin(), guns.end(), is_quennari_gun);
        if (it == guns.end()) return std::nullopt;
        return static_cast<std::size_t>(it - guns.begin());
    }
    for (const std::uint8_t slot : *slots) {
        const auto it = std::find_if(guns.begin(), guns.end(), [&](const auto& m) { return m.hardpoint == slot; });
        if (it != guns.end() && is_quennari_gun(*it)) return static_cast<std::size_t>(it - guns.begin());
    }
    return std::nullopt;
}

std::optional<ImportedSave> fail(std::string* error, const char* message) {
    if (error) *error = message;
    return std::nullopt;
}

}  // namespace

std::optional<ImportedSave> import_tessarine_save(std::span<const std::uint8_t> template_bytes,
                                                  std::span<const std::uint8_t> tessarine_bytes,
                                                  const GunSlotSource& gun_slots, std::string* error) {
    auto vowfire = split_stock_save(template_bytes);
    if (!vowfire) return fail(error, "the Vowfire new-game template is not a valid save");
    const auto tessarine = split_stock_save(tessarine_bytes);
    if (!tessarine) return fail(error, "not a valid Tessarine save");
    Chunks& out = vowfire->chunks;
    const Chunks& in = tessarine->chunks;
    const std::size_t nt = vowfire->missions;
    const std::size_t nb = tessarine->missions;

    ImportedSave result;
    std::vector<std::uint8_t> status = in[0];
    status[2] = out[0][2];
    status[7] = 0;
    result.base_code = out[0][2];
    const auto hull = hull_of_word(ByteCursor(status).u16_le().value_or(0));

    auto ship = savegame::read_ship_state(in[2 * nb + 6]);
    if (!ship) return fail(error, "the Tessarine save's ship could not be read");

    std::vector<std::uint8_t> slots;
    if (gun_slots) slots = gun_slots(hull);
    if (const auto gun = quennari_gun(ship->guns, slots.empty() ? nullptr : &slots)) {
        result.dropped_gun = ship->guns[*gun];
        result.gun_dropped = true;
        ship->guns.erase(ship->guns.begin() + static_cast<std::ptrdiff_t>(*gun));
    }
    result.cargo_dropped = ship->cargo.size();
    ship->cargo.clear();

    out[0] = std::move(status);
    out[2 * nt + 3] = in[2 * nb + 3];
    out[2 * nt + 6] = savegame::write_ship_state(*ship, &in[2 * nb + 6]);
    out[2 * nt + 7] = in[2 * nb + 7];
    out[2 * nt + 8] = in[2 * nb + 8];

    const std::vector<std::uint8_t>& plot = in[1];
    result.plot_mission_dropped =
        std::any_of(plot.begin(), plot.begin() + static_cast<std::ptrdiff_t>(std::min(plot.size(), kPlotNameBytes)),
                    [](std::uint8_t b) { return b != 0; });
    result.missions_dropped = nb;

    auto joined = savegame::join_save_chunks(out);
    if (!joined) return fail(error, "the imported save is too large for the save file's chunk table");
    result.save = std::move(*joined);
    return result;
}

}  // namespace voidhaul::game
