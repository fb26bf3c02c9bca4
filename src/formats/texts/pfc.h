#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Conversation streams (.PFC files and the entries of fixer packs): variable-length records of
// lines, narration captions, yes/no questions and branch markers.
namespace voidhaul::pfc {

enum class Dialect : std::uint8_t {
    conversation = 0,  // the .PFC files
    fixer = 1,         // entries of fixer packs: close-up macros, short questions
};

enum class Op : std::uint8_t {
    line = 0,
    narration = 4,
    no_branch = 5,
    question = 7,
    marker = 8,
};

// Records one stream may hold; the parse stops there, as at a bad record. Stock conversations
// hold a few dozen, while a file of one-byte marker records would otherwise turn each byte
// into a record some 180 bytes large.
inline constexpr std::size_t kMaxRecords = std::size_t{1} << 16;

struct Record {
    Op op = Op::line;
    std::string speaker;
    std::string expression;
    std::string background;
    std::int32_t portrait_x = 0;
    std::int32_t portrait_y = 0;
    std::int32_t duration = 0;  // sixtieths of a second
    std::int32_t ink = 0;
    std::string text;
    std::int32_t voice_index = -1;
    bool inherit_position = false;
    bool closeup = false;
    std::int32_t closeup_value = -1;
};

struct Conversation {
    std::vector<Record> records;
    bool complete = false;  // every byte was consumed
};

// Never fails: bad data ends the record list early, with `complete` false.
Conversation parse(std::span<const std::uint8_t> bytes, Dialect dialect);

// Every entry of a fixer pack (a PAK container) in entry order, fixer dialect. The PAK reader's
// exceptions pass through.
std::vector<Conversation> parse_fixer_pak(std::span<const std::uint8_t> bytes);

// Records of op line or narration, close-ups included.
std::size_t spoken_record_count(const Conversation& conversation);

// A 9-byte name field: its bytes up to the first NUL. Stops at the buffer's end as well.
std::string fixed_name(std::span<const std::uint8_t> bytes, std::size_t position);

}  // namespace voidhaul::pfc
