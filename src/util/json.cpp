#include "util/json.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace voidhaul::json {

Value& Value::operator=(const Value& other) {
    if (this != &other) *this = Value(other);
    return *this;
}

// Through a whole copy first: the source may lie inside this value's own subtree.
Value& Value::operator=(Value&& other) noexcept {
    if (this == &other) return *this;
    Value taken(std::move(other));
    kind = taken.kind;
    flag = taken.flag;
    text = std::move(taken.text);
    items = std::move(taken.items);
    members = std::move(taken.members);
    return *this;
}

Value Value::boolean(bool b) {
    Value v;
    v.kind = Kind::Bool;
    v.flag = b;
    return v;
}

Value Value::integer(std::int64_t i) {
    // The magnitude as unsigned, so the most negative value converts without overflow.
    std::uint64_t magnitude = i < 0 ? 0 - static_cast<std::uint64_t>(i) : static_cast<std::uint64_t>(i);
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (i < 0) *--p = '-';
    Value v;
    v.kind = Kind::Number;
    v.text = std::string_view(p, static_cast<std::size_t>(end - p));
    return v;
}

Value Value::number(float f) {
    if (!std::isfinite(f)) return Value{};
    // to_chars without a format gives the shortest round-trip digits in fixed or exponent
    // notation, whichever is shorter (fixed on a tie), exponent with a sign and two digits.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, f);
    Value v;
    v.kind = Kind::Number;
    v.text = std::string_view(buf, static_cast<std::size_t>(res.ptr - buf));
    return v;
}

Value Value::string(std::string s) {
    Value v;
    v.kind = Kind::String;
    v.text = s;
    return v;
}

Value Value::array() {
    Value v;
    v.kind = Kind::Array;
    return v;
}

Value Value::object() {
    Value v;
    v.kind = Kind::Object;
    return v;
}

std::optional<bool> Value::as_bool() const {
    if (kind != Kind::Bool) return std::nullopt;
    return flag;
}

std::optional<std::int64_t> Value::as_int64() const {
    if (kind != Kind::Number) return std::nullopt;
    std::string_view t = text;
    const bool negative = !t.empty() && t[0] == '-';
    if (negative) t.remove_prefix(1);
    if (t.empty()) return std::nullopt;
    // Accumulate the magnitude; the negative range has one more value than the positive one.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    std::uint64_t magnitude = 0;
    for (const char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        const unsigned digit = static_cast<unsigned>(c - '0');
        if (magnitude > (limit - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (negative) return static_cast<std::int64_t>(0 - magnitude);
    return static_cast<std::int64_t>(magnitude);
}

std::optional<float> Value::as_float() const {
    if (kind != Kind::Number || text.empty()) return std::nullopt;
    if (text[0] != '-' && (text[0] < '0' || text[0] > '9')) return std::nullopt;
    bool nonzero_mantissa = false;
    bool in_exponent = false;
    for (const char c : text) {
        if (c >= '1' && c <= '9') {
            if (!in_exponent) nonzero_mantissa = true;
        } else if (c == 'e' || c == 'E') {
            in_exponent = true;
        } else if (c != '0' && c != '.' && c != '+' && c != '-') {
            return std::nullopt;
        }
    }
    float f = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, f, std::chars_format::general);
    // Out of range covers both overflow and underflow.
    if (res.ec != std::errc{} || res.ptr != end) return std::nullopt;
    if (!std::isfinite(f)) return std::nullopt;
    if (f == 0 && nonzero_mantissa) return std::nullopt;
    return f;
}

const Text* Value::as_string() const { return kind == Kind::String ? &text : nullptr; }

const Value* Value::find(std::string_view name) const {
    if (kind != Kind::Object) return nullptr;
    for (const Member& member : members) {
        if (member.first == name) return &member.second;
    }
    return nullptr;
}

bool Value::set(std::string name, Value value) {
    if (kind == Kind::Null) kind = Kind::Object;
    if (kind != Kind::Object) return false;
    for (Member& member : members) {
        if (member.first == name) {
            member.second = std::move(value);
            return true;
        }
    }
    members.emplace_back(std::move(name), std::move(value));
    return true;
}

bool Value::operator==(const Value& other) const {
    return kind == other.kind && flag == other.flag && text == other.text && items == other.items &&
           members == other.members;
}

}  // namespace voidhaul::json
