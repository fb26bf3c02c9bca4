#include "screens/combat/player_hit.h"

#include <algorithm>

#include "sim/vector_math.h"

namespace voidhaul::screens {

namespace {

constexpr std::int32_t kFacingRight = 1;
constexpr std::int32_t kFacingFront = 2;
constexpr std::uint8_t kCodeNeverDropped = '*';
constexpr std::uint8_t kCodeKept = '1';

void damage_equipment(sim::ShieldArmourState& defence, sim::EquipmentCondition& eq, float hull_damage,
                      std::int32_t facing, sim::Rng& rng) {
    const float m = eq.component_damage_scale * hull_damage;
    const float s = eq.scanner_damage_scale * hull_damage;
    const std::int32_t d = sim::truncate_i32(m);
    if (m > 0.0f) {
        for (const int item : sim::mobility_items_for_facing(facing))
            sim::apply_mobility_item(eq.mobility, eq.maxima, d, item, rng);
    }
    for (std::vector<sim::MountWear>* list : {&eq.gun_wear, &eq.launcher_wear}) {
        for (sim::MountWear& w : *list) {
            if (w.component != facing || w.exempt || w.limit <= 0 || !(w.wear < static_cast<float>(w.limit))) continue;
            w.wear = std::min(w.wear + static_cast<float>(sim::hit_roll(d, rng)), static_cast<float>(w.limit));
        }
    }
    if (m > 0.0f) {
        for (sim::EnergyGenerator& g : eq.generators) {
            if (g.hit_points <= 0) continue;
            sim::EquipmentComponent c{g.present, g.damage_percent, g.hit_points, g.facings};
            sim::apply_component_hit(c, facing, m, rng);
            g.damage_percent = c.damage_percent;
        }
    }
    sim::apply_component_hit(eq.scanner, facing, s, rng);
    sim::EquipmentComponent shield{defence.has_shield != 0, defence.shield_damage_percent, defence.shield_hit_points,
                                   defence.shield_table};
    sim::apply_component_hit(shield, facing, m, rng);
    defence.shield_damage_percent = shield.damage_percent;
    if (defence.has_shield && defence.shield_damage_percent >= 100.0f) {
        defence.shield_level = 0;
        defence.shield.fill(0.0f);
    }
    sim::apply_component_hit(eq.jump_drive, facing, m, rng);
}

void lose_cargo(std::vector<savegame::CargoEntry>& cargo, float hull_damage, sim::Rng& rng) {
    const std::int32_t chance = sim::truncate_i32(hull_damage);
    sim::rand15(rng);  // drawn and discarded, as the stock game does
    for (std::size_t i = 0; i < cargo.size();) {
        savegame::CargoEntry& entry = cargo[i];
        if (entry.hidden || entry.type == kCodeNeverDropped || entry.type == kCodeKept) {
            ++i;
            continue;
        }
        const std::int32_t r = sim::rand15(rng);
        if ((r * 100) / 32768 < chance && sim::rand15(rng) <= 16383) {
            if (entry.quantity <= 1) {
                cargo.erase(cargo.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            --entry.quantity;
        }
        ++i;
    }
}

void crack_glass(sim::PlayerCockpitDamageState& cockpit, std::int32_t slots, std::int32_t strength,
                 const CombatSfx& sfx, sim::Rng& rng) {
    cockpit.accumulated += static_cast<float>(strength);
    if (slots <= 0 || !(cockpit.accumulated < 100.0f)) return;
    const std::int32_t per_crack = 100 / (slots + 1);
    if (per_crack == 0) return;
    const std::int32_t want = std::min(slots, sim::truncate_i32(cockpit.accumulated) / per_crack);
    const auto shown = [&cockpit](std::int32_t slot) {
        return std::find(cockpit.cracks.begin(), cockpit.cracks.end(), slot) != cockpit.cracks.end();
    };
    while (static_cast<std::int32_t>(cockpit.cracks.size()) < want) {
        const bool lowest = sim::rand15(rng) >= 16384;
        std::int32_t slot = -1;
        if (lowest) {
            for (std::int32_t k = 0; k < slots && slot < 0; ++k)
                if (!shown(k)) slot = k;
        } else {
            for (std::int32_t k = slots - 1; k >= 0 && slot < 0; --k)
                if (!shown(k)) slot = k;
        }
        if (slot < 0) break;
        cockpit.cracks.push_back(slot);
        play_combat_sfx(sfx.cockpit_crack_sfx);
    }
}

void flash_for(sim::PlayerHitFlashState& flash, float hull_damage) {
    if (!(hull_damage > 0.0f)) return;
    const std::int32_t v = 47 - std::min(7, sim::truncate_i32(hull_damage / 10.0f) + 1);
    if (flash.level == 0 || v < flash.level) {
        flash.level = v;
        flash.time = 0;
    }
}

}  // namespace

void present_player_hit(sim::ShieldArmourState& defence, sim::PlayerCockpitDamageState& cockpit,
                        std::int32_t crack_slots, sim::PlayerHitFlashState& flash, const CombatSfx& sfx, float damage,
                        float hull_damage, sim::Rng& rng, sim::EquipmentCondition* condition, std::int32_t facing,
                        std::vector<savegame::CargoEntry>* cargo, bool presented) {
    if (presented) {
        if (!(damage > 0.0f)) {
            play_combat_sfx(sfx.player_deflect_sfx);
            return;
        }
        play_combat_sfx(sfx.player_hull_hit_sfx);
    } else if (!(damage > 0.0f)) {
        return;
    }
    if (condition) {
        if (!(hull_damage > 0.0f)) return;
        if (facing < 0) {
            flash_for(flash, hull_damage);
            return;
        }
        damage_equipment(defence, *condition, hull_damage, facing, rng);
    }
    if (facing == kFacingRight && cargo && hull_damage > 0.0f) {
        lose_cargo(*cargo, hull_damage, rng);
    } else if (facing == kFacingFront && sim::truncate_i32(hull_damage) > 0) {
        crack_glass(cockpit, crack_slots, sim::truncate_i32(hull_damage), sfx, rng);
    }
    flash_for(flash, hull_damage);
}

}  // namespace voidhaul::screens
