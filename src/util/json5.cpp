#include "util/json5.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "util/json_member_names.h"

// JSON5 over the caller's UTF-8 bytes, one forward pass, recursive descent bounded by the
// nesting limit; each routine looks at most six bytes ahead (a surrogate pair's second half).
// Numbers are stored as normalised text: no plus sign, a 0 before a bare fraction, no bare
// trailing point, hexadecimal turned into exact decimal digits.
namespace voidhaul::json5 {

using json::Value;

namespace {

constexpr std::size_t kMaxSize = 16777216;
constexpr int kMaxDepth = 64;
constexpr std::size_t kMaxHexDigits = 256;

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

bool is_ascii_letter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Letters, digits, '$' and '_': the bytes of a bare word such as true or Infinity.
bool is_word_byte(unsigned char c) { return is_ascii_letter(c) || is_digit(c) || c == '$' || c == '_'; }

int hex_value(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool is_surrogate(std::uint32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

// White space beyond ASCII: U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F,
// U+205F, U+3000 and U+FEFF.
bool is_unicode_space(std::uint32_t cp) {
    return cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 ||
           cp == 0x202F || cp == 0x205F || cp == 0x3000 || cp == 0xFEFF;
}

// Letters, '$', '_' and every non-ASCII code point but white space; no category tables.
bool is_id_start(std::uint32_t cp) {
    if (cp < 0x80) return is_ascii_letter(static_cast<unsigned char>(cp)) || cp == '$' || cp == '_';
    return !is_unicode_space(cp);
}

// Well-formed UTF-8 only (no overlong forms, no encoded surrogates, nothing above U+10FFFF).
bool decode_utf8(std::string_view text, std::size_t offset, std::uint32_t& cp, std::size_t& length) {
    const std::size_t n = text.size();
    if (offset >= n) return false;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(offset);
    if (b0 < 0x80) {
        cp = b0;
        length = 1;
        return true;
    }
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return false;
    }
    if (n - offset < len) return false;
    const unsigned char b1 = byte(offset + 1);
    if (b1 < lo || b1 > hi) return false;
    cp = (cp << 6) | (b1 & 0x3F);
    for (std::size_t i = 2; i < len; ++i) {
        const unsigned char b = byte(offset + i);
        if (b < 0x80 || b > 0xBF) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    length = len;
    return true;
}

// Moves a finished scratch list into a list of its exact size and empties the scratch.
template <typename T>
void take(std::vector<T>& scratch, std::vector<T>& into) {
    into.reserve(scratch.size());
    for (T& element : scratch) into.push_back(std::move(element));
    scratch.clear();
}

void append_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        const char b[2] = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        out.append(b, 2);
    } else if (cp < 0x10000) {
        const char b[3] = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                           static_cast<char>(0x80 | (cp & 0x3F))};
        out.append(b, 3);
    } else {
        const char b[4] = {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                           static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
        out.append(b, 4);
    }
}

// Exact decimal digits of a run of hex digits, converted seven hex digits at a time into
// base-10^9 limbs (little-endian); the run is at most 256 digits long.
void append_hex_as_decimal(std::string& out, std::string_view hex) {
    constexpr std::uint64_t kLimbBase = 1000000000;
    std::vector<std::uint32_t> limbs{0};
    std::size_t i = 0;
    while (i < hex.size()) {
        const std::size_t take = std::min<std::size_t>(7, hex.size() - i);
        std::uint64_t chunk = 0;
        for (std::size_t k = 0; k < take; ++k) {
            chunk = chunk * 16 + static_cast<std::uint64_t>(hex_value(static_cast<unsigned char>(hex[i + k])));
        }
        i += take;
        const std::uint64_t multiplier = std::uint64_t{1} << (4 * take);
        std::uint64_t carry = chunk;
        for (auto& limb : limbs) {
            const std::uint64_t x = limb * multiplier + carry;
            limb = static_cast<std::uint32_t>(x % kLimbBase);
            carry = x / kLimbBase;
        }
        while (carry != 0) {
            limbs.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
            carry /= kLimbBase;
        }
    }
    while (limbs.size() > 1 && limbs.back() == 0) limbs.pop_back();
    char buf[16];
    int len = std::snprintf(buf, sizeof buf, "%u", static_cast<unsigned>(limbs.back()));
    out.append(buf, static_cast<std::size_t>(len));
    for (std::size_t k = limbs.size() - 1; k-- > 0;) {
        len = std::snprintf(buf, sizeof buf, "%09u", static_cast<unsigned>(limbs[k]));
        out.append(buf, static_cast<std::size_t>(len));
    }
}

}  // namespace

// The state of one reading; the first recorded error wins.
class Parser {
public:
    explicit Parser(std::string_view t) : text(t) {}

    std::optional<Value> run(std::string* error_out);

    static void set_number(Value& value, std::string number_text) {
        value.kind = Value::Kind::Number;
        value.flag = false;
        value.text = std::move(number_text);
        std::vector<Value>().swap(value.items);
        json::MemberNames::Members().swap(value.members);
    }

private:
    bool fail(std::string message, std::size_t at) {
        if (error.empty()) {
            error = std::move(message);
            error_pos = at;
        }
        return false;
    }

    bool at_end() const { return pos >= text.size(); }
    unsigned char byte(std::size_t i) const { return static_cast<unsigned char>(text[i]); }

    bool value(Value& out, int depth);
    bool object(Value& out, int depth);
    bool array(Value& out, int depth);
    bool string(std::string& out);
    bool identifier(std::string& out);
    bool escape(std::string& out);
    bool number(Value& out);
    bool skip_space();
    bool expected(const char* what);
    bool hex4(std::size_t at, std::uint32_t& unit) const;
    std::string found() const;
    std::optional<Value> fail_out(std::string* error_out) const;

    std::string_view text;
    std::size_t pos = 0;
    std::string error;
    std::size_t error_pos = 0;

    // Elements and members are gathered in a reused list per nesting level and moved into a
    // list of the exact size once the container closes. Sized once up front: a container
    // holds on to its level's list.
    std::vector<std::vector<Value>> item_scratch = std::vector<std::vector<Value>>(kMaxDepth + 1);
    std::vector<json::MemberNames::Members> member_scratch =
        std::vector<json::MemberNames::Members>(kMaxDepth + 1);
};

std::optional<Value> Parser::run(std::string* error_out) {
    if (text.size() > kMaxSize) {
        fail("the document is larger than the 16 MiB limit", kMaxSize);
        return fail_out(error_out);
    }
    Value result;
    if (!skip_space() || !value(result, 0) || !skip_space()) return fail_out(error_out);
    if (!at_end()) {
        expected("the end of the document");
        return fail_out(error_out);
    }
    return result;
}

// Line and column of error_pos: 1-based, a column per code point, a byte order mark at the
// start takes no column; CR LF, a lone CR, LF, U+2028 and U+2029 each end a line.
std::optional<Value> Parser::fail_out(std::string* error_out) const {
    if (error_out == nullptr) return std::nullopt;
    const std::size_t n = text.size();
    std::size_t i = (n > 2 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) ? 3 : 0;
    const std::size_t limit = std::min(error_pos, n);
    std::size_t line = 1, column = 1;
    while (i < limit) {
        const unsigned char b = byte(i);
        if (b == '\n') {
            ++line;
            column = 1;
        } else if (b == '\r') {
            if (i + 1 >= n || byte(i + 1) != '\n') {
                ++line;
                column = 1;
            }
        } else if (b == 0xE2 && i + 2 < n && byte(i + 1) == 0x80 && (byte(i + 2) == 0xA8 || byte(i + 2) == 0xA9)) {
            ++line;
            column = 1;
            i += 3;
            continue;
        } else if ((b & 0xC0) != 0x80) {
            ++column;
        }
        ++i;
    }
    char where[64];
    std::snprintf(where, sizeof where, " (line %zu, column %zu)", line, column);
    *error_out = error + where;
    return std::nullopt;
}

std::string Parser::found() const {
    if (at_end()) return "end of input";
    std::uint32_t cp = 0;
    std::size_t len = 0;
    if (!decode_utf8(text, pos, cp, len)) return "invalid UTF-8";
    if (cp >= 0x21 && cp <= 0x7E) return std::string{'\'', static_cast<char>(cp), '\''};
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

bool Parser::expected(const char* what) {
    return fail(std::string("expected ") + what + " but found " + found(), pos);
}

bool Parser::skip_space() {
    const std::size_t n = text.size();
    std::uint32_t cp = 0;
    std::size_t len = 0;
    while (pos < n) {
        const unsigned char c = byte(pos);
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == 0x0B || c == 0x0C) {
            ++pos;
            continue;
        }
        if (c == '/' && n - pos >= 2 && byte(pos + 1) == '/') {
            // To the line end (left for the loop to skip) or the end of the text.
            pos += 2;
            while (pos < n) {
                const unsigned char b = byte(pos);
                if (b == '\n' || b == '\r') break;
                if (b < 0x80) {
                    ++pos;
                    continue;
                }
                if (!decode_utf8(text, pos, cp, len)) return fail("invalid UTF-8", pos);
                if (cp == 0x2028 || cp == 0x2029) break;
                pos += len;
            }
            continue;
        }
        if (c == '/' && n - pos >= 2 && byte(pos + 1) == '*') {
            // No nesting; the search starts after the opener, so "/*/" stays open.
            const std::size_t open = pos;
            pos += 2;
            bool closed = false;
            while (pos < n) {
                const unsigned char b = byte(pos);
                if (b == '*' && pos + 1 < n && byte(pos + 1) == '/') {
                    pos += 2;
                    closed = true;
                    break;
                }
                if (b < 0x80) {
                    ++pos;
                    continue;
                }
                if (!decode_utf8(text, pos, cp, len)) return fail("invalid UTF-8", pos);
                pos += len;
            }
            if (!closed) return fail("unterminated /* comment (no closing */)", open);
            continue;
        }
        if (c < 0x80) return true;
        if (!decode_utf8(text, pos, cp, len)) return fail("invalid UTF-8", pos);
        if (!is_unicode_space(cp)) return true;
        pos += len;
    }
    return true;
}

bool Parser::value(Value& out, int depth) {
    if (at_end()) return expected("a value");
    const unsigned char c = byte(pos);
    if (c == '"' || c == '\'') {
        out.kind = Value::Kind::String;
        return string(out.text);
    }
    if (c == '+' || c == '-' || c == '.' || is_digit(c)) return number(out);
    if (c == '[') return array(out, depth + 1);
    if (c == '{') return object(out, depth + 1);
    if (is_ascii_letter(c) || c == '$' || c == '_') {
        const std::size_t start = pos;
        while (pos < text.size() && is_word_byte(byte(pos))) ++pos;
        const std::string_view word = text.substr(start, pos - start);
        if (word == "true" || word == "false") {
            out.kind = Value::Kind::Bool;
            out.flag = word == "true";
            return true;
        }
        if (word == "null") return true;
        if (word == "Infinity" || word == "NaN") {
            set_number(out, std::string(word));
            return true;
        }
        return fail("expected a value but found the word '" + std::string(word) + "' (text values need quotes)",
                    start);
    }
    return expected("a value");
}

bool Parser::object(Value& out, int depth) {
    if (depth > kMaxDepth) return fail("nesting too deep (more than 64 levels)", pos);
    out.kind = Value::Kind::Object;
    ++pos;
    json::MemberNames::Members& members = member_scratch[static_cast<std::size_t>(depth)];
    members.clear();
    json::MemberNames names;
    for (;;) {
        if (!skip_space()) return false;
        if (at_end()) return expected("a member name or '}'");
        const unsigned char c = byte(pos);
        if (c == '}') {
            ++pos;
            take(members, out.members);
            return true;
        }
        const std::size_t name_pos = pos;
        std::uint32_t cp = 0;
        std::size_t len = 0;
        const bool quoted = c == '"' || c == '\'';
        if (!quoted && c != '\\' && !(decode_utf8(text, pos, cp, len) && is_id_start(cp))) {
            return expected("a member name or '}'");
        }
        members.emplace_back();
        auto& member = members.back();
        if (!(quoted ? string(member.first) : identifier(member.first))) return false;
        if (!names.insert(members, members.size() - 1)) {
            return fail("duplicate member name \"" + member.first + "\"", name_pos);
        }
        if (!skip_space()) return false;
        if (at_end() || byte(pos) != ':') return expected("':' after the member name");
        ++pos;
        if (!skip_space()) return false;
        if (!value(member.second, depth)) return false;
        if (!skip_space()) return false;
        if (at_end()) return expected("',' or '}'");
        const unsigned char after = byte(pos);
        if (after == '}') {
            ++pos;
            take(members, out.members);
            return true;
        }
        if (after != ',') return expected("',' or '}'");
        ++pos;
    }
}

bool Parser::array(Value& out, int depth) {
    if (depth > kMaxDepth) return fail("nesting too deep (more than 64 levels)", pos);
    out.kind = Value::Kind::Array;
    ++pos;
    std::vector<Value>& items = item_scratch[static_cast<std::size_t>(depth)];
    items.clear();
    for (;;) {
        if (!skip_space()) return false;
        if (at_end() || byte(pos) == ',') return expected("a value or ']'");
        if (byte(pos) == ']') {
            ++pos;
            take(items, out.items);
            return true;
        }
        items.emplace_back();
        if (!value(items.back(), depth)) return false;
        if (!skip_space()) return false;
        if (at_end()) return expected("',' or ']'");
        const unsigned char after = byte(pos);
        if (after == ']') {
            ++pos;
            take(items, out.items);
            return true;
        }
        if (after != ',') return expected("',' or ']'");
        ++pos;
    }
}

bool Parser::string(std::string& out) {
    const std::size_t n = text.size();
    const unsigned char quote = byte(pos);
    const std::size_t open = pos;
    ++pos;
    std::uint32_t cp = 0;
    std::size_t len = 0;
    for (;;) {
        // Copy the plain run (ASCII and well-formed sequences) up to a quote, backslash,
        // line break or ill-formed byte in one go.
        const std::size_t run = pos;
        while (pos < n) {
            const unsigned char c = byte(pos);
            if (c < 0x80) {
                if (c == quote || c == '\\' || c == '\n' || c == '\r') break;
                ++pos;
            } else if (decode_utf8(text, pos, cp, len)) {
                pos += len;
            } else {
                break;
            }
        }
        out.append(text.data() + run, pos - run);
        if (pos >= n) return fail("unterminated string (no closing quote)", open);
        const unsigned char c = byte(pos);
        if (c == quote) {
            ++pos;
            return true;
        }
        if (c == '\n' || c == '\r') {
            return fail("line break inside a string (write \\n, or end the line with a backslash to continue)", pos);
        }
        if (c != '\\') return fail("invalid UTF-8", pos);
        if (!escape(out)) return false;
    }
}

bool Parser::hex4(std::size_t at, std::uint32_t& unit) const {
    if (at > text.size() || text.size() - at < 4) return false;
    unit = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const int h = hex_value(byte(at + i));
        if (h < 0) return false;
        unit = unit * 16 + static_cast<std::uint32_t>(h);
    }
    return true;
}

// One escape; pos stands on the backslash.
bool Parser::escape(std::string& out) {
    const std::size_t n = text.size();
    const std::size_t backslash = pos;
    if (n - pos < 2) return fail("unterminated string (no closing quote)", backslash);
    const unsigned char c = byte(pos + 1);
    pos += 2;
    switch (c) {
        case '\n': return true;
        case '\r':
            if (pos < n && byte(pos) == '\n') ++pos;
            return true;
        case 'b': out.push_back('\b'); return true;
        case 'f': out.push_back('\f'); return true;
        case 'n': out.push_back('\n'); return true;
        case 'r': out.push_back('\r'); return true;
        case 't': out.push_back('\t'); return true;
        case 'v': out.push_back('\v'); return true;
        case '0':
            if (pos < n && is_digit(byte(pos))) {
                return fail("invalid escape: \\0 must not be followed by a digit", backslash);
            }
            out.push_back('\0');
            return true;
        case 'x': {
            const int hi = pos < n ? hex_value(byte(pos)) : -1;
            const int lo = pos + 1 < n ? hex_value(byte(pos + 1)) : -1;
            if (hi < 0 || lo < 0) return fail("invalid \\x escape (needs two hex digits)", backslash);
            append_utf8(out, static_cast<std::uint32_t>(hi * 16 + lo));
            pos += 2;
            return true;
        }
        case 'u': {
            std::uint32_t unit = 0;
            if (!hex4(pos, unit)) return fail("invalid \\u escape (needs four hex digits)", backslash);
            pos += 4;
            if (unit >= 0xDC00 && unit <= 0xDFFF) return fail("unpaired surrogate in a \\u escape", backslash);
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                if (n - pos < 2 || byte(pos) != '\\' || byte(pos + 1) != 'u') {
                    return fail("unpaired surrogate in a \\u escape", backslash);
                }
                std::uint32_t low = 0;
                if (!hex4(pos + 2, low)) return fail("invalid \\u escape (needs four hex digits)", pos);
                if (low < 0xDC00 || low > 0xDFFF) return fail("unpaired surrogate in a \\u escape", backslash);
                pos += 6;
                unit = 0x10000 + (unit - 0xD800) * 0x400 + (low - 0xDC00);
            }
            append_utf8(out, unit);
            return true;
        }
        default: break;
    }
    if (c >= '1' && c <= '9') return fail(std::string("invalid escape \\") + static_cast<char>(c), backslash);
    if (c < 0x80) {
        // The quotes, the backslash and every other ASCII byte stand for themselves.
        out.push_back(static_cast<char>(c));
        return true;
    }
    std::uint32_t cp = 0;
    std::size_t len = 0;
    if (!decode_utf8(text, backslash + 1, cp, len)) return fail("invalid UTF-8", backslash + 1);
    pos = backslash + 1 + len;
    if (cp == 0x2028 || cp == 0x2029) return true;  // line continuation
    out.append(text.data() + backslash + 1, len);
    return true;
}

// An unquoted member name; pos stands on its first character or on a backslash.
bool Parser::identifier(std::string& out) {
    const std::size_t n = text.size();
    bool first = true;
    std::uint32_t cp = 0;
    std::size_t len = 0;
    while (pos < n) {
        const unsigned char c = byte(pos);
        if (c == '\\') {
            const std::size_t backslash = pos;
            if (n - pos < 2 || byte(pos + 1) != 'u') {
                return fail("invalid escape in a member name (only \\uXXXX is allowed)", backslash);
            }
            std::uint32_t unit = 0;
            if (!hex4(pos + 2, unit)) return fail("invalid \\u escape (needs four hex digits)", backslash);
            const bool allowed = !is_surrogate(unit) && (is_id_start(unit) || (!first && unit >= '0' && unit <= '9'));
            if (!allowed) {
                return fail("this \\u escape stands for a character not allowed in an unquoted member name", backslash);
            }
            append_utf8(out, unit);
            pos += 6;
        } else if (c < 0x80) {
            if (!(is_id_start(c) || (!first && is_digit(c)))) break;
            const std::size_t run = pos;
            ++pos;
            while (pos < n && is_word_byte(byte(pos))) ++pos;  // later ASCII: letters, digits, $ and _
            out.append(text.data() + run, pos - run);
        } else {
            if (!decode_utf8(text, pos, cp, len)) return fail("invalid UTF-8", pos);
            if (!is_id_start(cp)) break;
            out.append(text.data() + pos, len);
            pos += len;
        }
        first = false;
    }
    return true;
}

bool Parser::number(Value& out) {
    const std::size_t n = text.size();
    const std::size_t start = pos;
    std::string t;
    const unsigned char sign = byte(pos);
    if (sign == '+' || sign == '-') {
        ++pos;
        if (pos < n && (byte(pos) == 'I' || byte(pos) == 'N')) {
            const std::size_t word_start = pos;
            while (pos < n && is_word_byte(byte(pos))) ++pos;
            const std::string_view word = text.substr(word_start, pos - word_start);
            if (word == "Infinity") {
                set_number(out, sign == '-' ? "-Infinity" : "Infinity");
                return true;
            }
            if (word == "NaN") {
                set_number(out, "NaN");
                return true;
            }
            return fail("invalid number (a sign must be followed by digits, Infinity or NaN)", start);
        }
        if (sign == '-') t.push_back('-');
    }
    if (n - pos >= 2 && byte(pos) == '0' && (byte(pos + 1) == 'x' || byte(pos + 1) == 'X')) {
        pos += 2;
        const std::size_t digits = pos;
        while (pos < n && hex_value(byte(pos)) >= 0) ++pos;
        if (pos == digits) return fail("invalid number (0x needs hex digits)", start);
        if (pos - digits > kMaxHexDigits) return fail("hexadecimal number longer than 256 digits", start);
        append_hex_as_decimal(t, text.substr(digits, pos - digits));
    } else {
        const std::size_t int_start = pos;
        if (pos < n && byte(pos) == '0') {
            ++pos;
            if (pos < n && is_digit(byte(pos))) {
                return fail("invalid number (a leading zero must not be followed by digits)", start);
            }
        } else {
            while (pos < n && is_digit(byte(pos))) ++pos;
        }
        const std::size_t int_end = pos;
        std::size_t frac_start = pos, frac_end = pos;
        if (pos < n && byte(pos) == '.') {
            ++pos;
            frac_start = pos;
            while (pos < n && is_digit(byte(pos))) ++pos;
            frac_end = pos;
        }
        if (int_end == int_start && frac_end == frac_start) return fail("invalid number (no digits)", start);
        if (int_end == int_start) {
            t.push_back('0');
        } else {
            t.append(text.data() + int_start, int_end - int_start);
        }
        if (frac_end > frac_start) {
            t.push_back('.');
            t.append(text.data() + frac_start, frac_end - frac_start);
        }
        if (pos < n && (byte(pos) == 'e' || byte(pos) == 'E')) {
            const std::size_t exp_start = pos;
            ++pos;
            if (pos < n && (byte(pos) == '+' || byte(pos) == '-')) ++pos;
            const std::size_t exp_digits = pos;
            while (pos < n && is_digit(byte(pos))) ++pos;
            if (pos == exp_digits) return fail("invalid number (the exponent needs digits)", start);
            t.append(text.data() + exp_start, pos - exp_start);
        }
    }
    std::uint32_t cp = 0;
    std::size_t len = 0;
    if (decode_utf8(text, pos, cp, len) && (is_id_start(cp) || (cp >= '0' && cp <= '9') || cp == '.')) {
        return fail("invalid number (unexpected " + found() + " directly after it)", pos);
    }
    set_number(out, std::move(t));
    return true;
}

std::optional<Value> parse(std::string_view text, std::string* error) { return Parser(text).run(error); }

bool is_non_finite(const Value& value) {
    return value.kind == Value::Kind::Number &&
           (value.text == "Infinity" || value.text == "-Infinity" || value.text == "NaN");
}

}  // namespace voidhaul::json5
