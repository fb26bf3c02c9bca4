#include "formats/assets/cu.h"

#include "formats/archive/iff.h"
#include "formats/archive/chunk_reader.h"
#include "formats/saves/savegame_bases.h"
#include "util/byte_cursor.h"

#include <algorithm>

namespace voidhaul::cu {

namespace {

constexpr std::size_t kShapBytes = 10;
constexpr std::size_t kNameBytes = 8;
// Each picture is a one-image SHP blob: size word, one table entry, then the image.
constexpr std::uint64_t kImageOffset = 8;

}  // namespace

// CU.IFF: FORM FILE holding one FORM CUBG per background:
//   SHAP: name[8] (NUL-padded), u16 picture index
//   NEWC: present when the picture is in CU2.PAK
//   PALT: palette patch over the base palette
// Within a CUBG a repeated chunk replaces the earlier one. A SHAP shorter than 10 bytes is
// ignored.
CuCatalogue parse_cu_iff(std::span<const std::uint8_t> bytes, const pal::Palette& base_palette) {
    CuCatalogue out;
    const auto top = iff::iter_chunks(bytes, 0, bytes.size());
    if (top.empty() || !top.front().is_form || top.front().form_type != "FILE") return out;
    const auto forms = iff::children_of(bytes, top.front());
    for (const iff::Chunk& cubg : forms) {
        if (!cubg.is_form || cubg.form_type != "CUBG") continue;
        const auto parts = iff::children_of(bytes, cubg);
        std::string name;
        CuBackground bg;
        std::span<const std::uint8_t> palt;
        for (const iff::Chunk& c : parts) {
            if (c.is_form) continue;
            ByteCursor p(iff::payload_of(bytes, c));
            if (c.tag == "SHAP" && p.size() >= kShapBytes) {
                name = p.fixed_text(kNameBytes).value_or(std::string());
                bg.picture_index = p.u16_le().value_or(0);
            } else if (c.tag == "NEWC") {
                bg.from_second = true;
            } else if (c.tag == "PALT") {
                palt = p.bytes();
            }
        }
        if (parts.empty() || name.empty() || palt.empty()) continue;
        bg.palette = base_palette;
        const pal::PalettePatch patch = pal::load_palette_patch(palt);
        if (patch.first_index <= 255) {
            const std::size_t n = std::min<std::size_t>(patch.colours.size(), 256 - patch.first_index);
            std::copy_n(patch.colours.begin(), n, bg.palette.begin() + patch.first_index);
        }
        out.insert_or_assign(std::move(name), bg);
    }
    return out;
}

CuImageSource make_cu_image_source(std::vector<std::uint8_t> cu_pak, std::vector<std::uint8_t> cu2_pak) {
    CuImageSource source;
    source.first_pak = std::move(cu_pak);
    source.second_pak = std::move(cu2_pak);
    if (!source.first_pak.empty()) source.first_entries = pak::parse(source.first_pak);
    if (!source.second_pak.empty()) source.second_entries = pak::parse(source.second_pak);
    return source;
}

std::optional<shp::Image> decode_cu_background(const CuBackground& background, const CuImageSource& source) {
    const auto& entries = background.from_second ? source.second_entries : source.first_entries;
    const auto& container = background.from_second ? source.second_pak : source.first_pak;
    if (background.picture_index < 0 || static_cast<std::size_t>(background.picture_index) >= entries.size()) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t> blob =
        pak::extract(container, entries[static_cast<std::size_t>(background.picture_index)]);
    if (blob.size() <= kImageOffset) return std::nullopt;
    return shp::decode_image(blob, kImageOffset);
}

std::optional<std::string> resolve_bar_background_prefix(std::uint8_t base_code, bool expansion) {
    switch (base_code) {
        case 31: return "dmbarcu";
        case 32: return "drbarcu";
        case 39: return "kbarcu";
        case 41: return "dbbarcu";
        default: break;
    }
    switch (savegame::base_type(base_code, expansion)) {
        case 1: return "pbarcu";
        case 2:
        case 4: return "dbbarcu";
        case 3:
        case 5: return "dzbarcu";
        default: return std::nullopt;
    }
}

}  // namespace voidhaul::cu
