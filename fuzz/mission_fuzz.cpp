// Mission reader: the whole input as a mission file, plus the program helpers over raw bytes.
#include "formats/missions/mission.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace mission = voidhaul::mission;
    const std::span<const std::uint8_t> bytes(data, size);
    if (const auto m = mission::read_mission(bytes)) {
        check(m->text.size() < size);
        check(m->type_bytes.size() < size && m->flags.size() < size && m->prog.size() < size);
        check(m->cast.size() * mission::kCastNameBytes < size);
        check(m->participants.size() * mission::kParticipantBytes < size);
        check(m->scenes.size() * mission::kSceneHeaderBytes < size);
        check(m->objectives.size() <= m->prog.size() / 2);
        for (const auto& c : m->cast) check(c.name.size() <= mission::kCastNameBytes);
        for (const auto& p : m->participants) {
            check(p.variant.size() <= 8 && p.ship_class.size() <= 8);
            check(p.position.x >= -0x800000 && p.position.x < 0x800000);
        }
        const auto starts = mission::prog_section_starts(m->prog);
        for (std::size_t s : starts) check(s < m->prog.size());
        check(mission::flag_words(m->flags).size() == m->flags.size() / 2);
    }
    const auto starts = mission::prog_section_starts(bytes);
    check(starts.size() <= size / 2);
    for (std::size_t i = 1; i < starts.size(); ++i) check(starts[i] > starts[i - 1]);
    if (size > 0) check(mission::read_fixed_string(bytes, data[0]).size() <= 8);
    return 0;
}
