#include "formats/scenes/midgames.h"

#include "formats/archive/chunk_reader.h"
#include "formats/archive/le_read.h"
#include "formats/archive/pak.h"

#include <optional>

namespace voidhaul::midgames {

namespace {

using File = std::span<const std::uint8_t>;

// How far past a TABL offset the FNAM tag may begin.
constexpr std::uint64_t kFnamSearchBytes = 16;
// Many offsets may name one long FNAM; a manifest whose names together pass this is damaged.
constexpr std::uint64_t kMaxManifestNameBytes = 16 * 1024 * 1024;

}  // namespace

// FORM MIDG; its first TABL holds u32 file offsets, one a midgame. The midgame's name is in a
// chunk FNAM whose tag begins within 16 bytes of the offset: u32 big-endian size, then the
// name up to a NUL or the size.
std::vector<std::string> parse_manifest(File bytes) {
    std::vector<std::string> names;
    const iff::ChunkList top = iff::top_level(bytes);
    if (top.empty() || !iff::is_form_of(top.front(), "MIDG")) return names;
    std::optional<File> tabl;
    for (const iff::Chunk& c : iff::children_of(bytes, top.front())) {
        if (iff::is_data(c, "TABL")) {
            tabl = iff::payload_of(bytes, c);
            break;
        }
    }
    if (!tabl) return names;
    const std::uint64_t size = bytes.size();
    const std::size_t count = tabl->size() / 4;
    std::uint64_t name_bytes = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t o = le::u32(*tabl, 4 * i);
        bool found = false;
        for (std::uint64_t at = o; at < o + kFnamSearchBytes && at <= size && size - at >= 8; ++at) {
            if (bytes[at] != 'F' || bytes[at + 1] != 'N' || bytes[at + 2] != 'A' || bytes[at + 3] != 'M') continue;
            const std::uint64_t declared = (std::uint64_t{bytes[at + 4]} << 24) | (std::uint64_t{bytes[at + 5]} << 16) |
                                           (std::uint64_t{bytes[at + 6]} << 8) | bytes[at + 7];
            if (declared > size - at - 8) return {};
            names.push_back(iff::text_to_nul(bytes.subspan(at + 8, declared)));
            name_bytes += names.back().size();
            if (name_bytes > kMaxManifestNameBytes) return {};
            found = true;
            break;
        }
        if (!found) return {};
    }
    return names;
}

// A PAK whose every entry is a script name, up to the first NUL.
std::vector<std::string> parse_playlist(File bytes) {
    std::vector<std::string> names;
    pak::for_each_entry(bytes, [&](const std::vector<std::uint8_t>& entry) {
        names.push_back(iff::text_to_nul(entry));
        return sizeof(std::string) + names.back().capacity();
    });
    return names;
}

// FORM MIDG; its first INFO holds 10-byte records: char name[8] (to a NUL), u16 number.
std::vector<Ship2ChrEntry> parse_ship2chr(File bytes) {
    std::vector<Ship2ChrEntry> entries;
    const iff::ChunkList top = iff::top_level(bytes);
    if (top.empty() || !iff::is_form_of(top.front(), "MIDG")) return entries;
    for (const iff::Chunk& c : iff::children_of(bytes, top.front())) {
        if (!iff::is_data(c, "INFO")) continue;
        const File p = iff::payload_of(bytes, c);
        for (std::size_t at = 0; p.size() - at >= 10; at += 10) {
            entries.push_back({iff::text_to_nul(p.subspan(at, 8)), le::u16(p, at + 8)});
        }
        break;
    }
    return entries;
}

bool is_playlist_name(std::string_view name) {
    if (name.size() <= 2) return false;
    const std::string_view last = name.substr(name.size() - 3);
    return last == "PAK" || last == "pak";
}

std::string playlist_script_file(std::string_view script) { return std::string(script) + ".iff"; }

}  // namespace voidhaul::midgames
