// The byte cursor against a plain reference: the input is split into a program and the bytes
// it reads. Each step runs one request on a cursor and on the reference, which computes the
// same answer the slow way (64-bit sums, bytes fetched by a checked index), and the two must
// agree on the value, the position and the failure. Sub-cursors, ranges and tails are pushed on a
// stack and read in turn.
#include "util/byte_cursor.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using voidhaul::ByteCursor;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

struct Reference {
    std::vector<std::uint8_t> bytes;
    std::uint64_t pos = 0;
    bool failed = false;

    std::uint64_t left() const { return bytes.size() - pos; }

    bool claim(std::uint64_t n) {
        if (failed || static_cast<unsigned __int128>(pos) + n > bytes.size()) {
            failed = true;
            return false;
        }
        return true;
    }
    // An unsigned integer of `n` bytes; `big` for big-endian.
    std::optional<std::uint64_t> uint(std::uint64_t n, bool big) {
        if (!claim(n)) return std::nullopt;
        std::uint64_t v = 0;
        for (std::uint64_t i = 0; i < n; ++i) {
            const std::uint64_t byte = bytes.at(pos + i);
            v += byte << (8 * (big ? n - 1 - i : i));
        }
        pos += n;
        return v;
    }
    std::optional<std::int64_t> sint(std::uint64_t n, bool big) {
        const auto v = uint(n, big);
        if (!v) return std::nullopt;
        const std::uint64_t top = std::uint64_t{1} << (8 * n - 1);
        return *v >= top ? static_cast<std::int64_t>(*v) - static_cast<std::int64_t>(2 * top)
                         : static_cast<std::int64_t>(*v);
    }
    Reference part(std::uint64_t offset, std::uint64_t n) const {
        Reference out;
        if (failed || static_cast<unsigned __int128>(offset) + n > bytes.size()) {
            out.failed = true;
            return out;
        }
        out.bytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                         bytes.begin() + static_cast<std::ptrdiff_t>(offset + n));
        return out;
    }
};

template <typename T, typename U>
void same(const std::optional<T>& got, const std::optional<U>& want) {
    check(got.has_value() == want.has_value());
    if (got) check(static_cast<std::int64_t>(*got) == static_cast<std::int64_t>(*want));
}

void same_state(const ByteCursor& cur, const Reference& ref) {
    check(cur.failed() == ref.failed);
    check(cur.position() == ref.pos);
    check(cur.size() == ref.bytes.size());
    check(cur.remaining() == ref.left());
    check(cur.at_end() == (ref.left() == 0));
    const std::span<const std::uint8_t> rest = cur.rest();
    check(rest.size() == ref.left());
    for (std::size_t i = 0; i < rest.size(); ++i) check(rest[i] == ref.bytes.at(ref.pos + i));
}

// A length or offset from the program: mostly small, sometimes near the edges of size_t.
std::size_t length_from(std::uint8_t a, std::uint8_t b, std::size_t size) {
    switch (a >> 6) {
        case 0: return b % 16;
        case 1: return ((static_cast<std::size_t>(a & 0x3F) << 8) | b) % (size + 2);
        case 2: return SIZE_MAX - (b % 4);
        default: return size >= b % 8 ? size - (b % 8) : 0;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t program_size = std::min<std::size_t>(data[0], size - 1);
    const std::span<const std::uint8_t> program(data + 1, program_size);
    // The bytes read get a buffer of their own, so a read past them is a read past a heap block.
    const std::vector<std::uint8_t> bytes(data + 1 + program_size, data + size);

    struct Level {
        ByteCursor cur;
        Reference ref;
    };
    std::vector<Level> stack;
    stack.push_back({ByteCursor(bytes), Reference{bytes}});

    for (std::size_t i = 0; i < program.size(); i += 3) {
        const std::uint8_t op = program[i];
        const std::uint8_t a = i + 1 < program.size() ? program[i + 1] : 0;
        const std::uint8_t b = i + 2 < program.size() ? program[i + 2] : 0;
        Level& top = stack.back();
        ByteCursor& cur = top.cur;
        Reference& ref = top.ref;
        const std::size_t n = length_from(a, b, ref.bytes.size());
        switch (op % 21) {
            case 0: same(cur.u8(), ref.uint(1, false)); break;
            case 1: same(cur.i8(), ref.sint(1, false)); break;
            case 2: same(cur.u16_le(), ref.uint(2, false)); break;
            case 3: same(cur.u16_be(), ref.uint(2, true)); break;
            case 4: same(cur.i16_le(), ref.sint(2, false)); break;
            case 5: same(cur.i16_be(), ref.sint(2, true)); break;
            case 6: same(cur.u24_le(), ref.uint(3, false)); break;
            case 7: same(cur.u32_le(), ref.uint(4, false)); break;
            case 8: same(cur.u32_be(), ref.uint(4, true)); break;
            case 9: same(cur.i32_le(), ref.sint(4, false)); break;
            case 10: same(cur.i32_be(), ref.sint(4, true)); break;
            case 11: {
                const bool ok = ref.claim(n);
                if (ok) ref.pos += n;
                check(cur.skip(n) == ok);
                break;
            }
            case 12: {
                const bool ok = !ref.failed && n <= ref.bytes.size();
                if (ok) ref.pos = n; else ref.failed = true;
                check(cur.seek(n) == ok);
                break;
            }
            case 13: {
                const auto got = cur.take(n);
                check(got.has_value() == ref.claim(n));
                if (got) {
                    check(got->size() == n);
                    for (std::size_t k = 0; k < n; ++k) check((*got)[k] == ref.bytes.at(ref.pos + k));
                    ref.pos += n;
                }
                break;
            }
            case 14: {
                const auto got = cur.fixed_text(n);
                check(got.has_value() == ref.claim(n));
                if (got) {
                    std::string want;
                    for (std::size_t k = 0; k < n && ref.bytes.at(ref.pos + k) != 0; ++k)
                        want.push_back(static_cast<char>(ref.bytes.at(ref.pos + k)));
                    check(*got == want);
                    ref.pos += n;
                }
                break;
            }
            case 15: {
                const auto got = cur.text_to_nul();
                std::optional<std::string> want;
                if (!ref.failed) {
                    std::string text;
                    std::uint64_t k = ref.pos;
                    while (k < ref.bytes.size() && ref.bytes.at(k) != 0) text.push_back(static_cast<char>(ref.bytes.at(k++)));
                    if (k < ref.bytes.size()) {
                        want = text;
                        ref.pos = k + 1;
                    } else {
                        ref.failed = true;
                    }
                }
                check(got == want);
                break;
            }
            case 16: {
                const std::size_t count = length_from(b, a, ref.bytes.size());
                const unsigned __int128 need = static_cast<unsigned __int128>(count) * n;
                check(cur.can_hold(count, n) == (!ref.failed && (n == 0 || need <= ref.left())));
                break;
            }
            case 17: {
                const std::string literal(reinterpret_cast<const char*>(program.data() + i), std::min<std::size_t>(a % 5, program.size() - i));
                bool want = !ref.failed && literal.size() <= ref.left();
                for (std::size_t k = 0; want && k < literal.size(); ++k)
                    want = static_cast<std::uint8_t>(literal[k]) == ref.bytes.at(ref.pos + k);
                check(cur.starts_with(literal) == want);
                break;
            }
            case 18: {
                if (stack.size() >= 16) {
                    stack.pop_back();
                    break;
                }
                // A sub-cursor of the next n bytes, or a range of the whole at an offset.
                if ((b & 3) == 1) {
                    const std::size_t offset = length_from(b, a, ref.bytes.size());
                    Reference part = ref.part(offset, n);
                    ByteCursor sub = cur.range(offset, n);
                    stack.push_back({sub, std::move(part)});
                } else if ((b & 3) == 3) {
                    Reference part = n <= ref.bytes.size() ? ref.part(n, ref.bytes.size() - n) : Reference{{}, 0, true};
                    if (ref.failed) part = Reference{{}, 0, true};
                    ByteCursor sub = cur.from(n);
                    stack.push_back({sub, std::move(part)});
                } else {
                    Reference part = ref.claim(n) ? ref.part(ref.pos, n) : Reference{{}, 0, true};
                    if (!part.failed) ref.pos += n;
                    ByteCursor sub = cur.sub(n);
                    same_state(cur, ref);
                    stack.push_back({sub, std::move(part)});
                }
                break;
            }
            case 19: same(cur.i24_le(), ref.sint(3, false)); break;
            default:
                if (stack.size() > 1) stack.pop_back();
                break;
        }
        same_state(stack.back().cur, stack.back().ref);
    }
    for (const Level& level : stack) same_state(level.cur, level.ref);
    return 0;
}
