#include "formats/texts/text_codec.h"

#include <atomic>

#include "util/utf8.h"
#include "util/ascii.h"

namespace voidhaul::text_codec {

std::atomic<std::uint64_t> g_active{0};

namespace {

// Base letters of U+0100-U+017F, two bytes a code point (second byte NUL for one letter).
constexpr std::array<char, 256> make_latin_extended_fold() {
    constexpr std::string_view letters =
        "AaAaAaCcCcCcCcDd"
        "DdEeEeEeEeEeGgGg"
        "GgGgHhHhIiIiIiIi"
        "IiIiJjKkkLlLlLlL"
        "lLlNnNnNnnNnOoOo"
        "Oo..RrRrRrSsSsSs"
        "SsTtTtTtUuUuUuUu"
        "UuUuWwYyYZzZzZzs";
    std::array<char, 256> block{};
    for (std::size_t i = 0; i < 128; ++i) {
        block[2 * i] = letters[i];
        block[2 * i + 1] = '\0';
    }
    block[2 * 0x52] = 'O';  // U+0152
    block[2 * 0x52 + 1] = 'E';
    block[2 * 0x53] = 'o';  // U+0153
    block[2 * 0x53 + 1] = 'e';
    return block;
}

constexpr std::array<char, 256> kLatinExtendedFold = make_latin_extended_fold();

char substitute(const CharsetDef& set, unsigned char b) {
    for (const StandIn& s : set.substitutes) {
        if (s.from == b) return static_cast<char>(s.to);
    }
    return static_cast<char>(b);
}

// Built on first use; only grows afterwards.
std::vector<CharsetDef>& table() {
    static std::vector<CharsetDef> sets = builtin_charsets();
    return sets;
}

}  // namespace

CodePoint next_code_point(std::string_view text, std::size_t pos) {
    static constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t need = 0;
    std::uint32_t value = 0;
    if (lead >= 0xC0 && lead <= 0xDF) {
        need = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
        need = 4;
        value = lead & 0x07;
    } else {
        return {0, 1, false};
    }
    for (std::size_t i = 1; i < need; ++i) {
        if (pos + i >= text.size()) return {0, i, false};
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if ((b & 0xC0) != 0x80) return {0, i, false};
        value = (value << 6) | (b & 0x3F);
    }
    const bool good = value >= kMinimum[need] && !(value >= 0xD800 && value <= 0xDFFF) && value <= 0x10FFFF;
    return {value, need, good};
}

std::optional<std::string_view> fold(std::uint32_t cp) {
    if (cp < 0xA0) return std::nullopt;
    if (cp < 0xC0) {
        switch (cp) {
            case 0xA0: return " ";
            case 0xA1: return "!";
            case 0xAB:
            case 0xBB: return "\"";
            case 0xB4: return "'";
            case 0xB7: return ".";
            case 0xBF: return "?";
            default: return std::nullopt;
        }
    }
    if (cp <= 0xFF) return kLatin1Fold[cp - 0xC0];
    if (cp <= 0x17F) {
        const char* two = kLatinExtendedFold.data() + 2 * (cp - 0x100);
        return std::string_view(two, two[1] == '\0' ? 1 : 2);
    }
    if (cp >= 0x2010 && cp <= 0x2015) return "-";
    if (cp >= 0x2018 && cp <= 0x201B) return "'";
    if (cp >= 0x201C && cp <= 0x201E) return "\"";
    if (cp == 0x2026) return "...";
    return std::nullopt;
}

std::vector<CharsetDef> builtin_charsets() {
    CharsetDef english{"english", "English", {}, {}, "", false};
    CharsetDef spanish{"spanish",
                       "Spanish",
                       {
                           {0x00E1, 0x3C, 1}, {0x00E9, 0x3D, 1}, {0x00ED, 0x3E, 1}, {0x00F3, 0x40, 1},
                           {0x00FA, 0x5B, 1}, {0x00FC, 0x2A, 1}, {0x00F1, 0x5D, 1}, {0x00A1, 0x5E, 1},
                           {0x00BF, 0x60, 1}, {0x00C1, 0x41, 0}, {0x00C9, 0x45, 0}, {0x00CD, 0x49, 0},
                           {0x00D3, 0x4F, 0}, {0x00DA, 0x55, 0}, {0x00DC, 0x55, 0}, {0x00D1, 0x4E, 0},
                       },
                       {
                           {0x3C, 0x28}, {0x5B, 0x28}, {0x3E, 0x29}, {0x5D, 0x29}, {0x3D, 0x2D},
                           {0x40, 0x61}, {0x2A, 0x2B}, {0x5E, 0x27}, {0x60, 0x27},
                       },
                       "\x40\x5B\x5D",
                       false};
    CharsetDef latin1{"latin1", "Latin1", {}, {}, "\xE1\xE9", true};
    std::vector<CharsetDef> sets;
    sets.push_back(std::move(english));
    sets.push_back(std::move(spanish));
    sets.push_back(std::move(latin1));
    return sets;
}

const std::vector<CharsetDef>& charsets() { return table(); }

const CharsetDef& charset(std::size_t index) {
    const std::vector<CharsetDef>& sets = table();
    return index < sets.size() ? sets[index] : sets[0];
}

std::size_t active_charset() { return static_cast<std::size_t>(g_active.load()); }

void set_active_charset(std::size_t index) { g_active.exchange(index < table().size() ? index : 0); }

std::string encode(std::string_view text, std::size_t charset_index, const Options& options, std::size_t* lost,
                   std::size_t* folded) {
    const CharsetDef& set = charset(charset_index);
    std::string out;
    out.reserve(text.size());
    std::size_t lost_count = 0;
    std::size_t folded_count = 0;
    std::size_t pos = 0;
    if (options.keep_controls && text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    while (pos < text.size()) {
        const auto b = static_cast<unsigned char>(text[pos]);
        if (b < 0x80) {
            ++pos;
            if (b >= 0x20 && b <= 0x7A) {
                out.push_back(substitute(set, b));
            } else if (options.keep_controls || (options.keep_newlines && b == 0x0A)) {
                out.push_back(static_cast<char>(b));
            } else {
                out.push_back('?');
                ++lost_count;
            }
            continue;
        }
        const CodePoint cp = next_code_point(text, pos);
        if (!cp.good) {
            if (set.latin1_high) {
                out.append(text.substr(pos, cp.length));
            } else {
                out.push_back('?');
                ++lost_count;
            }
            pos += cp.length;
            continue;
        }
        pos += cp.length;
        if (set.latin1_high && cp.value >= 0xA0 && cp.value <= 0xFF) {
            out.push_back(static_cast<char>(cp.value));
            continue;
        }
        const CodeMapping* hit = nullptr;
        for (const CodeMapping& m : set.mappings) {
            if (m.code_point == cp.value) {
                hit = &m;
                break;
            }
        }
        if (hit) {
            out.push_back(static_cast<char>(hit->byte));
            continue;
        }
        if (options.fold) {
            if (const auto look_alike = fold(cp.value)) {
                for (const char c : *look_alike) out.push_back(substitute(set, static_cast<unsigned char>(c)));
                ++folded_count;
                ++lost_count;
                continue;
            }
        }
        out.push_back('?');
        ++lost_count;
    }
    if (lost) *lost = lost_count;
    if (folded) *folded = folded_count;
    return out;
}

std::size_t encoded_length(std::string_view text, std::size_t charset_index) {
    return encode(text, charset_index, Options{}).size();
}

std::string decode(std::string_view bytes, std::size_t charset_index) {
    const CharsetDef& set = charset(charset_index);
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        const CodeMapping* hit = nullptr;
        for (const CodeMapping& m : set.mappings) {
            if (m.two_way && m.byte == b) {
                hit = &m;
                break;
            }
        }
        if (hit) {
            utf8::append(out, hit->code_point);
        } else if (b < 0x80) {
            out.push_back(ch);
        } else if (set.latin1_high) {
            utf8::append(out, b);
        } else {
            out.push_back('?');
        }
    }
    return out;
}

std::string to_ascii(std::string_view text, std::size_t* count) {
    std::string out;
    out.reserve(text.size());
    std::size_t changed = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto b = static_cast<unsigned char>(text[pos]);
        if (b >= 0x20 && b <= 0x7E) {
            out.push_back(static_cast<char>(b));
            ++pos;
            continue;
        }
        const CodePoint cp = next_code_point(text, pos);
        pos += cp.length;
        ++changed;
        const auto look_alike = cp.good ? fold(cp.value) : std::nullopt;
        if (look_alike) {
            out.append(*look_alike);
        } else {
            out.push_back('?');
        }
    }
    if (count) *count = changed;
    return out;
}

std::optional<std::size_t> find_charset(std::string_view name) {
    const std::vector<CharsetDef>& sets = table();
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (ascii::iequals(sets[i].name, name)) return i;
    }
    return std::nullopt;
}

std::size_t probe_charset(const std::vector<std::vector<std::uint64_t>>& samples) {
    std::size_t best = 0;
    double best_ratio = 0.0;
    if (samples.empty()) return best;
    const std::vector<CharsetDef>& sets = table();
    for (std::size_t i = 0; i < sets.size(); ++i) {
        std::uint64_t total = 0;
        std::uint64_t present = 0;
        for (const auto& sample : samples) {
            for (const char ch : sets[i].probe_bytes) {
                const auto b = static_cast<unsigned char>(ch);
                if (b >= sample.size()) continue;
                ++total;
                if (sample[b] != 0) ++present;
            }
        }
        if (total == 0) continue;
        const double ratio = static_cast<double>(present) / static_cast<double>(total);
        if (ratio >= 0.5 && ratio > best_ratio) {
            best = i;
            best_ratio = ratio;
        }
    }
    return best;
}

CharsetResolution resolve_charset(std::string_view name, const std::vector<std::vector<std::uint64_t>>& samples) {
    CharsetResolution r;
    r.probed = probe_charset(samples);
    if (name.empty() || ascii::iequals(name, "auto")) {
        r.index = r.probed;
        return r;
    }
    if (const auto hit = find_charset(name)) {
        r.index = *hit;
        r.from_probe = false;
    } else {
        r.index = r.probed;
        r.name_valid = false;
    }
    return r;
}

std::string charset_names() {
    std::string names;
    for (const CharsetDef& set : table()) {
        if (!names.empty()) names += ", ";
        names += set.name;
    }
    return names;
}

std::size_t register_charset(CharsetDef definition) {
    std::vector<CharsetDef>& sets = table();
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (ascii::iequals(sets[i].name, definition.name)) {
            sets[i] = std::move(definition);
            return i;
        }
    }
    sets.push_back(std::move(definition));
    return sets.size() - 1;
}

}  // namespace voidhaul::text_codec
