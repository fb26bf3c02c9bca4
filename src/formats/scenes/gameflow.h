#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// GAMEFLOW.IFF: which scenes each base has, the requirements under which each sprite or
// region of a scene shows or works and what clicking it does, each base's tune, and the list
// of conversation names.
namespace voidhaul::gameflow {

struct Requirement {
    std::uint8_t type = 0;
    std::uint8_t value = 0;
    bool operator==(const Requirement&) const = default;
};

struct SpriteRule {
    std::uint8_t base = 0;
    std::uint8_t scene = 0;
    std::uint8_t sprite = 0;
    std::vector<Requirement> requirements;
    std::vector<std::uint8_t> effect;  // (code, value) pairs for the interior runtime
    bool operator==(const SpriteRule&) const = default;
};

struct BaseInfo {
    std::uint8_t base = 0;
    std::uint8_t info = 0;
    std::uint8_t tune = 0;
    std::optional<std::uint8_t> entry_link;  // the value paired with effect code 1
    std::vector<std::uint8_t> effect;
    std::optional<std::uint8_t> concourse_scene;  // the scene holding sprite 206
    bool operator==(const BaseInfo&) const = default;
};

struct GameFlow {
    struct SceneTag {
        std::uint8_t base = 0;
        std::uint8_t scene = 0;
        std::uint8_t sprite = 0;
        bool operator==(const SceneTag&) const = default;
    };

    std::vector<SpriteRule> sprite_rules;
    std::vector<SpriteRule> plain_effects;  // rules without requirements
    std::vector<BaseInfo> bases;
    std::vector<std::string> conversations;
    std::vector<SceneTag> scene_tags;
    bool operator==(const GameFlow&) const = default;
};

// Never throws: a file not led by FORM GAME gives the empty flow.
GameFlow parse_gameflow(std::span<const std::uint8_t> data);

// Linear scans in file order; null when absent, valid while the flow lives.
const SpriteRule* find_sprite_rule(const GameFlow& flow, std::uint8_t base, std::uint8_t scene, std::uint8_t sprite);
const SpriteRule* find_plain_effect(const GameFlow& flow, std::uint8_t base, std::uint8_t scene, std::uint8_t sprite);
const BaseInfo* base_info(const GameFlow& flow, std::uint8_t base);
bool scene_has_records(const GameFlow& flow, std::uint8_t base, std::uint8_t scene);

}  // namespace voidhaul::gameflow
