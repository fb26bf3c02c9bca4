#include "util/json5.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "util/json_builder.h"
#include "util/json_member_names.h"
#include "util/utf8.h"

// JSON5 over the caller's UTF-8 bytes, one forward pass, recursive descent bounded by the
// nesting limit; each routine looks at most six bytes ahead (a surrogate pair's second half).
// Numbers are stored as normalised text: no plus sign, a 0 before a bare fraction, no bare
// trailing point, hexadecimal turned into exact decimal digits. The values go into the
// document's arena (see DocumentBuilder).
namespace voidhaul::json5 {

using json::Text;
using json::Value;

namespace {

constexpr std::size_t kMaxSize = 16777216;
constexpr int kMaxDepth = 64;
constexpr std::size_t kMaxHexDigits = 256;

constexpr bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

constexpr bool is_ascii_letter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Byte classes: white space (tab, LF, VT, FF, CR, space); bytes of a bare word (letters,
// digits, '$' and '_', as in true or Infinity); and the word bytes a name may start with.
enum : unsigned char { kSpaceByte = 1, kWordByte = 2, kNameStartByte = 4 };
constexpr auto kByteClass = [] {
    struct Table { unsigned char of[256]; } t{};
    for (const unsigned char c : {'\t', '\n', '\v', '\f', '\r', ' '}) t.of[c] = kSpaceByte;
    for (int c = 0; c < 128; ++c) {
        const auto b = static_cast<unsigned char>(c);
        if (is_ascii_letter(b) || b == '$' || b == '_') t.of[b] = kWordByte | kNameStartByte;
        if (is_digit(b)) t.of[b] = kWordByte;
    }
    return t;
}();

bool is_word_byte(unsigned char c) { return (kByteClass.of[c] & kWordByte) != 0; }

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
    if (cp < 0x80) return (kByteClass.of[cp] & kNameStartByte) != 0;
    return !is_unicode_space(cp);
}

// Whether any of eight bytes is the quote, a backslash, LF, CR or a byte from 0x80 on (exact
// as a test of "any").
bool ends_plain_run(const char* at, unsigned char quote) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    std::uint64_t w;
    std::memcpy(&w, at, 8);
    const auto has_byte = [&](unsigned char b) {
        const std::uint64_t x = w ^ (kOnes * b);
        return (x - kOnes) & ~x;
    };
    return ((has_byte(quote) | has_byte('\\') | has_byte('\n') | has_byte('\r')) & kHighs) != 0 || (w & kHighs) != 0;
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
    explicit Parser(std::string_view t) : text(t), doc(t.size()) {}

    std::optional<Value> run(std::string* error_out);

    // Makes a value under construction a Number holding the text.
    void set_number(Value& value, std::string_view number) {
        value.kind = Value::Kind::Number;
        value.flag = false;
        doc.set_text(value.text, number);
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
    bool container_next() const { return !at_end() && (text[pos] == '[' || text[pos] == '{'); }
    bool string(Text& out);
    bool identifier(Text& out);
    bool escape(std::string& out);
    bool number(Value& out);
    bool number_ends_here();
    // White space and comments; most calls stand on a token already.
    bool skip_space() {
        if (pos < text.size()) {
            const unsigned char c = byte(pos);
            if (c > ' ' && c < 0x80 && c != '/') return true;
        }
        return skip_space_run();
    }
    bool skip_space_run();
    bool expected(const char* what);
    bool hex4(std::size_t at, std::uint32_t& unit) const;
    std::string found() const;
    std::optional<Value> fail_out(std::string* error_out) const;

    std::string_view text;
    std::size_t pos = 0;
    std::string error;
    std::size_t error_pos = 0;

    json::detail::DocumentBuilder doc;
    std::string decoded;      // a string or name with escapes, while it is read
    std::string number_text;  // a number's stored text, while it is read
};

std::optional<Value> Parser::run(std::string* error_out) {
    if (text.size() > kMaxSize) {
        fail("the document is larger than the 16 MiB limit", kMaxSize);
        return fail_out(error_out);
    }
    Value result;
    json::detail::make_resident(result);
    if (!skip_space() || !value(result, 0) || !skip_space()) return fail_out(error_out);
    if (!at_end()) {
        expected("the end of the document");
        return fail_out(error_out);
    }
    return doc.finish(result);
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

bool Parser::skip_space_run() {
    const std::size_t n = text.size();
    std::uint32_t cp = 0;
    std::size_t len = 0;
    while (pos < n) {
        while (pos < n && kByteClass.of[byte(pos)] == kSpaceByte) ++pos;
        if (pos >= n) break;
        const unsigned char c = byte(pos);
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
            set_number(out, word);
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
    const std::size_t mark = doc.member_mark();
    json::MemberNames names;
    for (std::size_t index = 0;; ++index) {
        if (!skip_space()) return false;
        if (at_end()) return expected("a member name or '}'");
        const unsigned char c = byte(pos);
        if (c == '}') {
            ++pos;
            doc.close_object(out, mark);
            return true;
        }
        const std::size_t name_pos = pos;
        std::uint32_t cp = 0;
        std::size_t len = 0;
        const bool quoted = c == '"' || c == '\'';
        const bool starts_name = c < 0x80 ? (kByteClass.of[c] & kNameStartByte) != 0 || c == '\\'
                                          : decode_utf8(text, pos, cp, len) && is_id_start(cp);
        if (!quoted && !starts_name) return expected("a member name or '}'");
        Text& name = doc.push_member().first;
        if (!(quoted ? string(name) : identifier(name))) return false;
        if (!names.insert(doc.members_from(mark), index)) {
            return fail("duplicate member name \"" + std::string(name.view()) + "\"", name_pos);
        }
        if (!skip_space()) return false;
        if (at_end() || byte(pos) != ':') return expected("':' after the member name");
        ++pos;
        if (!skip_space()) return false;
        const auto read = [&](Value& v) { return value(v, depth); };
        if (!doc.read_member_value(mark + index, container_next(), read)) return false;
        if (!skip_space()) return false;
        if (at_end()) return expected("',' or '}'");
        const unsigned char after = byte(pos);
        if (after == '}') {
            ++pos;
            doc.close_object(out, mark);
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
    const std::size_t mark = doc.item_mark();
    for (;;) {
        if (!skip_space()) return false;
        if (at_end() || byte(pos) == ',') return expected("a value or ']'");
        if (byte(pos) == ']') {
            ++pos;
            doc.close_array(out, mark);
            return true;
        }
        if (!doc.read_item(container_next(), [&](Value& v) { return value(v, depth); })) return false;
        if (!skip_space()) return false;
        if (at_end()) return expected("',' or ']'");
        const unsigned char after = byte(pos);
        if (after == ']') {
            ++pos;
            doc.close_array(out, mark);
            return true;
        }
        if (after != ',') return expected("',' or ']'");
        ++pos;
    }
}

bool Parser::string(Text& out) {
    const std::size_t n = text.size();
    const unsigned char quote = byte(pos);
    const std::size_t open = pos;
    ++pos;
    std::uint32_t cp = 0;
    std::size_t len = 0;
    // The plain run (ASCII and well-formed sequences) up to a quote, backslash, line break or
    // ill-formed byte; most strings end there.
    const auto plain_run = [&] {
        while (pos < n) {
            // Eight ASCII bytes at a time while none of them ends the run.
            while (n - pos >= 8 && !ends_plain_run(text.data() + pos, quote)) pos += 8;
            if (pos >= n) break;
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
    };
    std::size_t run = pos;
    plain_run();
    if (pos < n && byte(pos) == quote) {
        doc.set_text(out, text.substr(run, pos - run));
        ++pos;
        return true;
    }
    decoded.assign(text.data() + run, pos - run);
    for (;;) {
        if (pos >= n) return fail("unterminated string (no closing quote)", open);
        const unsigned char c = byte(pos);
        if (c == quote) {
            ++pos;
            doc.set_text(out, decoded);
            return true;
        }
        if (c == '\n' || c == '\r') {
            return fail("line break inside a string (write \\n, or end the line with a backslash to continue)", pos);
        }
        if (c != '\\') return fail("invalid UTF-8", pos);
        if (!escape(decoded)) return false;
        run = pos;
        plain_run();
        decoded.append(text.data() + run, pos - run);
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
            utf8::append(out, static_cast<std::uint32_t>(hi * 16 + lo));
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
            utf8::append(out, unit);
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
bool Parser::identifier(Text& out) {
    const std::size_t n = text.size();
    const std::size_t start = pos;
    // Most names are ASCII words ended by an ASCII byte other than a backslash.
    if ((kByteClass.of[byte(pos)] & kNameStartByte) != 0) {
        std::size_t end = pos + 1;
        while (end < n && is_word_byte(byte(end))) ++end;
        if (end == n || (byte(end) < 0x80 && byte(end) != '\\')) {
            pos = end;
            doc.set_text(out, text.substr(start, end - start));
            return true;
        }
    }
    decoded.clear();
    bool first = true;
    bool escaped = false;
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
            if (!escaped) decoded.assign(text.data() + start, pos - start);
            escaped = true;
            utf8::append(decoded, unit);
            pos += 6;
        } else if (c < 0x80) {
            if (!(is_id_start(c) || (!first && is_digit(c)))) break;
            const std::size_t run = pos;
            ++pos;
            while (pos < n && is_word_byte(byte(pos))) ++pos;  // later ASCII: letters, digits, $ and _
            if (escaped) decoded.append(text.data() + run, pos - run);
        } else {
            if (!decode_utf8(text, pos, cp, len)) return fail("invalid UTF-8", pos);
            if (!is_id_start(cp)) break;
            if (escaped) decoded.append(text.data() + pos, len);
            pos += len;
        }
        first = false;
    }
    // Without escapes the name is the slice as written.
    doc.set_text(out, escaped ? std::string_view(decoded) : text.substr(start, pos - start));
    return true;
}

bool Parser::number(Value& out) {
    const std::size_t n = text.size();
    const std::size_t start = pos;
    std::string& t = number_text;
    t.clear();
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
        const std::size_t exp_start = pos;
        if (pos < n && (byte(pos) == 'e' || byte(pos) == 'E')) {
            ++pos;
            if (pos < n && (byte(pos) == '+' || byte(pos) == '-')) ++pos;
            const std::size_t exp_digits = pos;
            while (pos < n && is_digit(byte(pos))) ++pos;
            if (pos == exp_digits) return fail("invalid number (the exponent needs digits)", start);
        }
        // Most numbers are stored as written: no plus sign, integer digits, no bare point.
        const bool bare_point = frac_start != int_end && frac_end == frac_start;
        if (sign != '+' && int_end != int_start && !bare_point) {
            if (!number_ends_here()) return false;
            set_number(out, text.substr(start, pos - start));
            return true;
        }
        if (int_end == int_start) {
            t.push_back('0');
        } else {
            t.append(text.data() + int_start, int_end - int_start);
        }
        if (frac_end > frac_start) {
            t.push_back('.');
            t.append(text.data() + frac_start, frac_end - frac_start);
        }
        t.append(text.data() + exp_start, pos - exp_start);
    }
    if (!number_ends_here()) return false;
    set_number(out, t);
    return true;
}

// Nothing that continues a word or a number may follow a number directly.
bool Parser::number_ends_here() {
    if (pos >= text.size()) return true;
    const unsigned char c = byte(pos);
    if (c < 0x80 && (kByteClass.of[c] & kWordByte) == 0 && c != '.') return true;
    std::uint32_t cp = 0;
    std::size_t len = 0;
    if (decode_utf8(text, pos, cp, len) && (is_id_start(cp) || (cp >= '0' && cp <= '9') || cp == '.')) {
        return fail("invalid number (unexpected " + found() + " directly after it)", pos);
    }
    return true;
}

std::optional<Value> parse(std::string_view text, std::string* error) { return Parser(text).run(error); }

bool is_non_finite(const Value& value) {
    return value.kind == Value::Kind::Number &&
           (value.text == "Infinity" || value.text == "-Infinity" || value.text == "NaN");
}

}  // namespace voidhaul::json5
