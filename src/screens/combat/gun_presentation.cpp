#include "screens/combat/gun_presentation.h"

#include <algorithm>
#include <cstdint>

namespace voidhaul::screens {
namespace {

struct PresentationTables {
    std::vector<GunPresentationOverride> guns;
    std::vector<sim::LockCues> lock_cues;
    std::vector<int> detonate_cues;
    std::vector<int> launch_cues;
    bool live = false;
};

PresentationTables& tables() {
    static PresentationTables t;
    return t;
}

const GunPresentationOverride* first_override(int gun) {
    for (const auto& o : tables().guns) {
        if (o.gun == gun) return &o;
    }
    return nullptr;
}

template <typename T>
T live_entry(const std::vector<T>& table, int key, T fallback) {
    if (!tables().live || key < 0 || static_cast<std::size_t>(key) >= table.size()) return fallback;
    return table[static_cast<std::size_t>(key)];
}

struct GunLineEntry {
    std::string name;
    long long count = -1;
    bool repeat = false;
};

std::string compose(const std::vector<GunLineEntry>& entries, bool show_repeats, bool compact) {
    std::string text;
    bool first = true;
    for (const auto& e : entries) {
        if (e.repeat && !show_repeats) continue;
        if (!first) text += ',';
        first = false;
        text += e.name;
        if (e.count >= 0) {
            text += '(';
            text += compact && e.count > 999 ? std::to_string(e.count / 1000) + "k" : std::to_string(e.count);
            text += ')';
        }
    }
    return text;
}

int catalogue_index(int gun, bool expansion, std::size_t size) {
    const int index = gun == 8 && expansion ? 11 : gun;
    return index >= 0 && static_cast<std::size_t>(index) < size ? index : -1;
}

}  // namespace

void set_gun_presentation_overrides(std::vector<GunPresentationOverride> overrides) {
    tables().guns = std::move(overrides);
}
void set_ordnance_cues(std::vector<sim::LockCues> cues) { tables().lock_cues = std::move(cues); }
void set_ordnance_detonate_cues(std::vector<int> cues) { tables().detonate_cues = std::move(cues); }
void set_ordnance_launch_cues(std::vector<int> cues) { tables().launch_cues = std::move(cues); }
void set_gun_presentation_live(bool live) { tables().live = live; }

const GunPresentationOverride* gun_presentation_override(int gun) {
    return tables().live ? first_override(gun) : nullptr;
}

int gun_detonate_cue(int gun) {
    const auto* o = gun_presentation_override(gun);
    return o ? o->detonate : -1;
}

int quiet_twin_of_mod_cue(int sound) {
    for (const auto& o : tables().guns) {
        if (o.fire == sound && o.fire_far >= 0) return o.fire_far;
    }
    return -1;
}

int itts_slot_for_gun(int gun) {
    const auto* o = gun_presentation_override(gun);
    return o && o->itts_slot >= 0 ? o->itts_slot : gun;
}

int beam_color_index_for_gun(int gun) {
    const auto* o = gun_presentation_override(gun);
    return o ? o->beam_colour : -1;
}

float beam_width_scale_for_gun(int gun) {
    const auto* o = gun_presentation_override(gun);
    return o && o->beam_width_scale > 0.0f ? o->beam_width_scale : 1.0f;
}

float beam_length_for_gun(int gun, float default_length) {
    const auto* o = gun_presentation_override(gun);
    return o && o->beam_length > 0.0f ? o->beam_length : default_length;
}

float beam_line_thickness_px(float base, float width_scale) { return base * std::max(0.5f, width_scale); }

gpu::Texture* beam_line_texture_for_gun(const GunBeamLineTextures& textures, int gun) {
    const int colour = beam_color_index_for_gun(gun);
    if (colour >= 0 && colour <= 255 && textures.by_colour[static_cast<std::size_t>(colour)] != nullptr) {
        return textures.by_colour[static_cast<std::size_t>(colour)];
    }
    return textures.default_texture;
}

std::vector<unsigned char> beam_color_indices_in_use() {
    std::vector<unsigned char> colours;
    for (const auto& o : tables().guns) {
        if (o.beam_colour < 0 || o.beam_colour > 255) continue;
        const auto c = static_cast<unsigned char>(o.beam_colour);
        if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
    }
    return colours;
}

sim::LockCues ordnance_cues(int round_id) { return live_entry(tables().lock_cues, round_id, sim::LockCues{}); }
int ordnance_detonate_cue(int round_id) { return live_entry(tables().detonate_cues, round_id, -1); }
int ordnance_launch_cue(int round_id) { return live_entry(tables().launch_cues, round_id, -1); }

bool ordnance_is_torpedo(const guns::MissileType& type) {
    if (type.has_family) return type.family == guns::kFamilyTorpedo;
    return type.type_name == "TORPTYPE";
}

std::string weapons_mfd_ordnance_line(const guns::MissileType* ordnance, int count, std::string_view empty_text,
                                      const std::string& missile_text, const std::string& torpedo_text) {
    if (!ordnance) return missile_text;
    if (count > 0) return ordnance->short_name + " (" + std::to_string(count) + ")";
    if (!empty_text.empty()) return std::string(empty_text);
    return ordnance_is_torpedo(*ordnance) ? torpedo_text : missile_text;
}

std::string weapons_mfd_gun_line(const std::vector<savegame::GunMount>& mounts, const std::vector<unsigned long>& listed,
                                 const std::vector<guns::GunType>& gun_types, bool expansion_mode,
                                 const std::vector<sim::GunRounds>& rounds, unsigned long max_name_chars,
                                 const std::function<bool(const std::string&)>& fits) {
    std::vector<GunLineEntry> entries;
    std::vector<std::string> keys_met;
    for (const unsigned long m : listed) {
        if (m >= mounts.size()) continue;
        const int g = catalogue_index(mounts[m].type, expansion_mode, gun_types.size());
        if (g < 0) continue;
        const auto& gun = gun_types[static_cast<std::size_t>(g)];
        GunLineEntry entry{gun.short_name.substr(0, max_name_chars)};
        if (gun.rounds_per_mount > 0) {
            if (std::find(keys_met.begin(), keys_met.end(), gun.ammo_key) != keys_met.end()) {
                entry.repeat = true;
            } else {
                keys_met.push_back(gun.ammo_key);
                const auto held = std::find_if(rounds.begin(), rounds.end(),
                                               [&](const sim::GunRounds& r) { return r.key == gun.ammo_key; });
                long long count = 0;
                if (held != rounds.end()) {
                    count = held->rounds;
                } else {
                    // Nothing drawn yet: the full load of every fitted mount of the key.
                    for (const auto& mount : mounts) {
                        const int other = catalogue_index(mount.type, expansion_mode, gun_types.size());
                        if (other < 0) continue;
                        const auto& t = gun_types[static_cast<std::size_t>(other)];
                        if (t.rounds_per_mount > 0 && t.ammo_key == gun.ammo_key) count += t.rounds_per_mount;
                    }
                }
                entry.count = std::max(count, 0LL);
            }
        }
        entries.push_back(std::move(entry));
    }
    std::string text = compose(entries, true, false);
    if (!fits || fits(text)) return text;
    text = compose(entries, false, false);
    if (fits(text)) return text;
    text = compose(entries, false, true);
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        if (fits(text)) break;
        if (e->count >= 0) {
            e->count = -1;
            text = compose(entries, false, true);
        }
    }
    return text;
}

}  // namespace voidhaul::screens
