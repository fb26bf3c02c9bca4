#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The in-memory JSON value shared by the strict JSON reader and writer and the JSON5 reader.
// A number keeps its decimal text and is converted only on request; object members keep
// their insertion order in a list (lookups are linear).
namespace voidhaul::json {

struct Value {
    enum class Kind : std::int32_t { Null = 0, Bool = 1, Number = 2, String = 3, Array = 4, Object = 5 };

    // Declared here and defaulted below the class, so that the member list's pair type is
    // never instantiated while Value is still incomplete (clang with libstdc++ refuses that).
    Value();
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Kind kind = Kind::Null;
    bool flag = false;      // Bool only
    std::string text;       // Number: its literal text; String: its bytes
    std::vector<Value> items;                              // Array only
    std::vector<std::pair<std::string, Value>> members;    // Object only, in insertion order

    static Value boolean(bool b);
    static Value integer(std::int64_t i);
    // The shortest text that reads back as the same float; NaN and infinities give Null.
    static Value number(float f);
    static Value string(std::string s);
    static Value array();
    static Value object();

    std::optional<bool> as_bool() const;
    // Only plain decimal integers in range: no fraction, no exponent, no leading '+'.
    std::optional<std::int64_t> as_int64() const;
    // Correctly rounded; nothing for texts that overflow or underflow to zero.
    std::optional<float> as_float() const;
    const std::string* as_string() const;
    // First member of that name in an Object; null for other kinds.
    const Value* find(std::string_view name) const;

    // Replaces the first member of that name in place, or appends it. A Null becomes an empty
    // Object first; any other kind that is not an Object refuses (returns false, changes
    // nothing), since its members would never be read or written.
    bool set(std::string name, Value value);

    bool operator==(const Value& other) const;
};

inline Value::Value() = default;
inline Value::Value(const Value& other) = default;
inline Value::Value(Value&& other) noexcept = default;
inline Value& Value::operator=(const Value& other) = default;
inline Value& Value::operator=(Value&& other) noexcept = default;
inline Value::~Value() = default;

// Deterministic text: two-space indentation, one element or member a line, stored member
// order and number texts, and a final line end. A Number whose text is not a JSON number
// (Infinity or NaN from a JSON5 document) is written as null so the output stays JSON.
std::string serialize(const Value& value);

// Strict JSON (plus a skipped leading byte order mark, refused duplicate member names and at
// most 64 nested levels). On failure: nothing, and "<message> (at byte N)" in *error if given.
std::optional<Value> parse(std::string_view text, std::string* error = nullptr);

}  // namespace voidhaul::json
