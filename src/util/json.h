#pragma once

#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The in-memory JSON value shared by the strict JSON reader and writer and the JSON5 reader.
// A number keeps its decimal text and is converted only on request; object members keep
// their insertion order in a list (lookups are linear).
//
// Storage: a value is 32 bytes; its text and its two lists are one word each. A text of up
// to six bytes sits in its word; longer texts and list elements sit in a block. The readers
// put every block of a document into one arena that the top value owns, so a document is
// freed at once; values built by hand keep their blocks on the heap. Either way a value
// behaves as a plain value: copies are deep (and land on the heap), and a value taken out of
// a document by moving is copied out of the arena.
namespace voidhaul::json {

static_assert(std::endian::native == std::endian::little, "texts of up to six bytes are kept in the word");

struct Value;
struct Member;

namespace detail {

struct Access;

// The word of a text or list:
//   bit 0      the handle itself lives in a document's arena;
//   bit 1      its block lives in an arena (a handle outside any arena then owns that arena);
//   bit 2      (texts) the bytes are in the word: their count in bits 3-5, the bytes from bit 8;
//   bits 3-63  otherwise the block's address (8-aligned), zero for none.
inline constexpr std::uint64_t kResident = 1;
inline constexpr std::uint64_t kInArena = 2;
inline constexpr std::uint64_t kInline = 4;
inline constexpr std::uint64_t kFlagBits = 7;
inline constexpr std::size_t kInlineMax = 6;

// The start of a block; the elements or bytes follow (a text's bytes with a closing zero).
struct BlockHead {
    std::uint32_t size;
    std::uint32_t capacity;
};

}  // namespace detail

// A byte string (UTF-8 as read, may hold zero bytes), with the reading side of std::string.
class Text {
public:
    static constexpr std::size_t npos = std::string_view::npos;

    Text() noexcept = default;
    explicit Text(std::string_view s);
    Text(const Text& other);
    Text(Text&& other) noexcept;
    Text& operator=(const Text& other);
    Text& operator=(Text&& other) noexcept;
    Text& operator=(std::string_view s);
    ~Text() {
        if ((bits_ & (detail::kInline | detail::kResident)) == 0) release();
    }

    std::size_t size() const noexcept {
        return (bits_ & detail::kInline) != 0 ? (bits_ >> 3) & 7 : head()->size;
    }
    std::size_t length() const noexcept { return size(); }
    bool empty() const noexcept { return size() == 0; }
    // Always followed by a zero byte.
    const char* data() const noexcept {
        return (bits_ & detail::kInline) != 0 ? reinterpret_cast<const char*>(&bits_) + 1
                                              : reinterpret_cast<const char*>(head() + 1);
    }
    char* data() noexcept {
        return (bits_ & detail::kInline) != 0 ? reinterpret_cast<char*>(&bits_) + 1
                                              : reinterpret_cast<char*>(head() + 1);
    }
    const char* c_str() const noexcept { return data(); }
    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size(); }
    char* begin() noexcept { return data(); }
    char* end() noexcept { return data() + size(); }
    char operator[](std::size_t i) const noexcept { return data()[i]; }
    char& operator[](std::size_t i) noexcept { return data()[i]; }

    std::string_view view() const noexcept { return {data(), size()}; }
    operator std::string_view() const noexcept { return view(); }
    operator std::string() const { return std::string(view()); }
    std::string str() const { return std::string(view()); }
    std::string substr(std::size_t pos = 0, std::size_t count = npos) const {
        return std::string(view().substr(pos, count));
    }
    std::size_t find(std::string_view s, std::size_t pos = 0) const noexcept { return view().find(s, pos); }
    std::size_t find(char c, std::size_t pos = 0) const noexcept { return view().find(c, pos); }
    bool starts_with(std::string_view s) const noexcept { return view().starts_with(s); }
    bool ends_with(std::string_view s) const noexcept { return view().ends_with(s); }
    int compare(std::string_view s) const noexcept { return view().compare(s); }

    void clear() noexcept;
    Text& append(std::string_view s);
    Text& operator+=(std::string_view s) { return append(s); }
    Text& operator+=(char c) { return append(std::string_view(&c, 1)); }
    void push_back(char c) { append(std::string_view(&c, 1)); }
    void resize(std::size_t n, char c = '\0');
    void reserve(std::size_t n);

    friend bool operator==(const Text& a, const Text& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const Text& a, std::string_view b) noexcept { return a.view() == b; }
    friend std::strong_ordering operator<=>(const Text& a, const Text& b) noexcept { return a.view() <=> b.view(); }
    friend std::strong_ordering operator<=>(const Text& a, std::string_view b) noexcept { return a.view() <=> b; }

private:
    friend struct detail::Access;

    detail::BlockHead* head() const noexcept { return std::bit_cast<detail::BlockHead*>(bits_ & ~detail::kFlagBits); }
    void release() noexcept;
    void vacate() noexcept;

    std::uint64_t bits_ = detail::kInline;
};

std::ostream& operator<<(std::ostream& out, const Text& text);

// A list of values (the items of an array) or of members (the members of an object), with
// the common side of std::vector. Iterators are pointers; growing the list moves its elements.
template <typename T>
class List {
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;

    List() noexcept = default;
    List(const List& other);
    List(List&& other) noexcept;
    List& operator=(const List& other);
    List& operator=(List&& other) noexcept;
    ~List() {
        if (bits_ != 0 && (bits_ & detail::kResident) == 0) release();
    }

    std::size_t size() const noexcept { return head() != nullptr ? head()->size : 0; }
    bool empty() const noexcept { return size() == 0; }
    std::size_t capacity() const noexcept { return head() != nullptr ? head()->capacity : 0; }
    T* data() noexcept { return head() != nullptr ? reinterpret_cast<T*>(head() + 1) : nullptr; }
    const T* data() const noexcept { return head() != nullptr ? reinterpret_cast<const T*>(head() + 1) : nullptr; }
    T* begin() noexcept { return data(); }
    T* end() noexcept { return data() + size(); }
    const T* begin() const noexcept { return data(); }
    const T* end() const noexcept { return data() + size(); }
    const T* cbegin() const noexcept { return data(); }
    const T* cend() const noexcept { return data() + size(); }
    T& operator[](std::size_t i) noexcept { return data()[i]; }
    const T& operator[](std::size_t i) const noexcept { return data()[i]; }
    T& front() noexcept { return data()[0]; }
    const T& front() const noexcept { return data()[0]; }
    T& back() noexcept { return data()[size() - 1]; }
    const T& back() const noexcept { return data()[size() - 1]; }

    void push_back(const T& element);
    void push_back(T&& element);
    template <typename... Args>
    T& emplace_back(Args&&... args) {
        push_back(T(std::forward<Args>(args)...));
        return back();
    }
    void pop_back() noexcept;
    void clear() noexcept;
    void reserve(std::size_t n);
    void resize(std::size_t n);
    T* insert(const T* at, const T& element);
    T* insert(const T* at, T&& element);
    T* erase(const T* at) { return erase(at, at + 1); }
    T* erase(const T* first, const T* last) noexcept;

    friend bool operator==(const List& a, const List& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!(a[i] == b[i])) return false;
        }
        return true;
    }

private:
    friend struct detail::Access;

    detail::BlockHead* head() const noexcept { return std::bit_cast<detail::BlockHead*>(bits_ & ~detail::kFlagBits); }
    void grow(std::size_t min_capacity);
    void release() noexcept;
    void vacate() noexcept;

    std::uint64_t bits_ = 0;
};

struct Value {
    enum class Kind : std::int32_t { Null = 0, Bool = 1, Number = 2, String = 3, Array = 4, Object = 5 };

    Value() noexcept = default;
    Value(const Value& other) = default;
    Value(Value&& other) noexcept = default;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value() = default;

    Kind kind = Kind::Null;
    bool flag = false;      // Bool only
    Text text;              // Number: its literal text; String: its bytes
    List<Value> items;      // Array only
    List<Member> members;   // Object only, in insertion order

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
    const Text* as_string() const;
    // First member of that name in an Object; null for other kinds.
    const Value* find(std::string_view name) const;

    // Replaces the first member of that name in place, or appends it. A Null becomes an empty
    // Object first; any other kind that is not an Object refuses (returns false, changes
    // nothing), since its members would never be read or written.
    bool set(std::string name, Value value);

    bool operator==(const Value& other) const;
};

struct Member {
    Member() noexcept = default;
    Member(std::string_view name, Value value) : first(name), second(std::move(value)) {}

    Text first;     // the name
    Value second;   // the value

    bool operator==(const Member& other) const = default;
};

extern template class List<Value>;
extern template class List<Member>;

// Deterministic text: two-space indentation, one element or member a line, stored member
// order and number texts, and a final line end. A Number whose text is not a JSON number
// (Infinity or NaN from a JSON5 document) is written as null so the output stays JSON.
std::string serialize(const Value& value);

// Strict JSON (plus a skipped leading byte order mark, refused duplicate member names and at
// most 64 nested levels). On failure: nothing, and "<message> (at byte N)" in *error if given.
std::optional<Value> parse(std::string_view text, std::string* error = nullptr);

}  // namespace voidhaul::json
