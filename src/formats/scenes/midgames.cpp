#include "formats/scenes/midgames.h"

#include "formats/archive/chunk_reader.h"
#include "formats/archive/pak.h"
#include "util/byte_cursor.h"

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
    ByteCursor table(*tabl);
    std::uint64_t name_bytes = 0;
    while (const std::optional<std::uint32_t> o = table.u32_le()) {
        bool found = false;
        for (std::uint64_t at = *o; at < *o + kFnamSearchBytes; ++at) {
            ByteCursor chunk = ByteCursor(bytes).from(at);
            if (!chunk.can_hold(1, 8)) break;
            if (!chunk.starts_with("FNAM")) continue;
            chunk.skip(4);
            const std::optional<std::uint32_t> declared = chunk.u32_be();
            std::optional<std::string> name = chunk.fixed_text(declared.value_or(0));
            if (!name) return {};
            names.push_back(std::move(*name));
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
        names.push_back(ByteCursor(entry).fixed_text(entry.size()).value_or(std::string()));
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
        ByteCursor p(iff::payload_of(bytes, c));
        // A part record at the end is dropped.
        for (;;) {
            std::optional<std::string> name = p.fixed_text(8);
            const std::optional<std::uint16_t> number = p.u16_le();
            if (!number) break;
            entries.push_back({std::move(*name), *number});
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
