#include "formats/texts/archive_text.h"

#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

#include <map>

namespace voidhaul::archive_text {

namespace {

using Bytes = std::vector<unsigned char>;
using Names = std::optional<std::vector<std::string>>;

std::optional<iff::Chunk> first_form(const iff::ChunkList& chunks, const char* type) {
    for (const iff::Chunk& chunk : chunks)
        if (chunk.is_form && chunk.form_type == type) return chunk;
    return std::nullopt;
}

iff::ChunkList top_level(const Bytes& bytes) { return iff::iter_chunks(bytes, 0, bytes.size()); }

iff::ChunkList children(const Bytes& bytes, const iff::Chunk& form) {
    return iff::children_of(bytes, form);
}

bool is_plain(const iff::Chunk& chunk, const char* id) { return !chunk.is_form && chunk.tag == id; }

ByteCursor payload(const Bytes& bytes, const iff::Chunk& chunk) { return ByteCursor(iff::payload_of(bytes, chunk)); }

// The C string at `offset` within the chunk's data, ended by the chunk's end when no NUL is there.
std::string chunk_string(const Bytes& bytes, const iff::Chunk& chunk, std::size_t offset) {
    return iff::text_to_nul(payload(bytes, chunk).from(offset).rest());
}

// FORM BASE { INFO: u16 (not read here), name NUL ... } x 60, in base-code order.
Names parse_bases(const Bytes& bytes) {
    auto form = first_form(top_level(bytes), "BASE");
    if (!form) return std::nullopt;
    std::vector<std::string> names;
    for (const iff::Chunk& chunk : children(bytes, *form)) {
        if (!is_plain(chunk, "INFO") || chunk.data_size <= 2) continue;
        if (names.size() == kBaseCount) return std::nullopt;  // more than the stock count
        names.push_back(chunk_string(bytes, chunk, 2));
    }
    if (names.size() != kBaseCount) return std::nullopt;
    return names;
}

// FORM COMD { FORM COMM { INFO: u16 commodity id, ...; LABL: manifest name NUL } ... }.
// Ids 0-39 and 49 must be there; id 42 names the alien artifacts 40-48 when present.
Names parse_commodities(const Bytes& bytes) {
    auto form = first_form(top_level(bytes), "COMD");
    if (!form) return std::nullopt;
    std::map<std::uint16_t, std::string> by_id;
    for (const iff::Chunk& comm : children(bytes, *form)) {
        if (!comm.is_form || comm.form_type != "COMM") continue;
        std::optional<std::uint16_t> id;
        std::string label;
        for (const iff::Chunk& chunk : children(bytes, comm)) {
            if (chunk.tag.size() != 4) continue;
            if (chunk.tag == "INFO" && chunk.data_size >= 2) id = payload(bytes, chunk).u16_le();
            else if (chunk.tag == "LABL") label = chunk_string(bytes, chunk, 0);
        }
        if (id) by_id[*id] = std::move(label);
    }
    std::vector<std::string> names(kCommodityCount);
    for (std::uint16_t id = 0; id < 40; ++id) {
        auto it = by_id.find(id);
        if (it == by_id.end()) return std::nullopt;
        names[id] = it->second;
    }
    auto last = by_id.find(49);
    if (last == by_id.end()) return std::nullopt;
    if (auto artifact = by_id.find(42); artifact != by_id.end())
        for (std::size_t id = 40; id <= 48; ++id) names[id] = artifact->second;
    names[49] = last->second;
    return names;
}

// FORM SYST { TABL: 50 x u32 (position of entry i's chunk, less 4), ... }; entry i is a
// FORM CRGO holding an INFO whose first byte is i, its name a C string from the second byte.
Names parse_catalog(const Bytes& bytes) {
    auto form = first_form(top_level(bytes), "SYST");
    if (!form) return std::nullopt;
    std::optional<iff::Chunk> table;
    for (const iff::Chunk& chunk : children(bytes, *form))
        if (is_plain(chunk, "TABL")) {
            table = chunk;
            break;
        }
    if (!table || table->data_size != 4 * kCommodityCount) return std::nullopt;
    std::vector<std::string> names;
    ByteCursor offsets = payload(bytes, *table);
    for (std::size_t i = 0; i < kCommodityCount; ++i) {
        const std::uint64_t position = std::uint64_t{offsets.u32_le().value_or(0)} + 4;
        if (bytes.size() < position) return std::nullopt;
        auto chunks = iff::iter_chunks(bytes, position, bytes.size());
        if (chunks.empty() || !chunks.front().is_form || chunks.front().form_type != "CRGO")
            return std::nullopt;
        std::optional<std::string> name;
        for (const iff::Chunk& chunk : children(bytes, chunks.front()))
            if (chunk.tag == "INFO" && chunk.data_size >= 2 && payload(bytes, chunk).u8() == i)
                name = chunk_string(bytes, chunk, 1);
        if (!name) return std::nullopt;
        names.push_back(std::move(*name));
    }
    return names;
}

// FORM UNIV { FORM QUAD { INFO: 4 bytes (not read here), name NUL; ... } x 4 }.
Names parse_quadrants(const Bytes& bytes) {
    auto form = first_form(top_level(bytes), "UNIV");
    if (!form) return std::nullopt;
    std::vector<std::string> names;
    for (const iff::Chunk& quad : children(bytes, *form)) {
        if (!quad.is_form || quad.form_type != "QUAD") continue;
        for (const iff::Chunk& chunk : children(bytes, quad)) {
            if (!is_plain(chunk, "INFO") || chunk.data_size <= 4) continue;
            if (names.size() == kQuadrantCount) return std::nullopt;
            names.push_back(chunk_string(bytes, chunk, 4));
            break;
        }
    }
    if (names.size() != kQuadrantCount) return std::nullopt;
    return names;
}

void warn_missing(std::vector<std::string>& warnings, const char* file, const char* what) {
    warnings.push_back(std::string(file) + ": not in the archive; " + what + " in English");
}

void warn_layout(std::vector<std::string>& warnings, const char* file, const char* what) {
    warnings.push_back(std::string(file) + ": not the stock layout; " + what + " in English");
}

void read_names(const Loader& loader, std::vector<std::string>& warnings, const char* file,
                const char* what, Names (*parse)(const Bytes&), std::vector<std::string>& out) {
    auto bytes = loader(file);
    if (!bytes) return warn_missing(warnings, file, what);
    auto names = parse(*bytes);
    if (!names) return warn_layout(warnings, file, what);
    out = std::move(*names);
}

}  // namespace

// FORM STRG { SNUM: u16 count; DATA: count NUL-ended strings }; later chunks of either id
// replace earlier ones.
std::optional<std::vector<std::string>> parse_strg(const std::vector<unsigned char>& bytes) {
    auto form = first_form(top_level(bytes), "STRG");
    if (!form) return std::nullopt;
    std::optional<std::uint16_t> count;
    std::optional<iff::Chunk> data;
    for (const iff::Chunk& chunk : children(bytes, *form)) {
        if (chunk.is_form || chunk.tag.size() != 4) continue;
        if (chunk.tag == "SNUM" && chunk.data_size >= 2) count = payload(bytes, chunk).u16_le();
        else if (chunk.tag == "DATA") data = chunk;
    }
    if (!count || !data) return std::nullopt;
    std::vector<std::string> strings;
    ByteCursor texts = payload(bytes, *data);
    while (strings.size() < *count) {
        std::optional<std::string> text = texts.text_to_nul();
        if (!text) break;  // a last text without its NUL does not count
        strings.push_back(std::move(*text));
    }
    if (strings.size() != *count) return std::nullopt;
    return strings;
}

std::vector<std::string> printf_conversions(std::string_view text) {
    static constexpr std::string_view kSpecBytes = "-+ #0123456789.lh";
    std::vector<std::string> conversions;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%') {
            ++i;
            continue;
        }
        if (i + 1 == text.size()) {
            conversions.emplace_back("%");
            break;
        }
        if (text[i + 1] == '%') {
            i += 2;
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && kSpecBytes.find(text[end]) != std::string_view::npos) ++end;
        if (end < text.size()) ++end;  // the conversion letter
        conversions.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return conversions;
}

ArchiveText read_archive(const Loader& loader, std::vector<std::string>& warnings) {
    static constexpr const char* kTableWhat = "its texts";
    ArchiveText result;
    for (std::size_t t = 0; t < kTableCount; ++t) {
        const TableSpec& spec = table_spec(static_cast<Table>(t));
        auto bytes = loader(spec.file);
        if (!bytes) {
            warn_missing(warnings, spec.file, kTableWhat);
            continue;
        }
        auto strings = parse_strg(*bytes);
        if (!strings) {
            warn_layout(warnings, spec.file, kTableWhat);
            continue;
        }
        if (strings->empty()) continue;
        if (strings->size() != spec.defaults.size()) {
            warnings.push_back(std::string(spec.file) + ": " + std::to_string(strings->size()) +
                               " strings, the stock " + std::to_string(spec.defaults.size()) +
                               "; its texts in English");
            continue;
        }
        for (std::size_t k = 0; k < strings->size(); ++k) {
            if (printf_conversions(spec.defaults[k]) == printf_conversions((*strings)[k])) continue;
            warnings.push_back(std::string(spec.file) + ": string " + std::to_string(k) +
                               " has other printf conversions than the stock one; that text in English");
            (*strings)[k] = std::string(spec.defaults[k]);
        }
        result.tables[t] = std::move(*strings);
    }
    read_names(loader, warnings, "BASES.IFF", "the base names", parse_bases, result.bases);
    read_names(loader, warnings, "COMODTYP.IFF", "the manifest's commodity names", parse_commodities,
               result.commodities);
    read_names(loader, warnings, "TYPES\\CARGO.IFF", "the commodity catalog names", parse_catalog,
               result.catalog);
    read_names(loader, warnings, "QUADRANT.IFF", "the quadrant names", parse_quadrants, result.quadrants);
    return result;
}

}  // namespace voidhaul::archive_text
