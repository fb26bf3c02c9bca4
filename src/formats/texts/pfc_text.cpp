#include "formats/texts/pfc_text.h"

#include <algorithm>

namespace voidhaul::pfc {

namespace {

bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string substitute_tokens(std::string_view text, std::string_view name, std::string_view callsign,
                              std::string_view base_name, const std::array<std::string, 5>& extras) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '$' && text.size() - i >= 3) {
            const char a = text[i + 1];
            const char b = text[i + 2];
            const std::string_view* value = nullptr;
            std::string_view extra;
            if (a == 'U' && b >= '1' && b <= '5') {
                extra = extras[static_cast<std::size_t>(b - '1')];
                value = &extra;
            } else if (a == 'N' && b == 'M') {
                value = &name;
            } else if (a == 'C' && b == 'S') {
                value = &callsign;
            } else if (a == 'B' && b == 'N') {
                value = &base_name;
            }
            if (value) {
                out.append(*value);
                i += 3;
                continue;
            }
        }
        out.push_back(c);
        ++i;
    }
    return out;
}

std::vector<std::string> wrap_text_box(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t p = 0;
    while (p < text.size()) {
        const std::size_t left = text.size() - p;
        if (left <= kTextBoxWidth) {
            lines.emplace_back(text.substr(p));
            break;
        }
        // The character right after a full line is looked at first: a space there breaks
        // the line at full width.
        std::size_t k = kTextBoxWidth;
        while (k >= 1 && text[p + k] != ' ') --k;
        if (k >= 1) {
            lines.emplace_back(text.substr(p, k));
            p += k + 1;
        } else {
            lines.emplace_back(text.substr(p, kTextBoxWidth));
            p += kTextBoxWidth;
        }
    }
    return lines;
}

std::vector<std::string> caption_tokens(const Conversation& conversation) {
    std::vector<std::string> tokens;
    for (const Record& record : conversation.records) {
        const std::string& t = record.text;
        for (std::size_t i = 2; i < t.size(); ++i) {
            if (t[i - 2] != '$' || !is_capital(t[i - 1]) || !is_capital(t[i])) continue;
            std::size_t end = i + 1;
            while (end < t.size() && is_digit(t[end])) ++end;
            std::string token = t.substr(i - 2, end - (i - 2));
            if (std::find(tokens.begin(), tokens.end(), token) == tokens.end()) tokens.push_back(std::move(token));
        }
    }
    return tokens;
}

}  // namespace voidhaul::pfc
