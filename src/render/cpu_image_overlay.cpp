#include "render/cpu_image.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace voidhaul::render {

namespace {

// Colours that fill large areas of the base would propose thousands of offsets.
constexpr std::size_t kMaxBasePositions = 499;
constexpr std::size_t kMaxCandidateColours = 8;

using Position = std::pair<int, int>;

}  // namespace

std::optional<std::pair<int, int>> find_baked_offset(const shp::Image& base, const shp::Image& overlay) {
    if (overlay.pixels.empty()) return std::nullopt;
    std::map<Position, std::uint8_t> base_map;
    std::array<std::vector<Position>, 256> base_positions;
    for (const shp::Pixel& p : base.pixels) {
        base_map[{p.x, p.y}] = p.index;
        base_positions[p.index].push_back({p.x, p.y});
    }
    std::array<std::size_t, 256> overlay_counts{};
    for (const shp::Pixel& p : overlay.pixels) ++overlay_counts[p.index];

    std::vector<std::pair<std::uint8_t, std::size_t>> candidates;
    for (std::size_t index = 0; index < 256; ++index) {
        const std::size_t in_base = base_positions[index].size();
        if (overlay_counts[index] > 0 && in_base > 0 && in_base <= kMaxBasePositions) {
            candidates.push_back({static_cast<std::uint8_t>(index), overlay_counts[index]});
        }
    }
    if (candidates.empty()) return std::nullopt;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    if (candidates.size() > kMaxCandidateColours) candidates.resize(kMaxCandidateColours);

    std::set<Position> offsets;
    for (const auto& [index, count] : candidates) {
        const auto first = std::find_if(overlay.pixels.begin(), overlay.pixels.end(),
                                        [index = index](const shp::Pixel& p) { return p.index == index; });
        for (const Position& b : base_positions[index]) offsets.insert({b.first - first->x, b.second - first->y});
    }

    std::optional<Position> best;
    std::size_t best_score = 0;
    for (const Position& offset : offsets) {
        std::size_t score = 0;
        for (const shp::Pixel& p : overlay.pixels) {
            const auto hit = base_map.find({p.x + offset.first, p.y + offset.second});
            if (hit != base_map.end() && hit->second == p.index) ++score;
        }
        // The set is ordered by dx, then dy: on a tie the first one stays.
        if (!best || score > best_score) {
            best = offset;
            best_score = score;
        }
    }
    return best;
}

}  // namespace voidhaul::render
