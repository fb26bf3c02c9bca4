#include "sim/weapons/gun_fire.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sim/weapons/gun_mounts.h"
#include "sim/log.h"
#include "sim/weapons/pellet_pattern.h"
#include "sim/vector_math.h"

namespace voidhaul::sim {

namespace {

using namespace gun_rules;

const char* group_word(GunFireGroup group) {
    switch (group) {
        case GunFireGroup::kForward: return "gun";
        case GunFireGroup::kTurret: return "turret gun";
        case GunFireGroup::kAimed: return "aimed gun";
    }
    return "gun";
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Rounds on hand for the gun's ammunition: the entry of its key, else what a new entry
// would start with (the rounds per mount of every mount of the ship using that key).
std::int32_t rounds_for_key(const WeaponCatalogs& catalogs, const GunFireRequest& request, const std::string& key,
                            bool create, std::size_t* entry_index) {
    for (std::size_t e = 0; e < request.rounds->size(); ++e) {
        if ((*request.rounds)[e].key == key) {
            if (entry_index) *entry_index = e;
            return (*request.rounds)[e].rounds;
        }
    }
    std::int64_t total = 0;
    for (const savegame::GunMount& m : *request.mounts) {
        const guns::GunType* g = gun_at(catalogs, gun_catalog_index(catalogs, m.type));
        if (g && g->ammo_key == key) total += g->rounds_per_mount;
    }
    const auto rounds = static_cast<std::int32_t>(std::clamp<std::int64_t>(total, 0, INT32_MAX));
    if (create) {
        request.rounds->push_back({key, rounds});
        if (entry_index) *entry_index = request.rounds->size() - 1;
    }
    return rounds;
}

// The AI's list of the four best scores; each entry keeps the mount's gun id byte.
struct RankedGuns {
    std::array<std::int32_t, 4> score{};
    std::array<std::int32_t, 4> gun_id{-1, -1, -1, -1};
    int count = 0;

    void insert(std::int32_t s, std::int32_t id) {
        int at = count;
        for (int e = 0; e < count; ++e) {
            if (s > score[e]) {
                at = e;
                break;
            }
        }
        if (at >= 4) return;
        for (int e = std::min(count, 3); e > at; --e) {
            score[e] = score[e - 1];
            gun_id[e] = gun_id[e - 1];
        }
        score[at] = s;
        gun_id[at] = id;
        count = std::min(count + 1, 4);
    }

    bool holds(std::int32_t id) const {
        for (int e = 0; e < count; ++e) {
            if (gun_id[e] == id) return true;
        }
        return false;
    }
};

// The score wraps to 16 bits in the stock game, which ranked a strong mod gun below a weak
// one; it saturates instead. Stock scores stay inside 16 bits.
std::int32_t ai_score(const GunFireRequest& request, std::size_t i, const savegame::GunMount& mount,
                      const guns::GunType& gun) {
    std::int64_t wear = 0;
    if (request.wear && i < request.wear->size()) {
        wear = truncate_i32((*request.wear)[i].wear);
    } else {
        wear = std::int64_t{mount.wear_pct} * gun.wear_limit / 100;
    }
    std::int64_t damage_term = 0;
    if (gun.lethal.ships) {
        damage_term = 8191;
    } else if (gun.shot.pellets < 2) {
        damage_term = gun.damage;
    } else {
        damage_term = std::clamp<std::int64_t>(std::int64_t{std::min(gun.shot.pellets, 16)} * gun.damage, -8191, 8191);
    }
    const AiGunRank& rank = *request.ai_rank;
    const std::int64_t sum =
        wear * rank.wear_weight + damage_term * rank.damage_weight + std::int64_t{gun.energy} * rank.energy_weight;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int16_t>::min(),
                                                              std::numeric_limits<std::int16_t>::max()));
}

RankedGuns rank_guns(const WeaponCatalogs& catalogs, const GunFireRequest& request,
                     const std::vector<skeleton::Hardpoint>& hardpoints, std::size_t n) {
    RankedGuns ranked;
    for (std::size_t i = 0; i < n; ++i) {
        const savegame::GunMount& mount = (*request.mounts)[i];
        if (!in_group(request, hardpoints, mount.hardpoint) || !toggle_allows(request, mount.hardpoint)) continue;
        if (((request.fire_mask >> i) & 1u) == 0) continue;
        const guns::GunType* gun = gun_at(catalogs, gun_catalog_index(catalogs, mount.type));
        if (!gun || gun->charge_gun || gun->beam || ai_pass_holds_fire(request, *gun)) continue;
        if (request.energy && request.energy_capacity > 0.0f) {
            const float units = request.energy_in_percent ? *request.energy * request.energy_capacity / 100.0f
                                                          : *request.energy;
            if (!(std::floor(units) > static_cast<float>(gun->energy))) continue;
        }
        if (gun->rounds_per_mount > 0) {
            if (!request.rounds) continue;
            if (rounds_for_key(catalogs, request, gun->ammo_key, false, nullptr) < gun->rounds_per_shot) continue;
        }
        const GunMountState& state = request.mount_states[i];
        if (state.cooldown > 0.0f) continue;
        if (gun->heat.capacity > 0.0f && state.locked) continue;
        const std::int32_t score = ai_score(request, i, mount, *gun);
        if (score <= 0) continue;
        ranked.insert(score, mount.type);
    }
    const int keep = std::clamp(request.ai_rank->gun_count, 0, 4);
    ranked.count = std::min(ranked.count, keep);
    return ranked;
}

float refire_jitter(const GunFireRequest& request, const guns::GunType& gun, Rng& rng) {
    if (!request.ai_rank || !(gun.ai.refire_jitter_s > 0.0f)) return 0.0f;
    return static_cast<float>(rand15(rng)) / 32768.0f * gun.ai.refire_jitter_s;
}


}  // namespace

namespace gun_rules {

// Heat after a shot; true when the mount overheats.
bool heat_after_shot(GunMountState& state, const guns::GunType& gun) {
    const float capacity = gun.heat.capacity;
    if (!(capacity > 0.0f)) return false;
    const float h = gun.heat.per_shot;
    state.heat_block = gun.heat;
    state.since_shot = 0.0f;
    state.heat = std::min(state.heat + h, capacity);
    if (capacity <= state.heat + std::max(0.0005f * h, 0.0001f)) {
        state.locked = true;
        state.lock_left = gun.heat.lock_s;
        state.burst_continues = false;
        return true;
    }
    state.burst_continues = gun.heat.whole_burst && !gun.charge_gun;
    return false;
}

}  // namespace gun_rules

GunFireResult try_fire_guns(ProjectilePool& pool, const WeaponCatalogs& catalogs, const GunFireRequest& request,
                            Rng& rng) {
    GunFireResult result;
    if (!request.mounts || !request.mount_states || !catalogs.guns || !catalogs.art) return result;
    const std::vector<skeleton::Hardpoint>& hardpoints = request.hardpoints ? *request.hardpoints : no_hardpoints();
    const std::size_t n = static_cast<std::size_t>(
        std::min<std::uint64_t>({request.mounts->size(), request.mount_limit, std::uint64_t{kMaxGunMounts}}));
    RankedGuns ranked;
    if (request.ai_rank) ranked = rank_guns(catalogs, request, hardpoints, n);
    const std::uint64_t seed_base = shot_seed_base(request.shot_id, request.owner_id, request.time_ns);
    const bool tracing = log_level() > 0;

    for (std::size_t i = 0; i < n; ++i) {
        const savegame::GunMount& mount = (*request.mounts)[i];
        const std::uint32_t bit = 1u << i;
        if (!in_group(request, hardpoints, mount.hardpoint) || !toggle_allows(request, mount.hardpoint)) continue;
        if ((request.fire_mask & bit) == 0) continue;
        const std::int32_t index = gun_catalog_index(catalogs, mount.type);
        if (index < 0) continue;
        const guns::GunType& gun = (*catalogs.guns)[static_cast<std::size_t>(index)];
        if (ai_pass_holds_fire(request, gun)) continue;
        if (request.ai_rank && !(gun.charge_gun && request.charges) && !ranked.holds(mount.type)) continue;
        if (gun.beam) continue;
        float level = -1.0f;
        if (gun.charge_gun) {
            if (!request.charges) continue;
            ChargeState& charge = request.charges[i];
            if (request.release_full_charge && charge.full) {
                charge = ChargeState{};
                level = 1.0f;
            } else {
                level = charge.release_level;
            }
            charge.release_level = -1.0f;
            if (level < 0.0f) continue;
        } else if (!request.trigger && !(request.mount_states[i].burst_continues && gun.heat.whole_burst)) {
            continue;
        }
        GunMountState& state = request.mount_states[i];
        if (state.cooldown > 0.0f) continue;
        if (gun.heat.capacity > 0.0f && state.locked) continue;
        if (request.target_distance > 0.0f) {
            float reach = gun.velocity * gun.lifetime_s;
            if (gun.warhead.present) reach += gun.warhead.fuse_radius;
            if (request.target_distance > reach) continue;
        }
        std::size_t rounds_entry = 0;
        const bool uses_rounds = gun.rounds_per_mount > 0;
        if (uses_rounds) {
            if (!request.rounds) continue;
            if (rounds_for_key(catalogs, request, gun.ammo_key, true, &rounds_entry) < gun.rounds_per_shot) {
                result.no_rounds_mask |= bit;
                continue;
            }
        }
        float cost = 0.0f;
        if (request.energy) {
            if (request.energy_in_percent) {
                cost = static_cast<float>(gun.energy) / std::max(request.energy_capacity, 1.0f) * 100.0f;
            } else if (request.energy_capacity > 0.0f) {
                cost = static_cast<float>(gun.energy);
            }
            if (cost > *request.energy) {
                result.no_energy_mask |= bit;
                continue;
            }
        }
        if (wear_roll_fails(request, i, mount, gun, rng)) {
            state.cooldown = jam_delay(request, gun);
            result.jammed_mask |= bit;
            continue;
        }
        // The player's shot looks for its slot before it spends: a full pool used to take
        // the energy and rounds of a shot that never flew.
        if (!request.spend_when_pool_full && !acquire_projectile(pool)) return result;
        if (request.energy) *request.energy -= cost;
        if (uses_rounds) (*request.rounds)[rounds_entry].rounds -= gun.rounds_per_shot;
        if (wear_roll_fails(request, i, mount, gun, rng)) {
            result.jammed_mask |= bit;
            continue;
        }
        Projectile* first = acquire_projectile(pool);
        if (!first) {
            // NPC callers: the mount still takes its refire time and heat.
            state.cooldown = gun.refire_s + refire_jitter(request, gun, rng);
            if (heat_after_shot(state, gun)) result.overheated_mask |= bit;
            continue;
        }

        const std::int32_t pellets = gun.shot.pellets >= 2 ? std::min(gun.shot.pellets, 16) : 1;
        const bool spread = pellets > 1 || gun.shot.spread_deg > 0.0f || gun.shot.dispersion_deg > 0.0f;
        const std::int32_t art_index =
            static_cast<std::size_t>(index) < catalogs.art->gun_art.size() ? catalogs.art->gun_art[static_cast<std::size_t>(index)]
                                                                            : -1;
        const float speed_scale = level >= 0.0f ? lerp(gun.charge.speed.none, gun.charge.speed.full, level) : 1.0f;
        const Vector3 muzzle = request.group == GunFireGroup::kAimed
                                   ? Vector3{0.0f, 0.0f, request.aimed_muzzle_z}
                                   : gun_muzzle_local(mount.hardpoint, request.group, hardpoints, request.turret_offset,
                                                      request.turret_frame, request.layout);
        std::int32_t first_slot = -1;
        for (std::int32_t k = 0; k < pellets; ++k) {
            Projectile* round = k == 0 ? first : acquire_projectile(pool);
            if (!round) break;
            const std::uint64_t seed = pellet_seed(seed_base, static_cast<std::int32_t>(i), k);
            Vector3 direction;
            if (spread) direction = pellet_direction(gun.shot, seed, k);
            spawn_projectile_in_frame(*round, request.position, request.orientation, muzzle, speed_scale * gun.velocity,
                                      request.velocity, gun.lifetime_s, art_index, catalogs.art, false, request.time_ns,
                                      spread ? &direction : nullptr);
            round->gun_index = index;
            round->has_warhead = gun.warhead.present;
            if (gun.submunitions.present) {
                round->has_submunitions = true;
                round->pattern_seed = seed;
                round->launcher_up = request.orientation.row(1);
            }
            if (level >= 0.0f) {
                round->damage_scale = lerp(gun.charge.damage.none, gun.charge.damage.full, level);
                round->charge_level = static_cast<std::uint8_t>(std::lround(254.0f * std::min(level, 1.0f)) + 1);
                const float size = lerp(gun.charge.size.none, gun.charge.size.full, level) * static_cast<float>(round->size);
                round->size = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(size)));
            }
            round->owner_id = request.owner_id;
            round->player_round = request.from_player;
            round->pellet = static_cast<std::uint8_t>(k);
            round->shot_sequence = request.shot_id;
            round->mount = static_cast<std::uint8_t>(i);
            round->predicted = request.predicted;
            round->prediction_deadline_ns = request.predicted ? request.prediction_deadline_ns : 0;
            if (request.net_id_source) round->net_id = request.net_id_source();
            const std::int32_t slot = slot_of(pool, *round);
            if (k == 0) first_slot = slot;
            if (tracing) {
                log_message(LogSeverity::kTrace, "gunfire",
                            "%s %u %s mount=%d catalog=%d pellet=%d pos=(%.0f,%.0f,%.0f) vel=(%.0f,%.0f,%.0f)",
                            request.from_player ? "player" : "npc", request.owner_id, group_word(request.group),
                            mount.hardpoint, index, k, round->position.x, round->position.y, round->position.z,
                            round->velocity.x, round->velocity.y, round->velocity.z);
            }
            if (result.round_count < kMaxRecordedRounds) result.round_slots[static_cast<std::size_t>(result.round_count)] = slot;
            ++result.round_count;
        }

        const float scale = request.refire_scale > 0.0f ? request.refire_scale : 1.0f;
        state.cooldown = gun.refire_s / scale + refire_jitter(request, gun, rng);
        if (heat_after_shot(state, gun)) result.overheated_mask |= bit;
        if (result.guns_fired < kMaxRecordedGuns) {
            const auto e = static_cast<std::size_t>(result.guns_fired);
            result.mount_indices[e] = static_cast<std::int32_t>(i);
            result.gun_types[e] = index;
            result.first_rounds[e] = first_slot;
        }
        ++result.guns_fired;
    }
    return result;
}

}  // namespace voidhaul::sim
