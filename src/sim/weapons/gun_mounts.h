#pragma once

#include <cstdint>
#include <vector>

#include "sim/weapons/gun_fire.h"

// The mount rules of gun fire: which mounts a request is about, their toggles, the wear
// roll and the jam delay.
namespace voidhaul::sim::gun_rules {

const std::vector<skeleton::Hardpoint>& no_hardpoints();

// The layout's gun role of a hardpoint (-1 body, -2 not listed, n turret seat n) and its
// turret-gun slot (-3 none); -2 and -3 above 31.
std::int32_t layout_gun_role(const PlayerHardpointLayout& layout, std::int32_t hardpoint);
std::int32_t layout_gun_slot(const PlayerHardpointLayout& layout, std::int32_t hardpoint);

bool in_group(const GunFireRequest& request, const std::vector<skeleton::Hardpoint>& hardpoints,
              std::int32_t hardpoint);
bool toggle_allows(const GunFireRequest& request, std::int32_t hardpoint);

// The per-mount wear roll of a shot: the wear list's entry when there is one, else the
// mount's own percentage with the gun's wear limit. True when the mount fails.
bool wear_roll_fails(const GunFireRequest& request, std::size_t mount_index, const savegame::GunMount& mount,
                     const guns::GunType& gun, Rng& rng);

float jam_delay(const GunFireRequest& request, const guns::GunType& gun);

bool ai_pass_holds_fire(const GunFireRequest& request, const guns::GunType& gun);

// Heat after a shot; true when the mount overheats.
bool heat_after_shot(GunMountState& state, const guns::GunType& gun);

// The turret a hardpoint belongs to: its skeleton turret byte - 1; without an entry -1 up to
// id 4 and (id - 5) / 3 above.
std::int32_t hardpoint_turret_index(const std::vector<skeleton::Hardpoint>& hardpoints, std::int32_t hardpoint);

}  // namespace voidhaul::sim::gun_rules
