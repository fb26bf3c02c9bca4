// The pilots' tables (\AIDS\ files, MFD face tables), the gun and weapon catalogues, the radar
// types and the ship art and equipment catalogues: every reader over the same bytes.
#include "formats/tables/aids.h"
#include "formats/tables/guns.h"
#include "formats/tables/shipart.h"
#include "formats/tables/targetng.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void check_block(const voidhaul::aids::LineBlock& lines, std::size_t size) {
    check(lines.size() <= size / 2);
    for (const auto& line : lines) check(line.text.size() <= size);
}

// The art readers throw std::runtime_error for a file without their forms; nothing else.
template <typename Read>
void art(Read read) {
    try {
        read();
    } catch (const std::runtime_error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voidhaul;
    const std::span<const std::uint8_t> bytes(data, size);

    (void)aids::parse_attitude_comm_tables(bytes);
    (void)aids::parse_attitude_skill_thresholds(bytes);
    const aids::Profile profile = aids::parse_aids_profile(bytes);
    check(profile.maneuvers.size() <= size);
    const aids::DialogueProfile dialogue = aids::parse_dialogue_profile(bytes);
    check(dialogue.name.size() <= size);
    for (const auto& block : dialogue.recv) check_block(block, size);
    for (const auto& block : dialogue.send) check_block(block, size);
    check_block(dialogue.combat, size);
    for (const auto& block : dialogue.plot_send) check_block(block, size);
    const auto faces = aids::parse_mfd_face_table(bytes);
    check(faces.size() <= size / 4);
    std::uint64_t shapes = 0;
    for (const auto& face : faces) shapes += face.shape.size();
    check(shapes <= aids::kMaxFaceTableBytes);

    check(guns::parse_guns_catalog(bytes).size() <= size / 4);
    const guns::WeaponsCatalog weapons = guns::parse_weapons_catalog(bytes);
    check(weapons.launchers.size() + weapons.missiles.size() <= size);
    for (const auto& l : weapons.launchers) check(l.short_name.size() <= 8 && l.name.size() <= 8);
    for (const auto& m : weapons.missiles) check(m.short_name.size() <= 8 && m.appearance_name.size() <= 8);
    check(guns::parse_itts_gun_colors(bytes).size() <= size);

    for (const auto& radar : targetng::decode_radar_types(bytes)) check(radar.id >= 1 && radar.id <= 9);

    for (std::uint8_t c = 0; c < 4; ++c) {
        const shipart::Category category{c};
        art([&] { (void)shipart::decode_appearance(bytes, category); });
        art([&] { (void)shipart::decode_guns(bytes, category); });
        art([&] { (void)shipart::decode_scanners(bytes, category); });
    }
    art([&] { (void)shipart::decode_equipment_catalog(bytes); });
    art([&] { (void)shipart::decode_software_catalog(bytes); });
    return 0;
}
