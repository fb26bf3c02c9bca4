#pragma once

#include "formats/archive/tre.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Cut-scene director scripts (IFF files under MIDGAMES\): the files a scene draws from, its
// resources and sprites, and scope by scope the command records the movie player runs. Command,
// sprite and resource kinds are carried as numbers; nothing here interprets them.
namespace voidhaul::directorscript {

struct FileTableEntry {
    std::int32_t id = 0;
    std::string name;
    friend bool operator==(const FileTableEntry&, const FileTableEntry&) = default;
};

struct FildRecord {
    std::int32_t id = 0;
    std::int32_t file_id = 0;
    std::int32_t param = 0;
    std::int32_t kind = 0;
    std::int32_t value = -1;  // kind 2 only
    std::string text;         // kind 1 only
    friend bool operator==(const FildRecord&, const FildRecord&) = default;
};

// A kind-2 resource record.
struct FildPrimary {
    std::int32_t id = 0;
    std::int32_t file_id = 0;
    std::int32_t param = 0;
    std::int32_t kind = 2;
    std::int32_t value = 0;
    friend bool operator==(const FildPrimary&, const FildPrimary&) = default;
};

struct SpriRecord {
    std::int32_t id = 0;
    std::int32_t fild_id = 0;  // -32768 for none
    std::int32_t extra = 0;
    std::int32_t kind = 0;
    std::vector<std::int32_t> params;
    friend bool operator==(const SpriRecord&, const SpriRecord&) = default;
};

// A command (BFOR) or after-record (AFTR): twelve values, the first a command number.
using BforRecord = std::array<std::int32_t, 12>;

struct Frame {
    std::string name;
    std::vector<FildRecord> fild_records;
    std::vector<SpriRecord> sprites;
    std::vector<BforRecord> bfor;
    std::vector<BforRecord> aftr;
};

struct Scope {
    std::string name;
    std::vector<FildPrimary> primaries;
    std::vector<FildRecord> fild_records;
    std::vector<SpriRecord> sprites;
    std::vector<BforRecord> all_bfor;                 // own BFOR chunks and frames, in file order
    std::vector<std::vector<BforRecord>> bfor_groups;  // one an own BFOR chunk or a frame
    std::vector<BforRecord> bfor;                     // the last own BFOR chunk
    std::vector<Frame> frames;
    std::vector<BforRecord> aftr;  // the last own AFTR chunk
};

struct DirectorFile {
    std::string name;
    std::int32_t clrc = 0;
    std::int32_t sped = 0;
    std::vector<FileTableEntry> files;
    std::vector<Scope> scopes;  // every scope in pre-order: parents before children
    Scope top;                  // the whole file's own FILD and SPRI
};

// Never throws for bad data: a file not beginning with FORM MOVI gives a model holding only
// its name; damaged chunks give the records that fit.
DirectorFile parse_director_file(const std::string& name, std::span<const std::uint8_t> bytes);

// The first resource record with `id`: the top level, then each scope (its own records, then
// its frames'). Points into `file`; null when absent.
const FildRecord* find_fild(const DirectorFile& file, std::int32_t id);
const FileTableEntry* find_file_entry(const DirectorFile& file, std::int32_t id);

// The texts of the archive's OPENING.PAK entries in table order (a final NUL dropped); empty
// when the archive has no such file. Errors of the PAK reader reach the caller.
std::vector<std::string> parse_opening_order(const std::vector<unsigned char>& archive,
                                             const std::vector<tre::Entry>& entries);

// The sound names of the file table: each .voc name without folder and extension, upper-cased.
std::vector<std::string> voc_names_in_order(const DirectorFile& file);

}  // namespace voidhaul::directorscript
