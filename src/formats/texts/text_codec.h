#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Conversion between the system's UTF-8 and the 8-bit codes of the stock bitmap fonts.
namespace voidhaul::text_codec {

struct CodeMapping {
    std::uint32_t code_point = 0;
    std::uint8_t byte = 0;     // font slot written for the code point
    std::uint8_t two_way = 0;  // non-zero: the byte decodes back to the code point
};

// An ASCII byte the set cannot draw and the byte written in its place.
struct StandIn {
    std::uint8_t from = 0;
    std::uint8_t to = 0;
};

struct CharsetDef {
    std::string name;   // key, matched ignoring the case of A-Z
    std::string label;  // display label
    std::vector<CodeMapping> mappings;
    std::vector<StandIn> substitutes;
    std::string probe_bytes;   // slots whose glyphs show a font belongs to this set
    bool latin1_high = false;  // bytes 0x80-0xFF are the Latin-1 code points of the same value
};

struct Options {
    bool keep_controls = false;  // bytes below 0x20 and 0x7B-0x7F pass; a leading BOM is skipped
    bool keep_newlines = false;  // a line feed passes
    bool fold = false;           // characters the set lacks become ASCII look-alikes
};

struct CharsetResolution {
    std::size_t index = 0;
    std::size_t probed = 0;
    bool from_probe = true;
    bool name_valid = true;
};

// One UTF-8 sequence: its value (meaningful when good) and its length in bytes (at least 1).
struct CodePoint {
    std::uint32_t value = 0;
    std::size_t length = 1;
    bool good = false;
};

// Reads the sequence at `pos` (< text.size()); bytes below 0x80 are good one-byte sequences.
// Over-long forms, surrogates and values above U+10FFFF are bad with their full length;
// a sequence cut short is bad with the bytes read so far.
CodePoint next_code_point(std::string_view text, std::size_t pos);

// Folds of U+00C0-U+00FF.
inline constexpr std::array<std::string_view, 64> kLatin1Fold = {
    "A",  "A", "A", "A", "A", "A", "AE", "C", "E",  "E", "E", "E", "I", "I", "I", "I",
    "D",  "N", "O", "O", "O", "O", "O",  "x", "O",  "U", "U", "U", "U", "Y", "TH", "ss",
    "a",  "a", "a", "a", "a", "a", "ae", "c", "e",  "e", "e", "e", "i", "i", "i", "i",
    "d",  "n", "o", "o", "o", "o", "o",  "/", "o",  "u", "u", "u", "u", "y", "th", "y",
};

// ASCII look-alike of a code point, or nothing (always nothing below U+00A0).
std::optional<std::string_view> fold(std::uint32_t code_point);

std::vector<CharsetDef> builtin_charsets();

// UTF-8 to the byte codes of set `charset_index` (set 0 when out of range). `lost` receives
// the number of characters written as "?" or folded, `folded` those folded.
std::string encode(std::string_view text, std::size_t charset_index, const Options& options = {},
                   std::size_t* lost = nullptr, std::size_t* folded = nullptr);
std::size_t encoded_length(std::string_view text, std::size_t charset_index);
// Bytes of a set to UTF-8.
std::string decode(std::string_view bytes, std::size_t charset_index);
// UTF-8 to printable ASCII; `count` receives the characters folded or replaced.
std::string to_ascii(std::string_view text, std::size_t* count = nullptr);

// The table of sets; references stay valid until the next register_charset.
const std::vector<CharsetDef>& charsets();
const CharsetDef& charset(std::size_t index);
std::size_t active_charset();
void set_active_charset(std::size_t index);
std::optional<std::size_t> find_charset(std::string_view name);
// Samples: one per font, each a count per byte code (non-zero: the slot is drawn).
std::size_t probe_charset(const std::vector<std::vector<std::uint64_t>>& samples);
CharsetResolution resolve_charset(std::string_view name, const std::vector<std::vector<std::uint64_t>>& samples);
// "english, spanish, latin1" for the built-ins.
std::string charset_names();
// Replaces the set of the same name (ignoring the case of A-Z) or appends; returns its index.
// Not locked: register before other threads use the codec.
std::size_t register_charset(CharsetDef definition);

}  // namespace voidhaul::text_codec
