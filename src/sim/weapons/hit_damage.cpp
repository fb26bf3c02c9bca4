#include "sim/weapons/hit_damage.h"

#include <algorithm>
#include <cmath>

#include "sim/npc/ship.h"
#include "sim/vector_math.h"

namespace voidhaul::sim {

namespace {

const guns::GunType* gun_of(const Projectile& round, const WeaponCatalogs& catalogs) {
    return gun_at(catalogs, round.gun_index);
}

const guns::MissileType* ordnance_of(const Projectile& round, const WeaponCatalogs& catalogs) {
    return round.ordnance_index >= 0 ? ordnance_at(catalogs, round.ordnance_index) : nullptr;
}

bool decoded(const Projectile& round, const guns::MissileType& type) {
    return round.keyed_target_id != 0 && type.phase_decode.present;
}

}  // namespace

bool phase_shield_up(const ShieldArmourState& state) {
    if (!state.shield_phase || !state.has_shield || !(state.shield_damage_percent < 100.0f)) return false;
    return !(state.shield_levels > 0 && state.shield_level < 1);
}

const guns::Submunitions* submunition_release_block(const Projectile& round, const WeaponCatalogs& catalogs) {
    const guns::Submunitions* block = nullptr;
    if (round.submunition_source >= 0) {
        if (const guns::GunType* g = gun_at(catalogs, round.submunition_source)) block = &g->submunitions;
    } else if (round.submunition_source <= -2) {
        if (const guns::MissileType* m = ordnance_at(catalogs, -2 - round.submunition_source)) block = &m->submunitions;
    }
    return block && block->present ? block : nullptr;
}

float projectile_damage(const Projectile& round, const WeaponCatalogs& catalogs) {
    if (round.ordnance_index >= 0 && round.damage_set) return round.damage;
    if (const guns::MissileType* type = ordnance_of(round, catalogs)) {
        if (decoded(round, *type) && type->phase_decode.has_damage) return static_cast<float>(type->phase_decode.damage);
        return std::fabs(static_cast<float>(type->damage));
    }
    const guns::GunType* gun = gun_of(round, catalogs);
    if (!gun) return 0.0f;
    const guns::Submunitions* release = submunition_release_block(round, catalogs);
    if (release && release->has_damage) return static_cast<float>(release->damage) * round.damage_scale;
    return std::fabs(static_cast<float>(gun->damage)) * round.damage_scale;
}

guns::DamageProfile projectile_damage_profile(const Projectile& round, const WeaponCatalogs& catalogs) {
    if (round.ordnance_index >= 0 && round.damage_set) return round.damage_profile;
    if (const guns::MissileType* type = ordnance_of(round, catalogs)) {
        if (decoded(round, *type) && type->phase_decode.has_profile) return type->phase_decode.profile;
        return type->profile;
    }
    if (const guns::GunType* gun = gun_of(round, catalogs)) return gun->profile;
    return {};
}

guns::Lethal projectile_lethal_block(const Projectile& round, const WeaponCatalogs& catalogs) {
    if (const guns::MissileType* type = ordnance_of(round, catalogs)) return type->lethal;
    if (const guns::GunType* gun = gun_of(round, catalogs)) return gun->lethal;
    return {};
}

bool projectile_lethal(const Projectile& round, const WeaponCatalogs& catalogs) {
    return projectile_lethal_block(round, catalogs).ships;
}

const guns::Warhead* projectile_warhead(const Projectile& round, const WeaponCatalogs& catalogs) {
    if (!round.has_warhead) return nullptr;
    const guns::Warhead* w = nullptr;
    if (round.ordnance_index >= 0) {
        if (const guns::MissileType* type = ordnance_of(round, catalogs)) w = &type->warhead;
    } else if (const guns::GunType* gun = gun_of(round, catalogs)) {
        w = &gun->warhead;
    }
    return w && w->present ? w : nullptr;
}

const guns::Submunitions* projectile_submunitions(const Projectile& round, const WeaponCatalogs& catalogs) {
    if (!round.has_submunitions) return nullptr;
    if (round.ordnance_index >= 0) {
        const guns::MissileType* type = ordnance_of(round, catalogs);
        if (type && type->submunitions.present && type->submunitions.gun >= 0) return &type->submunitions;
        return nullptr;
    }
    const guns::GunType* gun = gun_of(round, catalogs);
    return gun && gun->submunitions.present ? &gun->submunitions : nullptr;
}

std::int32_t projectile_shot_pellets(const Projectile& round, const WeaponCatalogs& catalogs) {
    if (round.ordnance_index >= 0) return 1;
    const guns::GunType* gun = gun_of(round, catalogs);
    if (!gun) return 1;
    if (round.submunition_source != -1) {
        const guns::Submunitions* release = submunition_release_block(round, catalogs);
        return release ? std::clamp(release->count, 1, 16) : 1;
    }
    return gun->shot.pellets < 2 ? 1 : std::min(gun->shot.pellets, 16);
}

float roll_hit_damage(float damage, bool full_damage, Rng& rng) {
    const float r = static_cast<float>(rand15(rng));
    if (full_damage) return damage;
    return ((r / 32768.0f) * (damage / 2.0f) + damage + 1.0f) / 2.0f;
}

HitOutcome apply_hit_to_defence(ShieldArmourState& state, std::int32_t facing, float d,
                                const guns::DamageProfile& profile, bool lethal, bool keyed) {
    const std::size_t f = facing >= 0 && facing <= 3 ? static_cast<std::size_t>(facing) : 0;
    HitOutcome out;
    out.rolled_damage = d;
    if (lethal) {
        out.armour_damage = out.armour_applied = state.armour[f];
        state.armour.fill(0.0f);
        out.destroyed = true;
        return out;
    }
    float bypass = profile.shield_bypass;
    float& shield = state.shield[f];
    if (phase_shield_up(state) && shield > 0.0f) {
        if (!profile.penetrates_phase && !keyed) {
            out.phase_blocked = true;
            out.shield_absorbed = d;
            return out;
        }
        if (profile.bypasses_phase) bypass = 1.0f;
    }
    const bool neutral = profile.shields == 1.0f && profile.armour == 1.0f && bypass == 0.0f;
    const bool shielded = state.has_shield && shield > 0.0f;
    if (neutral) {
        if (shielded) {
            const float s = shield;
            const float c = state.shield_damage_factor > 0.0f ? state.shield_damage_factor / 256.0f : 1.0f;
            if (s - d * c >= 0.0f) {
                shield = s - d * c;
                out.shield_absorbed = d;
            } else {
                shield = 0.0f;
                out.shield_absorbed = s / c;
                out.armour_damage = d - s / c;
            }
        } else {
            out.armour_damage = d;
        }
    } else {
        float through = d;
        if (shielded) {
            const float s = shield;
            const float p = d - bypass * d;
            out.shield_absorbed = p > 0.0f ? p : 0.0f;
            through = bypass * d;
            if (p > 0.0f) {
                const float c = state.shield_damage_factor > 0.0f
                                    ? profile.shields * state.shield_damage_factor / 256.0f
                                    : profile.shields;
                if (c > 0.0f) {
                    if (s - p * c >= 0.0f) {
                        shield = s - p * c;
                    } else {
                        shield = 0.0f;
                        out.shield_absorbed = s / c;
                        through += (p * c - s) / c;
                    }
                }
            }
        }
        out.armour_damage = through > 0.0f ? through * profile.armour : 0.0f;
    }
    if (out.armour_damage > 0.0f) {
        out.armour_applied = out.armour_damage * state.skeleton_armour;
        state.armour[f] = std::max(0.0f, state.armour[f] - out.armour_applied);
        out.destroyed = std::any_of(state.armour.begin(), state.armour.end(), [](float a) { return a <= 0.0f; });
    }
    return out;
}

void apply_npc_equipment_hit(NpcShip& ship, ShieldArmourState& state, std::int32_t facing, float x, Rng& rng) {
    if (!(x > 0.0f) || facing < 0) return;
    EquipmentCondition& eq = ship.equipment;
    const float big_x = x * eq.component_damage_scale;
    const std::int32_t strength = truncate_i32(big_x);
    if (big_x > 0.0f) {
        for (const int item : mobility_items_for_facing(facing)) {
            apply_mobility_item(eq.mobility, eq.maxima, strength, item, rng);
        }
    }
    for (std::vector<MountWear>* list : {&eq.gun_wear, &eq.launcher_wear}) {
        for (MountWear& w : *list) {
            if (w.component != facing || w.exempt || w.limit <= 0 || !(w.wear < static_cast<float>(w.limit))) continue;
            w.wear = std::min(w.wear + static_cast<float>(hit_roll(strength, rng)), static_cast<float>(w.limit));
        }
    }
    for (EnergyGenerator& g : eq.generators) {
        if (!g.present || g.hit_points <= 0 || !sits_on(g.facings, facing)) continue;
        g.damage_percent += static_cast<float>(hit_percent_points(hit_roll(strength, rng)) / g.hit_points);
    }
    const float scanner_x = x * eq.scanner_damage_scale;
    if (eq.scanner.fitted && eq.scanner.points > 0 && scanner_x > 0.0f && sits_on(eq.scanner.facings, facing)) {
        const std::int32_t roll = hit_roll(truncate_i32(scanner_x), rng);
        eq.scanner.damage_percent += static_cast<float>(hit_percent_points(roll) / eq.scanner.points);
    }
    if (state.shield_hit_points > 0 && state.has_shield && big_x > 0.0f && sits_on(state.shield_table, facing)) {
        state.shield_damage_percent +=
            static_cast<float>(hit_percent_points(hit_roll(strength, rng)) / state.shield_hit_points);
    }
    if (state.has_shield && state.shield_damage_percent >= 100.0f) {
        state.shield_level = 0;
        state.shield.fill(0.0f);
    }
    if (eq.jump_drive.fitted && eq.jump_drive.points > 0 && big_x > 0.0f && sits_on(eq.jump_drive.facings, facing)) {
        eq.jump_drive.damage_percent +=
            static_cast<float>(hit_percent_points(hit_roll(strength, rng)) / eq.jump_drive.points);
    }
    if (facing != 1) return;
    rand15(rng);  // drawn and discarded, as the stock game does
    const std::int32_t chance = truncate_i32(x);
    for (std::size_t i = 0; i < ship.cargo.size();) {
        ShipCargoStack& stack = ship.cargo[i];
        if (stack.flag != 0 || stack.commodity == 42 || stack.commodity == 49) {
            ++i;
            continue;
        }
        const std::int32_t r1 = rand15(rng);
        const std::int32_t r2 = rand15(rng);
        if (r1 * 100 / 32768 < chance && r2 <= 16383) {
            if (stack.amount <= 1) {
                ship.cargo.erase(ship.cargo.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            --stack.amount;
        }
        ++i;
    }
}

}  // namespace voidhaul::sim
