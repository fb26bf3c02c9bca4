#include "formats/assets/haze.h"

#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

namespace voidhaul::haze {

namespace {

// A child can be clamped past its parent's range and overlap the parent's later siblings, so
// hostile nesting could make the walk exponential or overflow the stack; stock files nest a
// few levels and list a few hundred chunks.
constexpr int kMaxDepth = 64;
constexpr std::size_t kChunkBudget = std::size_t{1} << 20;

enum class Step { descend, end_level, done };

struct Search {
    std::span<const std::uint8_t> data;
    std::string_view form_type;
    std::size_t budget = kChunkBudget;

    // Spends one unit of the budget per chunk of the range; false, with the budget gone, when
    // the range holds more chunks than are left.
    bool charge(const iff::ChunkList& chunks) {
        std::size_t n = 0;
        for (auto it = chunks.begin(); it != chunks.end(); ++it) {
            if (++n > budget) {
                budget = 0;
                return false;
            }
        }
        budget -= n;
        return true;
    }

    // Depth first over the FORMs of [begin, end); `on_match` sees the children of each FORM of
    // the type. True once the search is done.
    template <typename F>
    bool run(std::uint64_t begin, std::uint64_t end, int depth, F& on_match) {
        if (depth > kMaxDepth) return false;
        for (const iff::Chunk& c : iff::iter_chunks(data, begin, end)) {
            if (budget == 0) return false;
            --budget;
            if (!c.is_form) continue;
            // A child is kept inside its parent's range, so the walk visits each byte at one
            // depth at most once.
            const std::uint64_t inner_end = std::max(std::min(c.data_offset + c.data_size, end), c.data_offset);
            if (c.form_type == form_type) {
                const iff::ChunkList children = iff::iter_chunks(data, c.data_offset, inner_end);
                if (!charge(children)) return false;
                const Step step = on_match(children);
                if (step == Step::done) return true;
                if (step == Step::end_level) return false;
            }
            if (run(c.data_offset, inner_end, depth + 1, on_match)) return true;
        }
        return false;
    }
};

bool usable(std::span<const std::uint8_t> iff, std::string_view form_type) {
    return !form_type.empty() && iff.size() > 11;
}

// The chunk's payload as a cursor.
ByteCursor payload(std::span<const std::uint8_t> data, const iff::Chunk& c) {
    return ByteCursor(iff::payload_of(data, c));
}

HazeBlend solve_one_row(const std::uint8_t* row, const pal::Palette& palette) {
    // Model per channel: T = (1 - a) S + u with u = a K, S the colour under the haze and T the
    // colour shown. Normal equations over the 768 channel equations, unknowns (u_r, u_g, u_b, a).
    double m[4][5] = {};
    for (int i = 0; i < 256; ++i) {
        const pal::Color& s_col = palette[static_cast<std::size_t>(i)];
        const pal::Color& t_col = palette[row[i]];
        const double s[3] = {double(s_col.r), double(s_col.g), double(s_col.b)};
        const double t[3] = {double(t_col.r), double(t_col.g), double(t_col.b)};
        for (int c = 0; c < 3; ++c) {
            m[c][c] += 1.0;
            m[c][3] += -s[c];
            m[c][4] += t[c] - s[c];
            m[3][c] += -s[c];
            m[3][3] += s[c] * s[c];
            m[3][4] += -(s[c] * (t[c] - s[c]));
        }
    }
    // Gauss-Jordan with partial pivoting; pivot rows are not normalised.
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r) {
            if (std::fabs(m[r][col]) > std::fabs(m[pivot][col])) pivot = r;
        }
        if (pivot != col) std::swap(m[pivot], m[col]);
        if (std::fabs(m[col][col]) < 1e-9) continue;
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            const double factor = m[r][col] / m[col][col];
            for (int k = 0; k < 5; ++k) m[r][k] -= factor * m[col][k];
        }
    }
    if (!(std::fabs(m[3][3]) > 1e-9)) return {};
    const double a = m[3][4] / m[3][3];
    if (!(a > 1.0 / 255.0)) return {};
    const double strength = std::min(1.0, a);
    std::uint8_t k[3] = {};
    for (int c = 0; c < 3; ++c) {
        const double u = std::fabs(m[c][c]) > 1e-9 ? m[c][4] / m[c][c] : 0.0;
        const double colour = std::clamp(u / strength, 0.0, 255.0);
        k[c] = static_cast<std::uint8_t>(std::round(colour));
    }
    return {k[0], k[1], k[2], static_cast<std::uint8_t>(std::round(255.0 * strength))};
}

}  // namespace

// FORM <type> { INFO: u16 first index, u16 count; HAZE: count rows of 256 bytes }
HazeTable parse_haze(std::span<const std::uint8_t> iff, std::string_view form_type) {
    HazeTable table;
    if (!usable(iff, form_type)) return table;
    auto match = [&](const iff::ChunkList& children) {
        std::optional<iff::Chunk> info;
        std::optional<iff::Chunk> rows;
        for (const iff::Chunk& c : children) {
            if (c.data_size == 0) continue;
            if (!info && c.tag == "INFO") info = c;
            if (!rows && c.tag == "HAZE") rows = c;
            if (info && rows) break;
        }
        if (!info || !rows) return Step::descend;
        ByteCursor head = payload(iff, *info);
        const std::optional<std::uint16_t> first = head.u16_le();
        const std::optional<std::uint16_t> count = head.u16_le();
        if (!count || *count < 1 || *first + std::uint32_t{*count} > 256) return Step::descend;
        const std::optional<std::span<const std::uint8_t>> haze_rows = payload(iff, *rows).take(std::size_t{*count} * 256);
        if (!haze_rows) return Step::descend;
        table.first_index = static_cast<std::int32_t>(*first);
        table.count = static_cast<std::int32_t>(*count);
        table.rows.assign(haze_rows->begin(), haze_rows->end());
        return Step::done;
    };
    Search{iff, form_type}.run(0, iff.size(), 0, match);
    return table;
}

// FORM <type> { HAZE: one row of 256 bytes (longer chunks keep their first 256) }
bool parse_haze_row(std::span<const std::uint8_t> iff, std::string_view form_type, RemapRow& row) {
    if (!usable(iff, form_type)) return false;
    auto match = [&](const iff::ChunkList& children) {
        for (const iff::Chunk& c : children) {
            if (c.tag != "HAZE") continue;
            const std::optional<std::span<const std::uint8_t>> bytes = payload(iff, c).take(row.size());
            if (!bytes) continue;
            std::copy(bytes->begin(), bytes->end(), row.begin());
            return Step::done;
        }
        return Step::descend;
    };
    return Search{iff, form_type}.run(0, iff.size(), 0, match);
}

// FORM <type> { INFO: u16 words at 0, 2, 4; u32 values at 6 and 10 }. A record whose second
// word is 0 ends the walk of its own level only; a later match overwrites it.
BeamLineInfo parse_beam_line_info(std::span<const std::uint8_t> iff, std::string_view form_type) {
    BeamLineInfo info;
    if (!usable(iff, form_type)) return info;
    auto match = [&](const iff::ChunkList& children) {
        for (const iff::Chunk& c : children) {
            if (c.tag != "INFO") continue;
            ByteCursor p = payload(iff, c);
            const std::optional<std::uint16_t> w0 = p.u16_le(), w1 = p.u16_le(), w2 = p.u16_le();
            const std::optional<std::uint32_t> v0 = p.u32_le(), v1 = p.u32_le();
            if (!v1) continue;
            info.words = {*w0, *w1, *w2};
            info.values = {*v0, *v1};
            info.present = info.words[1] != 0;
            return info.present ? Step::done : Step::end_level;
        }
        return Step::descend;
    };
    Search{iff, form_type}.run(0, iff.size(), 0, match);
    return info;
}

std::vector<HazeBlend> solve_haze_blend(const HazeTable& table, const pal::Palette& palette) {
    std::vector<HazeBlend> blends;
    if (table.count <= 0 || table.first_index < 0 || table.first_index + std::int64_t{table.count} > 256 ||
        table.rows.size() != static_cast<std::size_t>(table.count) * 256) {
        return blends;
    }
    blends.reserve(static_cast<std::size_t>(table.count));
    for (std::int32_t i = 0; i < table.count; ++i) {
        blends.push_back(solve_one_row(table.rows.data() + static_cast<std::size_t>(i) * 256, palette));
    }
    return blends;
}

HazeBlend solve_haze_row_blend(const RemapRow& row, const pal::Palette& palette) {
    return solve_one_row(row.data(), palette);
}

RemapRow compose_haze_row(const RemapRow& row, int n) {
    RemapRow result;
    for (std::size_t i = 0; i < result.size(); ++i) result[i] = static_cast<std::uint8_t>(i);
    // Powers of one mapping commute, so square-and-multiply gives the same row as n passes.
    RemapRow power = row;
    for (unsigned k = n > 0 ? static_cast<unsigned>(n) : 0u; k != 0; k >>= 1) {
        if (k & 1) {
            for (auto& e : result) e = power[e];
        }
        RemapRow squared;
        for (std::size_t i = 0; i < power.size(); ++i) squared[i] = power[power[i]];
        power = squared;
    }
    return result;
}

}  // namespace voidhaul::haze
