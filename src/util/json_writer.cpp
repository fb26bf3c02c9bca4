#include "util/json.h"

namespace voidhaul::json {
namespace {

constexpr char kHex[] = "0123456789abcdef";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The strict reader's number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool is_json_number(std::string_view t) {
    std::size_t i = 0;
    const std::size_t n = t.size();
    if (i < n && t[i] == '-') ++i;
    if (i >= n || !is_digit(t[i])) return false;
    if (t[i] == '0') {
        ++i;
    } else {
        while (i < n && is_digit(t[i])) ++i;
    }
    if (i < n && t[i] == '.') {
        ++i;
        if (i >= n || !is_digit(t[i])) return false;
        while (i < n && is_digit(t[i])) ++i;
    }
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        if (i >= n || !is_digit(t[i])) return false;
        while (i < n && is_digit(t[i])) ++i;
    }
    return i == n;
}

void write_string(std::string& out, std::string_view s) {
    out.push_back('"');
    std::size_t run = 0;  // start of the bytes not yet copied
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(s.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case 0x08: out.append("\\b"); break;
            case 0x0C: out.append("\\f"); break;
            case 0x0A: out.append("\\n"); break;
            case 0x0D: out.append("\\r"); break;
            case 0x09: out.append("\\t"); break;
            default: {
                const char esc[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                out.append(esc, sizeof esc);
            }
        }
    }
    out.append(s.data() + run, s.size() - run);
    out.push_back('"');
}

void write_value(std::string& out, const Value& v, int depth) {
    switch (v.kind) {
        case Value::Kind::Null: out.append("null"); return;
        case Value::Kind::Bool: out.append(v.flag ? "true" : "false"); return;
        case Value::Kind::Number:
            // Infinity and NaN (JSON5) and hand-set texts that are not numbers have no JSON form.
            if (is_json_number(v.text)) {
                out.append(v.text);
            } else {
                out.append("null");
            }
            return;
        case Value::Kind::String: write_string(out, v.text); return;
        case Value::Kind::Array: {
            if (v.items.empty()) {
                out.append("[]");
                return;
            }
            const std::string inner(2 * static_cast<std::size_t>(depth + 1), ' ');
            const std::string outer(2 * static_cast<std::size_t>(depth), ' ');
            out.append("[\n");
            for (std::size_t i = 0; i < v.items.size(); ++i) {
                out.append(inner);
                write_value(out, v.items[i], depth + 1);
                out.append(i + 1 < v.items.size() ? ",\n" : "\n");
            }
            out.append(outer);
            out.push_back(']');
            return;
        }
        case Value::Kind::Object: {
            if (v.members.empty()) {
                out.append("{}");
                return;
            }
            const std::string inner(2 * static_cast<std::size_t>(depth + 1), ' ');
            const std::string outer(2 * static_cast<std::size_t>(depth), ' ');
            out.append("{\n");
            for (std::size_t i = 0; i < v.members.size(); ++i) {
                out.append(inner);
                write_string(out, v.members[i].first);
                out.append(": ");
                write_value(out, v.members[i].second, depth + 1);
                out.append(i + 1 < v.members.size() ? ",\n" : "\n");
            }
            out.append(outer);
            out.push_back('}');
            return;
        }
    }
    // A kind outside the six (only by a cast) has no text either.
    out.append("null");
}

}  // namespace

std::string serialize(const Value& value) {
    std::string out;
    write_value(out, value, 0);
    out.push_back('\n');
    return out;
}

}  // namespace voidhaul::json
