// Palette patches and the haze readers over the same bytes, and the blend fit of what they find.
#include "formats/assets/haze.h"
#include "formats/assets/pal.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voidhaul;
    const std::span<const std::uint8_t> bytes(data, size);

    const pal::PalettePatch patch = pal::load_palette_patch(bytes);
    check(size < 4 || patch.colours.size() <= (size - 4) / 3);
    const pal::Palette palette = pal::load_palette_bytes(bytes);

    // The FORM type to look for is the first FORM's own type, so the searches find something.
    const char* kTypes[] = {"HAZE", "SPHR", "BEAM", "LINR"};
    std::string_view type = kTypes[size % 4];
    if (size >= 12) type = std::string_view(reinterpret_cast<const char*>(data + 8), 4);

    const haze::HazeTable table = haze::parse_haze(bytes, type);
    check(table.rows.size() == static_cast<std::size_t>(table.count) * 256);
    check(table.count == 0 || (table.first_index >= 0 && table.first_index + table.count <= 256));
    const auto blends = haze::solve_haze_blend(table, palette);
    check(blends.size() == static_cast<std::size_t>(table.count));

    haze::RemapRow row{};
    if (haze::parse_haze_row(bytes, type, row)) {
        haze::solve_haze_row_blend(row, palette);
        haze::compose_haze_row(row, size > 0 ? data[size - 1] : 0);
    }
    const haze::BeamLineInfo info = haze::parse_beam_line_info(bytes, type);
    check(info.present == (info.words[1] != 0));
    return 0;
}
