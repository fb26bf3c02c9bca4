#include "formats/scenes/director_script.h"

#include "formats/archive/chunk_reader.h"
#include "formats/archive/pak.h"
#include "util/byte_cursor.h"

#include <string_view>

namespace voidhaul::directorscript {

namespace {

using File = std::span<const std::uint8_t>;

// Scopes nest a few levels in the stock scripts. Deeper nesting is damage: a name carries
// every ancestor, so unbounded depth would make the names grow with the square of the file.
constexpr std::size_t kMaxScopeDepth = 64;

// FILE: u16 id, NUL-terminated name; the last name may end at the chunk's end.
std::vector<FileTableEntry> decode_file_table(File p) {
    std::vector<FileTableEntry> entries;
    ByteCursor cur(p);
    while (const std::optional<std::uint16_t> id = cur.u16_le()) {
        FileTableEntry e;
        e.id = *id;
        e.name = ByteCursor(cur).fixed_text(cur.remaining()).value_or(std::string());
        cur.skip(e.name.size() + 1);  // fails, ending the table, when the name ran to the end
        entries.push_back(std::move(e));
    }
    return entries;
}

// FILD: u16 id, file id, param, kind; kind 1: NUL-terminated text; kind 2: u16 value.
std::vector<FildRecord> decode_fild(File p) {
    std::vector<FildRecord> records;
    ByteCursor cur(p);
    for (;;) {
        const std::optional<std::uint16_t> id = cur.u16_le(), file_id = cur.u16_le(), param = cur.u16_le(),
                                           kind = cur.u16_le();
        if (!kind) break;
        FildRecord r;
        r.id = *id;
        r.file_id = *file_id;
        r.param = *param;
        r.kind = *kind;
        if (r.kind == 2) {
            const std::optional<std::uint16_t> value = cur.u16_le();
            if (!value) break;
            r.value = *value;
        } else if (r.kind == 1) {
            r.text = ByteCursor(cur).fixed_text(cur.remaining()).value_or(std::string());
            cur.skip(r.text.size() + 1);  // fails, ending the records, when the text ran to the end
        }
        records.push_back(std::move(r));
    }
    return records;
}

std::vector<FildPrimary> primaries_of(const std::vector<FildRecord>& records) {
    std::vector<FildPrimary> out;
    for (const FildRecord& r : records) {
        if (r.kind == 2) out.push_back({r.id, r.file_id, r.param, r.kind, r.value});
    }
    return out;
}

// Record length of a sprite kind; 0 for a kind outside the list. Kinds 4 and 19 depend on
// their parameter 3 and are handled by the caller.
std::size_t sprite_length(std::uint8_t kind) {
    switch (kind) {
        case 0: case 1: case 8: case 13: case 14: return 14;
        case 2: case 5: return 16;
        case 3: case 9: case 11: case 17: return 18;
        case 7: case 12: case 16: return 20;
        case 6: case 10: case 18: return 22;
        case 15: case 20: return 26;
        case 21: return 32;
        default: return 0;
    }
}

// SPRI: i16 id, i16 FILD id, i16 extra, u8 kind, a byte not read, then i16 parameters as many
// as the kind's record length holds.
std::vector<SpriRecord> decode_spri(File p) {
    std::vector<SpriRecord> sprites;
    ByteCursor cur(p);
    while (cur.can_hold(1, 8)) {
        const ByteCursor head(cur.rest());
        const std::uint8_t kind = head.from(6).u8().value_or(0);
        std::size_t length = 0;
        if (kind == 4 || kind == 19) {
            const std::optional<std::uint16_t> form = head.from(14).u16_le();  // none under 16 bytes
            if (form == 0) length = 26;
            else if (form == 1) length = 20;
            else break;
        } else {
            length = sprite_length(kind);
            if (length == 0) break;
        }
        ByteCursor record = cur.sub(length);
        if (record.failed()) break;
        SpriRecord s;
        s.id = record.i16_le().value_or(0);
        s.fild_id = record.i16_le().value_or(0);
        s.extra = record.i16_le().value_or(0);
        s.kind = kind;
        record.skip(2);
        while (const std::optional<std::int16_t> param = record.i16_le()) s.params.push_back(*param);
        sprites.push_back(std::move(s));
    }
    return sprites;
}

// BFOR and AFTR: 24-byte records of twelve u16.
std::vector<BforRecord> decode_bfor(File p) {
    std::vector<BforRecord> records;
    ByteCursor cur(p);
    records.reserve(p.size() / 24);
    while (cur.can_hold(1, 24)) {
        BforRecord r{};
        for (std::int32_t& word : r) word = cur.u16_le().value_or(0);
        records.push_back(r);
    }
    return records;
}

std::string scoped_name(const std::string& parent, const std::string& type, std::uint64_t offset) {
    return parent + "/" + type + "@" + std::to_string(offset);
}

Frame read_frame(File bytes, const iff::Chunk& form, const std::string& scope_name) {
    Frame frame;
    frame.name = scoped_name(scope_name, "FRAM", form.data_offset);
    for (const iff::Chunk& c : iff::children_of(bytes, form)) {
        if (c.is_form) continue;
        const File p = iff::payload_of(bytes, c);
        if (c.tag == "FILD") frame.fild_records = decode_fild(p);
        else if (c.tag == "SPRI") frame.sprites = decode_spri(p);
        else if (c.tag == "BFOR") frame.bfor = decode_bfor(p);
        else if (c.tag == "AFTR") frame.aftr = decode_bfor(p);
    }
    return frame;
}

// Every ACTS or SCEN form among the children of `range`, in pre-order: a scope is appended
// before the scopes nested in it.
void scan_scopes(File bytes, const iff::Chunk& range, const std::string& parent, std::size_t depth,
                 std::vector<Scope>& scopes) {
    if (depth >= kMaxScopeDepth) return;
    for (const iff::Chunk& form : iff::children_of(bytes, range)) {
        const bool is_scene = iff::is_form_of(form, "SCEN");
        if (!is_scene && !iff::is_form_of(form, "ACTS")) continue;
        Scope scope;
        scope.name = scoped_name(parent, form.form_type, form.data_offset);
        for (const iff::Chunk& c : iff::children_of(bytes, form)) {
            const File p = iff::payload_of(bytes, c);
            if (iff::is_data(c, "FILD")) {
                scope.fild_records = decode_fild(p);
                scope.primaries = primaries_of(scope.fild_records);
            } else if (iff::is_data(c, "SPRI")) {
                scope.sprites = decode_spri(p);
            } else if (iff::is_data(c, "BFOR")) {
                scope.bfor = decode_bfor(p);
                scope.all_bfor.insert(scope.all_bfor.end(), scope.bfor.begin(), scope.bfor.end());
                scope.bfor_groups.push_back(scope.bfor);
            } else if (iff::is_data(c, "AFTR")) {
                scope.aftr = decode_bfor(p);
            } else if (is_scene && iff::is_form_of(c, "FRAM")) {
                Frame frame = read_frame(bytes, c, scope.name);
                scope.all_bfor.insert(scope.all_bfor.end(), frame.bfor.begin(), frame.bfor.end());
                scope.bfor_groups.push_back(frame.bfor);
                scope.frames.push_back(std::move(frame));
            }
        }
        const std::string name = scope.name;
        scopes.push_back(std::move(scope));
        scan_scopes(bytes, form, name, depth + 1, scopes);
    }
}

}  // namespace

// FORM MOVI: CLRC u16, SPED u16, FILE (file table), FILD and SPRI of the whole file, and
// scopes: forms ACTS and SCEN, nested, each with FILD, SPRI, BFOR, AFTR and (SCEN only)
// FORM FRAM frames of their own FILD, SPRI, BFOR, AFTR.
DirectorFile parse_director_file(const std::string& name, File bytes) {
    DirectorFile file;
    file.name = name;
    const iff::ChunkList top = iff::top_level(bytes);
    if (top.empty() || !iff::is_form_of(top.front(), "MOVI")) return file;
    for (const iff::Chunk& c : iff::children_of(bytes, top.front())) {
        if (c.is_form) continue;
        const File p = iff::payload_of(bytes, c);
        if (c.tag == "CLRC" && p.size() >= 2) {
            file.clrc = ByteCursor(p).u16_le().value_or(0);
        } else if (c.tag == "SPED" && p.size() >= 2) {
            file.sped = ByteCursor(p).u16_le().value_or(0);
        } else if (c.tag == "FILE") {
            file.files = decode_file_table(p);
        } else if (c.tag == "FILD") {
            file.top.fild_records = decode_fild(p);
            file.top.primaries = primaries_of(file.top.fild_records);
        } else if (c.tag == "SPRI") {
            file.top.sprites = decode_spri(p);
        }
    }
    scan_scopes(bytes, top.front(), std::string(), 0, file.scopes);
    return file;
}

const FildRecord* find_fild(const DirectorFile& file, std::int32_t id) {
    const auto in = [id](const std::vector<FildRecord>& records) -> const FildRecord* {
        for (const FildRecord& r : records) {
            if (r.id == id) return &r;
        }
        return nullptr;
    };
    if (const FildRecord* r = in(file.top.fild_records)) return r;
    for (const Scope& scope : file.scopes) {
        if (const FildRecord* r = in(scope.fild_records)) return r;
        for (const Frame& frame : scope.frames) {
            if (const FildRecord* r = in(frame.fild_records)) return r;
        }
    }
    return nullptr;
}

const FileTableEntry* find_file_entry(const DirectorFile& file, std::int32_t id) {
    for (const FileTableEntry& e : file.files) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

std::vector<std::string> parse_opening_order(const std::vector<unsigned char>& archive,
                                             const std::vector<tre::Entry>& entries) {
    std::vector<std::string> order;
    const tre::Entry* entry = tre::find_entry(entries, "OPENING.PAK");
    if (entry == nullptr) return order;
    const std::vector<unsigned char> container = tre::extract(archive, *entry);
    pak::for_each_entry(container, [&](const std::vector<std::uint8_t>& text) {
        const std::size_t n = !text.empty() && text.back() == 0 ? text.size() - 1 : text.size();
        order.emplace_back(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
        return sizeof(std::string) + order.back().capacity();
    });
    return order;
}

std::vector<std::string> voc_names_in_order(const DirectorFile& file) {
    std::vector<std::string> names;
    for (const FileTableEntry& e : file.files) {
        std::string lower = e.name;
        for (char& ch : lower) {
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        }
        if (lower.find(".voc") == std::string::npos) continue;
        std::string base = e.name;
        const std::size_t slash = base.rfind('\\');
        if (slash != std::string::npos) base.erase(0, slash + 1);
        const std::size_t dot = base.rfind('.');
        if (dot != std::string::npos) base.erase(dot);
        for (char& ch : base) {
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        }
        names.push_back(std::move(base));
    }
    return names;
}

}  // namespace voidhaul::directorscript
