#pragma once

#include "formats/assets/shp.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// OPTIONS.IFF: the scenes of the base interiors, each with its background tiles, palette,
// animated sprites and click regions, the landed ship's picture and a bar patron's look.
namespace voidhaul::scene {

struct BackTile {
    std::uint16_t flag = 0;
    std::uint16_t entry = 0;  // top-level index of the scene-picture leaves
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint16_t extra = 0;  // 0 for an 8-byte SHAP
    bool operator==(const BackTile&) const = default;
};

// A click region or, with has_shape set, an animated sprite. Texts are in the stock font codes.
struct RectInfo {
    bool is_regn = false;
    std::uint8_t info = 0;
    std::string label;
    std::string alt_label;  // shown in place of label when set (the English stock label)
    bool from_sprite = false;
    std::array<std::uint16_t, 8> cord{};
    bool has_shape = false;
    std::uint8_t type = 0;
    std::uint16_t entry = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::vector<std::uint16_t> sequence;
    bool click_to_play = false;
    std::array<std::uint16_t, 2> hover{};
    bool has_hover = false;
    bool operator==(const RectInfo&) const = default;
};

struct Scene {
    std::int32_t index = 0;    // position among the non-zero table entries
    std::uint64_t offset = 0;  // the table entry
    std::optional<std::uint16_t> palt;
    std::optional<std::uint64_t> ship_offset;  // the ship SHAP's payload offset in the file
    std::vector<BackTile> tiles;
    std::vector<RectInfo> rects;
    std::optional<std::array<std::uint8_t, 9>> look;
    bool operator==(const Scene&) const = default;
};

// A bar patron drawn from a part bank; absent groups are not drawn.
struct PartBankFigure {
    bool second_bank = false;  // RANDFEML.PAK rather than RANDMALE.PAK
    std::optional<std::int32_t> nose_frame;
    std::optional<std::int32_t> mouth_group;
    std::optional<std::int32_t> hair_group;
    std::optional<std::int32_t> eyes_group;
    std::optional<std::int32_t> unif_group;
    std::optional<std::int32_t> hand_group;
    bool operator==(const PartBankFigure&) const = default;
};

// Throws std::runtime_error for a broken frame: "OPTIONS.IFF: no top-level FORM",
// "OPTIONS.IFF: no TABL chunk found", "OPTIONS.IFF: scene offset past the end of the file",
// "OPTIONS.IFF: scene blob has no top-level FORM". Short chunks are ignored.
std::vector<Scene> iter_scenes(std::span<const std::uint8_t> data);

// The SHP blob at `offset` whose first word is its own length; empty when it does not fit.
std::vector<shp::Image> decode_ship_frames(std::span<const std::uint8_t> data, std::uint64_t offset);

std::optional<PartBankFigure> decode_part_bank_figure(const std::array<std::uint8_t, 9>& look);

}  // namespace voidhaul::scene
