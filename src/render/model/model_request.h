#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Which model a drawn ship asks for, which level of detail an object shows, and which resident
// models go when GPU memory runs over its budget. Pure functions.
namespace voidhaul::render {

// Tried in this order: the pack's model of first_key, the ships mod's model_file, the pack's
// model of fallback_key. model_file is relative to model_folder, the ships mod's own folder;
// it is opened only when it stays inside that folder.
struct ShipModelRequest {
    std::string first_key;
    std::string model_file;
    std::string fallback_key;
    std::string model_folder;
};

// One resident model as the library reports it for eviction.
struct ModelCacheUse {
    std::uint64_t bytes = 0;
    std::uint64_t last_used_frame = 0;
};

// Every byte through toupper in the C locale (ASCII letters only).
std::string upper(std::string_view text);
bool same_name(std::string_view a, std::string_view b);

// Empty unless the flag is set and the name is not empty and holds no "/"; else upper case.
std::string ship_model_key(std::string_view hull_name, bool may_be_pack_key);
ShipModelRequest ship_model_request(std::string_view hull_name, bool hull_is_pack_key, std::string_view variant_name,
                                    bool hull_first, std::string_view model_file, std::string_view model_folder = {});

// 0 (finest) to 2 for a projected size in pixels; previous is the LOD chosen for the same
// object this or last frame, -1 for none. Apart thresholds up and down keep it from flickering.
std::int32_t choose_model_lod(float projected_size, std::int32_t lod_count, std::int32_t previous);

// Positions into uses, in eviction order: the least recently used of those not used in this
// frame, until the total is within the budget.
std::vector<std::size_t> models_to_evict(const std::vector<ModelCacheUse>& uses, std::uint64_t frame,
                                         std::uint64_t budget);

}  // namespace voidhaul::render
