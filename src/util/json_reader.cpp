#include <cstring>

#include "util/json.h"
#include "util/json_builder.h"
#include "util/json_member_names.h"
#include "util/utf8.h"

// Strict JSON (RFC 8259) over the caller's bytes, one forward pass, recursive descent bounded
// by the nesting limit. Additions: a leading UTF-8 byte order mark (EF BB BF) is skipped, a
// repeated member name is an error, at most 64 arrays and objects enclose one another.
// String bytes are copied unchecked (UTF-8 is not validated); numbers keep their slice. The
// values go into the document's arena (see DocumentBuilder).
namespace voidhaul::json {
namespace {

constexpr int kMaxDepth = 64;

// Bytes that end the plain run of a string: the quote, the backslash and control bytes.
constexpr auto kStringStops = [] {
    struct Table { bool stop[256]; } t{};
    for (int c = 0; c < 0x20; ++c) t.stop[c] = true;
    t.stop[static_cast<unsigned char>('"')] = true;
    t.stop[static_cast<unsigned char>('\\')] = true;
    return t;
}();

// Whether any of eight bytes is a quote, a backslash or below 0x20 (exact as a test of "any").
bool has_string_stop(std::uint64_t w) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    const std::uint64_t quote = w ^ (kOnes * '"');
    const std::uint64_t backslash = w ^ (kOnes * '\\');
    return (((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash) | ((w - kOnes * 0x20) & ~w)) & kHighs;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// The state of one reading; the first recorded error wins.
class Parser {
public:
    explicit Parser(std::string_view t) : text(t), doc(t.size()) {}

    std::optional<Value> run(std::string* error_out);

private:
    bool fail(const char* message, std::size_t at) {
        if (error.empty()) {
            error = message;
            error_pos = at;
        }
        return false;
    }

    bool at_end() const { return pos >= text.size(); }

    void skip_space() {
        while (pos < text.size() && is_space(text[pos])) ++pos;
    }

    bool value(Value& out, int depth);
    bool array(Value& out, int depth);
    bool container_next() const { return !at_end() && (text[pos] == '[' || text[pos] == '{'); }
    bool object(Value& out, int depth);
    bool string(Text& out);
    bool unicode_escape(std::string& out);
    bool read_hex4(std::uint32_t& unit);
    bool number(Value& out);
    bool literal(const char* word, std::size_t length);
    std::optional<Value> fail_out(std::string* error_out) const;

    std::string_view text;
    std::size_t pos = 0;
    std::string error;
    std::size_t error_pos = 0;

    detail::DocumentBuilder doc;
    std::string decoded;  // a string with escapes, while it is read
};

std::optional<Value> Parser::run(std::string* error_out) {
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
    skip_space();
    Value result;
    detail::make_resident(result);
    if (!value(result, 0)) return fail_out(error_out);
    skip_space();
    if (at_end()) return doc.finish(result);
    fail("unexpected data after the document", pos);
    return fail_out(error_out);
}

std::optional<Value> Parser::fail_out(std::string* error_out) const {
    if (error_out != nullptr) {
        *error_out = error;
        *error_out += " (at byte ";
        *error_out += std::to_string(error_pos);
        *error_out += ')';
    }
    return std::nullopt;
}

bool Parser::literal(const char* word, std::size_t length) {
    if (text.size() - pos < length || std::memcmp(text.data() + pos, word, length) != 0) {
        return fail("invalid literal", pos);
    }
    pos += length;
    return true;
}

bool Parser::value(Value& out, int depth) {
    if (at_end()) return fail("unexpected end of document", text.size());
    const char c = text[pos];
    switch (c) {
        case '"':
            out.kind = Value::Kind::String;
            return string(out.text);
        case '[': return array(out, depth + 1);
        case '{': return object(out, depth + 1);
        case 't':
            out.kind = Value::Kind::Bool;
            out.flag = true;
            return literal("true", 4);
        case 'f':
            out.kind = Value::Kind::Bool;
            return literal("false", 5);
        case 'n': return literal("null", 4);
        default:
            if (c == '-' || is_digit(c)) return number(out);
            return fail("invalid value", pos);
    }
}

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)? ; the matched slice is the text.
bool Parser::number(Value& out) {
    const std::size_t start = pos;
    const std::size_t n = text.size();
    if (text[pos] == '-') {
        ++pos;
        if (pos >= n || !is_digit(text[pos])) return fail("invalid value", pos);
    }
    if (text[pos] == '0') {
        ++pos;
    } else {
        while (pos < n && is_digit(text[pos])) ++pos;
    }
    if (pos < n && text[pos] == '.') {
        ++pos;
        if (pos >= n || !is_digit(text[pos])) return fail("invalid number", pos);
        while (pos < n && is_digit(text[pos])) ++pos;
    }
    if (pos < n && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < n && (text[pos] == '+' || text[pos] == '-')) ++pos;
        if (pos >= n || !is_digit(text[pos])) return fail("invalid number", pos);
        while (pos < n && is_digit(text[pos])) ++pos;
    }
    out.kind = Value::Kind::Number;
    doc.set_text(out.text, text.substr(start, pos - start));
    return true;
}

bool Parser::array(Value& out, int depth) {
    if (depth > kMaxDepth) return fail("nesting too deep", pos);
    out.kind = Value::Kind::Array;
    ++pos;
    skip_space();
    if (!at_end() && text[pos] == ']') {
        ++pos;
        return true;
    }
    const std::size_t mark = doc.item_mark();
    for (;;) {
        skip_space();
        if (!doc.read_item(container_next(), [&](Value& v) { return value(v, depth); })) return false;
        skip_space();
        if (at_end()) return fail("unterminated array", text.size());
        const char c = text[pos];
        if (c == ']') {
            ++pos;
            doc.close_array(out, mark);
            return true;
        }
        if (c != ',') return fail("expected ',' or ']'", pos);
        ++pos;
    }
}

bool Parser::object(Value& out, int depth) {
    if (depth > kMaxDepth) return fail("nesting too deep", pos);
    out.kind = Value::Kind::Object;
    ++pos;
    skip_space();
    if (!at_end() && text[pos] == '}') {
        ++pos;
        return true;
    }
    const std::size_t mark = doc.member_mark();
    MemberNames names;
    for (std::size_t index = 0;; ++index) {
        skip_space();
        if (at_end() || text[pos] != '"') return fail("expected a member name", pos);
        if (!string(doc.push_member().first)) return false;
        if (!names.insert(doc.members_from(mark), index)) return fail("duplicate member name", pos);
        skip_space();
        if (at_end() || text[pos] != ':') return fail("expected ':'", pos);
        ++pos;
        skip_space();
        const auto read = [&](Value& v) { return value(v, depth); };
        if (!doc.read_member_value(mark + index, container_next(), read)) return false;
        skip_space();
        if (at_end()) return fail("unterminated object", text.size());
        const char c = text[pos];
        if (c == '}') {
            ++pos;
            doc.close_object(out, mark);
            return true;
        }
        if (c != ',') return fail("expected ',' or '}'", pos);
        ++pos;
    }
}

bool Parser::string(Text& out) {
    const char* data = text.data();
    const std::size_t n = text.size();
    ++pos;  // the opening quote
    // Up to the next quote, backslash or control byte in one go; most strings end there.
    const auto plain_run = [&] {
        while (n - pos >= 8) {
            std::uint64_t w;
            std::memcpy(&w, data + pos, 8);
            if (has_string_stop(w)) break;
            pos += 8;
        }
        while (pos < n && !kStringStops.stop[static_cast<unsigned char>(data[pos])]) ++pos;
    };
    std::size_t run = pos;
    plain_run();
    if (pos < n && data[pos] == '"') {
        doc.set_text(out, text.substr(run, pos - run));
        ++pos;
        return true;
    }
    decoded.assign(data + run, pos - run);
    for (;;) {
        if (pos >= n) return fail("unterminated string", n);
        const char c = data[pos];
        if (c == '"') {
            ++pos;
            doc.set_text(out, decoded);
            return true;
        }
        if (c != '\\') return fail("control character in string", pos);
        if (pos + 1 >= n) return fail("unterminated escape", n);
        const char e = data[pos + 1];
        pos += 2;
        switch (e) {
            case '"': decoded.push_back('"'); break;
            case '/': decoded.push_back('/'); break;
            case '\\': decoded.push_back('\\'); break;
            case 'b': decoded.push_back('\b'); break;
            case 'f': decoded.push_back('\f'); break;
            case 'n': decoded.push_back('\n'); break;
            case 'r': decoded.push_back('\r'); break;
            case 't': decoded.push_back('\t'); break;
            case 'u':
                if (!unicode_escape(decoded)) return false;
                break;
            default: return fail("invalid escape", pos);
        }
        run = pos;
        plain_run();
        decoded.append(data + run, pos - run);
    }
}

// Four hex digits at pos (just after a "\u"); errors name the offset just past the fault.
bool Parser::read_hex4(std::uint32_t& unit) {
    if (text.size() - pos < 4) return fail("truncated \\u escape", pos);
    unit = 0;
    for (int i = 0; i < 4; ++i) {
        const int h = hex_value(text[pos]);
        ++pos;
        if (h < 0) return fail("invalid \\u escape", pos);
        unit = unit * 16 + static_cast<std::uint32_t>(h);
    }
    return true;
}

// After "\u": one code unit, or a high and a low surrogate escaped back to back.
bool Parser::unicode_escape(std::string& out) {
    std::uint32_t unit = 0;
    if (!read_hex4(unit)) return false;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return fail("unpaired surrogate", pos);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        if (text.size() - pos < 2 || text[pos] != '\\' || text[pos + 1] != 'u') {
            return fail("unpaired surrogate", pos);
        }
        pos += 2;
        std::uint32_t low = 0;
        if (!read_hex4(low)) return false;
        if (low < 0xDC00 || low > 0xDFFF) return fail("unpaired surrogate", pos);
        unit = 0x10000 + (unit - 0xD800) * 0x400 + (low - 0xDC00);
    }
    utf8::append(out, unit);
    return true;
}

std::optional<Value> parse(std::string_view text, std::string* error) { return Parser(text).run(error); }

}  // namespace voidhaul::json
