#include "render/model/model_request.h"

#include <algorithm>
#include <cmath>

#include "util/ascii.h"

namespace voidhaul::render {

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ascii::to_upper(c);
    return out;
}

bool same_name(std::string_view a, std::string_view b) { return ascii::iequals(a, b); }

std::string ship_model_key(std::string_view hull_name, bool may_be_pack_key) {
    if (!may_be_pack_key || hull_name.empty() || hull_name.find('/') != std::string_view::npos) return {};
    return upper(hull_name);
}

ShipModelRequest ship_model_request(std::string_view hull, bool hull_is_pack_key, std::string_view variant,
                                    bool hull_first, std::string_view model_file, std::string_view model_folder) {
    const std::string hull_key = ship_model_key(hull, hull_is_pack_key);
    ShipModelRequest r;
    r.model_file = std::string(model_file);
    r.model_folder = std::string(model_folder);
    if (variant.empty()) {
        r.fallback_key = hull_key;
    } else if (hull_first) {
        r.first_key = hull_key;
    } else {
        r.first_key = upper(variant);
        r.fallback_key = hull_key;
    }
    return r;
}

std::int32_t choose_model_lod(float size, std::int32_t count, std::int32_t previous) {
    if (count <= 1) return 0;
    const float lod0_limit = previous <= 0 ? 40.0f : 46.0f;
    if (std::isnan(size) || size >= lod0_limit) return 0;
    if (count == 2) return 1;
    const float lod2_limit = previous >= 2 ? 16.1f : 14.0f;
    return size < lod2_limit ? 2 : 1;
}

std::vector<std::size_t> models_to_evict(const std::vector<ModelCacheUse>& uses, std::uint64_t frame,
                                         std::uint64_t budget) {
    std::uint64_t total = 0;
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < uses.size(); ++i) {
        total += uses[i].bytes;
        if (uses[i].last_used_frame != frame) candidates.push_back(i);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [&](std::size_t a, std::size_t b) {
        return uses[a].last_used_frame < uses[b].last_used_frame;
    });
    std::vector<std::size_t> out;
    for (std::size_t i : candidates) {
        if (total <= budget) break;
        out.push_back(i);
        total -= std::min(total, uses[i].bytes);
    }
    return out;
}

}  // namespace voidhaul::render
