#include "formats/scenes/gameflow.h"

#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

#include <algorithm>

namespace voidhaul::gameflow {

namespace {

using Bytes = std::span<const std::uint8_t>;

iff::ChunkList children(Bytes file, const iff::Chunk& form) {
    return iff::children_of(file, form);
}

// The payload of the first plain chunk with the tag, or none.
std::optional<Bytes> first(Bytes file, const iff::ChunkList& kids, const char* tag) {
    for (const auto& c : kids) {
        if (!c.is_form && c.tag == tag) return iff::payload_of(file, c);
    }
    return std::nullopt;
}

std::vector<std::uint8_t> copy(Bytes b) { return {b.begin(), b.end()}; }

// SPRT: INFO (u8 sprite number), REQU ((type, value) pairs), EFCT ((code, value) pairs).
void read_sprite(Bytes file, const iff::Chunk& form, std::uint8_t base, std::uint8_t scene, GameFlow& flow,
                 BaseInfo& info) {
    const auto kids = children(file, form);
    const auto number = first(file, kids, "INFO");
    if (!number || number->empty()) return;
    const std::uint8_t sprite = (*number)[0];
    flow.scene_tags.push_back({base, scene, sprite});
    if (sprite == 206) info.concourse_scene = scene;
    const auto requ = first(file, kids, "REQU");
    const auto efct = first(file, kids, "EFCT");
    if (requ && requ->size() >= 2) {
        SpriteRule rule{base, scene, sprite, {}, efct ? copy(*efct) : std::vector<std::uint8_t>{}};
        for (std::size_t i = 0; i + 1 < requ->size(); i += 2) rule.requirements.push_back({(*requ)[i], (*requ)[i + 1]});
        flow.sprite_rules.push_back(std::move(rule));
    } else if (efct && efct->size() >= 2) {
        flow.plain_effects.push_back({base, scene, sprite, {}, copy(*efct)});
    }
}

// MISS: INFO (u8 info code), TUNE (u8), EFCT ((code, value) pairs), FORM SCEN per scene
// (INFO: u8 scene number; FORM SPRT per sprite or region).
void read_base(Bytes file, const iff::Chunk& form, GameFlow& flow) {
    const auto kids = children(file, form);
    const auto info_chunk = first(file, kids, "INFO");
    if (!info_chunk || info_chunk->empty()) return;
    BaseInfo info;
    info.base = static_cast<std::uint8_t>(flow.bases.size());
    info.info = (*info_chunk)[0];
    if (const auto tune = first(file, kids, "TUNE"); tune && !tune->empty()) info.tune = (*tune)[0];
    if (const auto efct = first(file, kids, "EFCT"); efct && efct->size() >= 2) {
        info.effect = copy(*efct);
        for (std::size_t i = 0; i + 1 < efct->size(); i += 2) {
            if ((*efct)[i] == 1) {
                info.entry_link = (*efct)[i + 1];
                break;
            }
        }
    }
    for (const auto& scen : kids) {
        if (!scen.is_form || scen.form_type != "SCEN") continue;
        const auto scen_kids = children(file, scen);
        const auto number = first(file, scen_kids, "INFO");
        if (!number || number->empty()) continue;
        for (const auto& sprt : scen_kids) {
            if (sprt.is_form && sprt.form_type == "SPRT") read_sprite(file, sprt, info.base, (*number)[0], flow, info);
        }
    }
    flow.bases.push_back(std::move(info));
}

// CONV DATA: 8-byte name slots, each up to its first NUL; a final partial slot is ignored.
void read_conversations(Bytes file, const iff::Chunk& form, GameFlow& flow) {
    for (const auto& c : children(file, form)) {
        if (c.is_form || c.tag != "DATA") continue;
        ByteCursor data(iff::payload_of(file, c));
        while (std::optional<std::string> name = data.fixed_text(8)) flow.conversations.push_back(std::move(*name));
    }
}

template <typename Rules>
const SpriteRule* find_rule(const Rules& rules, std::uint8_t base, std::uint8_t scene, std::uint8_t sprite) {
    for (const auto& r : rules) {
        if (r.base == base && r.scene == scene && r.sprite == sprite) return &r;
    }
    return nullptr;
}

}  // namespace

// File: FORM GAME { FORM MISS per base, in base order; FORM CONV { DATA } }. A MISS without
// an INFO does not use up a base number.
GameFlow parse_gameflow(Bytes data) {
    GameFlow flow;
    const auto top = iff::iter_chunks(data, 0, data.size());
    if (top.empty() || !top.front().is_form || top.front().form_type != "GAME") return flow;
    const auto kids = children(data, top.front());
    for (const auto& c : kids) {
        if (c.is_form && c.form_type == "MISS") read_base(data, c, flow);
    }
    for (const auto& c : kids) {
        if (c.is_form && c.form_type == "CONV") read_conversations(data, c, flow);
    }
    return flow;
}

const SpriteRule* find_sprite_rule(const GameFlow& flow, std::uint8_t base, std::uint8_t scene, std::uint8_t sprite) {
    return find_rule(flow.sprite_rules, base, scene, sprite);
}

const SpriteRule* find_plain_effect(const GameFlow& flow, std::uint8_t base, std::uint8_t scene, std::uint8_t sprite) {
    return find_rule(flow.plain_effects, base, scene, sprite);
}

const BaseInfo* base_info(const GameFlow& flow, std::uint8_t base) {
    for (const auto& b : flow.bases) {
        if (b.base == base) return &b;
    }
    return nullptr;
}

bool scene_has_records(const GameFlow& flow, std::uint8_t base, std::uint8_t scene) {
    return std::any_of(flow.scene_tags.begin(), flow.scene_tags.end(),
                       [&](const GameFlow::SceneTag& t) { return t.base == base && t.scene == scene; });
}

}  // namespace voidhaul::gameflow
