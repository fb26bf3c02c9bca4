#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Comm faces: the layer pictures and offsets of each character (\FACES.IFF) and the eye frames
// and expressions (\EYES.IFF). Pictures are selected here, not decoded.
namespace voidhaul::faces {

struct LayerOffset {
    std::int16_t x = 0;
    std::int16_t y = 0;

    friend bool operator==(const LayerOffset&, const LayerOffset&) = default;
};

enum LayerSlot : std::size_t { kEyesLayer = 0, kMouthLayer = 1, kUniformLayer = 2, kHandLayer = 3 };

struct CharacterLayers {
    std::string name;
    std::uint16_t head = 0;
    std::uint16_t eyes = 0;
    std::uint16_t mouth = 0;
    std::uint16_t uniform = 0;
    std::optional<std::uint16_t> hand;
    bool newf = false;  // the portrait log marks such characters " (STATFAC2)"
    bool has_offsets = false;
    // Relative to the head, indexed by LayerSlot: eyes, mouth, uniform, hand.
    std::array<LayerOffset, 4> offsets{};
};

struct RandomTemplates {
    std::array<std::uint8_t, 8> rndm{};
    std::array<std::uint8_t, 8> rndf{};
    bool found = false;  // both an RNDM and an RNDF form were seen
};

struct EyeDef {
    std::string name;
    std::uint16_t key = 0;
    std::uint16_t frame = 0;
};

struct EyeExpressionEntry {
    std::string name;  // an eye definition's name
    std::uint16_t chance = 0;
    std::uint16_t pose_value = 0;
};

struct EyeExpression {
    std::string name;
    std::uint16_t blink_chance = 0;  // percent of animation ticks that show the blink frame
    std::vector<EyeExpressionEntry> entries;
};

// Empty when the file does not begin with a form FACE.
std::map<std::string, CharacterLayers> parse_faces_iff(std::span<const std::uint8_t> bytes);
RandomTemplates parse_faces_random_templates(std::span<const std::uint8_t> bytes);
// The PALT chunk as stored, or an empty buffer.
std::vector<std::uint8_t> parse_faces_palt_bytes(std::span<const std::uint8_t> bytes);

std::vector<EyeExpression> parse_eye_expressions(std::span<const std::uint8_t> bytes);
std::vector<EyeDef> parse_eyes_defs(std::span<const std::uint8_t> bytes);

// The frame of the first definition with exactly that name (or key), else 0.
std::uint16_t eye_frame_for_name(const std::vector<EyeDef>& defs, std::string_view name);
std::uint16_t eye_frame_for_key(const std::vector<EyeDef>& defs, std::uint16_t key);

}  // namespace voidhaul::faces
