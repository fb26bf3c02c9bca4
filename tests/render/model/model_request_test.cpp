#include <gtest/gtest.h>
#include <cmath>

#include "render/model/model_request.h"

namespace voidhaul {
namespace {

TEST(ModelRequest, Keys) {
    EXPECT_EQ(render::ship_model_key("Dozeva", true), "DOZEVA");
    EXPECT_EQ(render::ship_model_key("mods/x.glb", true), "");
    EXPECT_EQ(render::ship_model_key("Dozeva", false), "");
    EXPECT_EQ(render::ship_model_key("", true), "");
    EXPECT_TRUE(render::same_name("exhaust_", "EXHAUST_"));
    EXPECT_FALSE(render::same_name("LOD1", "LOD1 "));
    EXPECT_EQ(render::upper("a\xe9z"), "A\xe9Z");
}

TEST(ModelRequest, Requests) {
    const struct {
        const char* name;
        render::ShipModelRequest got;
        render::ShipModelRequest want;
    } kCases[] = {
        {"stock ship", render::ship_model_request("Dozeva", true, "", false, ""), {"", "", "DOZEVA", ""}},
        {"variant, hull not a key", render::ship_model_request("Dozeva", false, "Dozeva MkII", false, "m.glb", "/mods/a"),
         {"DOZEVA MKII", "m.glb", "", "/mods/a"}},
        {"variant, hull a key", render::ship_model_request("Dozeva", true, "Dozeva MkII", false, ""),
         {"DOZEVA MKII", "", "DOZEVA", ""}},
        {"variant shows its hull first", render::ship_model_request("Dozeva", true, "a/b", true, "m.glb"),
         {"DOZEVA", "m.glb", "", ""}},
        {"a slash in the variant is kept", render::ship_model_request("Dozeva", true, "a/b", false, ""),
         {"A/B", "", "DOZEVA", ""}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got.first_key, c.want.first_key);
        EXPECT_EQ(c.got.model_file, c.want.model_file);
        EXPECT_EQ(c.got.fallback_key, c.want.fallback_key);
        EXPECT_EQ(c.got.model_folder, c.want.model_folder);
    }
}

TEST(ModelRequest, LevelOfDetail) {
    const struct {
        float size;
        int count;
        int previous;
        int lod;
    } kCases[] = {
        {39.9f, 3, -1, 1}, {40, 3, -1, 0},    {43, 3, 1, 1},  {46, 3, 1, 0},  {15, 3, 2, 2},  {16.1f, 3, 2, 1},
        {13.9f, 3, 0, 2},  {14, 3, 1, 1},     {10, 2, -1, 1}, {1, 1, 2, 0},   {1, 0, -1, 0},  {45, 3, 0, 0},
        {std::nanf(""), 3, 2, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.size) + " " + std::to_string(c.count) + " " + std::to_string(c.previous));
        EXPECT_EQ(render::choose_model_lod(c.size, c.count, c.previous), c.lod);
    }
}

TEST(ModelRequest, Eviction) {
    using Uses = std::vector<render::ModelCacheUse>;
    using Order = std::vector<std::size_t>;
    EXPECT_EQ(render::models_to_evict(Uses{{100, 7}, {50, 3}, {70, 3}}, 7, 120), (Order{1, 2}));
    EXPECT_EQ(render::models_to_evict(Uses{{100, 7}, {50, 7}}, 7, 10), Order{});  // all used this frame
    EXPECT_EQ(render::models_to_evict(Uses{{100, 2}, {50, 3}}, 7, 150), Order{});  // exactly the budget
    EXPECT_EQ(render::models_to_evict(Uses{{10, 5}, {100, 2}, {50, 4}}, 7, 100), (Order{1}));
    EXPECT_EQ(render::models_to_evict(Uses{{10, 5}, {100, 2}, {50, 4}}, 7, 10), (Order{1, 2}));
}

}  // namespace
}  // namespace voidhaul
