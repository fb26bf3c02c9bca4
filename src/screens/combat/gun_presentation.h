#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/saves/savegame_ship.h"
#include "formats/tables/guns.h"
#include "sim/weapons/gun_rounds.h"
#include "sim/weapons/lock_cues.h"

// What weapons mods change in how guns and rounds look and sound: one process-wide set of
// tables, installed at start-up and switched live only in frames where the mods are in
// effect, so a Classic session sees the stock answers without a rebuild.
namespace voidhaul::gpu {
struct Texture;
}

namespace voidhaul::screens {

// Sound fields index the gun sound list; -1 none.
struct GunPresentationOverride {
    int gun = 0;
    int itts_slot = -1;  // -1: the gun's own
    int fire = -1;
    int fire_far = -1;
    int charge_loop = -1;
    int charged = -1;
    int beam_loop = -1;
    int overheat = -1;
    int empty = -1;
    int detonate = -1;
    int beam_colour = -1;  // palette index; -1 the default
    float beam_width_scale = 0.0f;  // applied above 0
    float beam_length = 0.0f;       // applied above 0
};

// Each replaces the previous table; none changes whether the tables are live.
void set_gun_presentation_overrides(std::vector<GunPresentationOverride> overrides);
// The three ordnance tables are keyed by round id (entry n is the round with id n), both
// where they are filled and where they are looked up, so a stock round override and a new
// round land where the lock and launch steps look, whatever the round's catalogue position.
void set_ordnance_cues(std::vector<sim::LockCues> cues);
void set_ordnance_detonate_cues(std::vector<int> cues);
void set_ordnance_launch_cues(std::vector<int> cues);
void set_gun_presentation_live(bool live);

// Lookups answer the stock behaviour while the tables are not live; the first override of a
// gun is the only one that counts.
const GunPresentationOverride* gun_presentation_override(int gun);
int gun_detonate_cue(int gun);
// Not gated by live: the quiet twins are fixed once the sound list is built.
int quiet_twin_of_mod_cue(int sound);
int itts_slot_for_gun(int gun);
int beam_color_index_for_gun(int gun);
float beam_width_scale_for_gun(int gun);
float beam_length_for_gun(int gun, float default_length);
float beam_line_thickness_px(float base, float width_scale);

// The default beam line texture and one per palette colour in use; null where none was made.
struct GunBeamLineTextures {
    gpu::Texture* default_texture = nullptr;
    std::array<gpu::Texture*, 256> by_colour{};
};

// The texture of the gun's beam colour when it exists, else the default.
gpu::Texture* beam_line_texture_for_gun(const GunBeamLineTextures& textures, int gun);
// Distinct colours 0-255 of every override in override order, live or not.
std::vector<unsigned char> beam_color_indices_in_use();

sim::LockCues ordnance_cues(int round_id);
int ordnance_detonate_cue(int round_id);
int ordnance_launch_cue(int round_id);

// A torpedo: family code 1, or without a family code the type name "TORPTYPE".
bool ordnance_is_torpedo(const guns::MissileType& type);

// The weapons page's two text lines.
std::string weapons_mfd_ordnance_line(const guns::MissileType* ordnance, int count, std::string_view empty_text,
                                      const std::string& missile_text, const std::string& torpedo_text);
std::string weapons_mfd_gun_line(const std::vector<savegame::GunMount>& mounts, const std::vector<unsigned long>& listed,
                                 const std::vector<guns::GunType>& gun_types, bool expansion_mode,
                                 const std::vector<sim::GunRounds>& rounds, unsigned long max_name_chars,
                                 const std::function<bool(const std::string&)>& fits);

}  // namespace voidhaul::screens
