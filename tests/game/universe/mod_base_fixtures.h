#pragma once

// A registry over one stock system (0 "Alpha") and one engine-built system (1, "Rim/Built")
// whose nav points the mod-base tests place.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/stock_records.h"
#include "game/universe/jump_registry.h"

namespace voidhaul::test {

inline sectors::BaseRecord base_record(std::uint8_t code, std::int32_t x, std::int32_t y = 0, std::int32_t z = 0,
                                       std::string name = "") {
    sectors::BaseRecord b;
    b.name = std::move(name);
    b.code = code;
    b.x = x;
    b.y = y;
    b.z = z;
    return b;
}

inline game::SyntheticNavPoint base_nav(std::string name, std::int32_t category, float x, std::string key = "") {
    game::SyntheticNavPoint p;
    p.name = std::move(name);
    p.key = std::move(key);
    p.category = category;
    p.kind = static_cast<std::uint8_t>(game::NavPointKind::base);
    p.position = {x, 0.0f, 0.0f};
    return p;
}

struct ModBaseWorld {
    static constexpr std::uint32_t kStock = 0;
    static constexpr std::uint32_t kBuilt = 1;

    std::vector<sectors::System> records;
    game::JumpRegistry registry{records};

    ModBaseWorld() {
        records.push_back(stock_system(0, "Alpha"));
        records.push_back(stock_system(1, "Built"));
        records.reserve(4);
        registry.set_real_system_keys({{0, "Quad/Alpha"}});
        registry.register_engine_built_system({kBuilt, "Rim/Built", "Built", "Rim", ""});
    }

    bool add(game::SyntheticNavPoint p) { return registry.register_nav_point(kBuilt, std::move(p)); }
    sectors::System& built() { return records[kBuilt]; }
};

}  // namespace voidhaul::test
