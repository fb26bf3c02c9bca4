#include <algorithm>

#include "game/npc/hull_data.h"
#include "sim/values/angle_units.h"

namespace voidhaul::game {

namespace {

constexpr std::uint8_t kInternalHardpoint = 255;

void apply_shield(NpcHullStats& h, const ship_mods::VariantShield& s) {
    h.shield_phase = s.phase;
    if (s.capacity) {
        h.shield_capacity = *s.capacity;
        if (!h.has_shield) {
            h.has_shield = true;
            h.shield_level = h.shield_levels = 0;
        }
    }
    if (s.regen) h.shield_regen = *s.regen;
    if (s.damage_factor) h.shield_damage_factor = 256.0f * *s.damage_factor;
    if (s.power) h.shield_power = *s.power;
    if (s.power_levels && h.has_shield) h.shield_level = h.shield_levels = *s.power_levels;
    const float p = h.shield_damage_percent;
    for (std::size_t i = 0; i < 4; ++i) {
        if (p >= 100.0f) {
            h.shield[i] = 0.0f;
            continue;
        }
        float v = h.shield_capacity[i] * (p > 0.0f ? (100.0f - p) / 100.0f : 1.0f);
        if (h.shield_levels >= 1 && h.shield_level < h.shield_levels) {
            v *= static_cast<float>(h.shield_level) / static_cast<float>(h.shield_levels);
        }
        h.shield[i] = v;
    }
}

void apply_guns(NpcHullStats& h, const ship_mods::ShipVariant& v) {
    if (v.whole_gun_fit) {
        h.gun_mounts.clear();
        for (const ship_mods::VariantGunChange& c : v.gun_changes) {
            if (c.gun_type) h.gun_mounts.push_back({*c.gun_type, c.hardpoint, 0});
        }
        return;
    }
    if (v.gun_changes.empty()) return;
    std::vector<savegame::GunMount> kept;
    for (const savegame::GunMount& m : h.gun_mounts) {
        const ship_mods::VariantGunChange* last = nullptr;
        for (const ship_mods::VariantGunChange& c : v.gun_changes) {
            if (c.hardpoint == m.hardpoint) last = &c;
        }
        if (!last) {
            kept.push_back(m);
        } else if (last->gun_type) {
            savegame::GunMount changed = m;
            changed.type = *last->gun_type;
            kept.push_back(changed);
        }
    }
    h.gun_mounts = std::move(kept);
}

void apply_turret_changes(NpcHullStats& h, const ship_mods::ShipVariant& v) {
    for (std::size_t t = 0; t < 24; ++t) {
        const sim::TurretOverride& c = v.turret_changes[t];
        sim::TurretOverride& o = h.turret_overrides[t];
        if (c.set_offset) {
            o.set_offset = true;
            o.offset = c.offset;
        }
        if (c.set_traverse) {
            o.set_traverse = true;
            o.traverse_dps = c.traverse_dps;
        }
        if (c.set_yaw) {
            o.set_yaw = true;
            o.yaw_free = c.yaw_free;
            o.yaw_min = c.yaw_min;
            o.yaw_max = c.yaw_max;
        }
        if (c.set_pitch) {
            o.set_pitch = true;
            o.pitch_min = c.pitch_min;
            o.pitch_max = c.pitch_max;
        }
        if (c.set_rest) {
            o.set_rest = true;
            o.rest_yaw = c.rest_yaw;
            o.rest_pitch = c.rest_pitch;
        }
        if (c.launcher) o.launcher = c.launcher;
    }
}

// The given flags decide which figures change; the resolved figures are the values taken.
void apply_flight(NpcHullStats& h, const ship_mods::VariantFlight& f) {
    const ship_mods::VariantFlightFigures& r = f.resolved;
    if (f.max_speed) {
        h.flight.max_speed = r.max_speed;
        if (f.afterburner_speed || f.speed_enhancer) h.flight.afterburner_speed = r.afterburner_speed;
    } else if (f.speed_enhancer) {
        h.flight.max_speed = r.max_speed;
        h.flight.afterburner_speed = r.afterburner_speed;
    } else if (f.afterburner_speed) {
        h.flight.afterburner_speed = r.afterburner_speed;
    }
    if (f.accel || f.thrust_enhancer) h.flight.accel = r.accel;
    if (f.decel) h.flight.decel = r.decel;
    if (f.afterburner_accel) h.flight.afterburner_accel = r.afterburner_accel;
    if (f.yaw_dps) h.flight.yaw_rate = r.yaw_dps * kDegToRad;
    if (f.pitch_dps) h.flight.pitch_rate = r.pitch_dps * kDegToRad;
    if (f.roll_dps) h.flight.roll_rate = r.roll_dps * kDegToRad;
}

void apply_energy(NpcHullStats& h, const ship_mods::VariantEnergy& e) {
    if (e.generators) {
        static const std::vector<energy::GeneratorComponent> kNone;
        set_energy_generators(h, *e.generators, e.components ? *e.components : kNone);
    }
    if (e.capacity) h.energy_capacity = *e.capacity;
    if (!e.recharge) return;
    float sum = 0.0f;
    for (const sim::EnergyGenerator& g : h.generators) sum += g.output;
    if (sum > 0.0f && h.has_generators) {
        for (sim::EnergyGenerator& g : h.generators) g.output *= *e.recharge / sum;
    } else {
        h.has_generators = false;
    }
    h.energy_recharge = *e.recharge;
}

std::vector<skeleton::Hardpoint> turret_hardpoints(const std::vector<skeleton::Hardpoint>& guns,
                                                   const std::vector<skeleton::Hardpoint>& launchers) {
    std::vector<skeleton::Hardpoint> out;
    for (const auto* list : {&guns, &launchers}) {
        for (const skeleton::Hardpoint& hp : *list) {
            if (hp.turret != 0) out.push_back(hp);
        }
    }
    return out;
}

bool same_turret_points(const std::vector<skeleton::Hardpoint>& a, const std::vector<skeleton::Hardpoint>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].id != b[i].id || a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z ||
            a[i].facing != b[i].facing || a[i].turret != b[i].turret) {
            return false;
        }
    }
    return true;
}

void apply_hardpoints(NpcHullStats& h, const ship_mods::ShipVariant& v) {
    if (!v.gun_hardpoints && !v.launcher_hardpoints) return;
    const std::vector<skeleton::Hardpoint> before = turret_hardpoints(h.gun_hardpoints, h.launcher_hardpoints);
    const std::vector<skeleton::Hardpoint> after =
        turret_hardpoints(v.gun_hardpoints ? *v.gun_hardpoints : h.gun_hardpoints,
                          v.launcher_hardpoints ? *v.launcher_hardpoints : h.launcher_hardpoints);
    if (before.empty() || !same_turret_points(before, after)) h.turret_mounts.clear();
    if (v.gun_hardpoints) h.gun_hardpoints = *v.gun_hardpoints;
    if (v.launcher_hardpoints) h.launcher_hardpoints = *v.launcher_hardpoints;
}

}  // namespace

void apply_ship_variant(NpcHullStats& h, const ship_mods::ShipVariant& v) {
    if (!v.stock_override) h.type_key = v.key;
    h.variant = &v;
    if (!v.display_name.empty()) h.display_name = v.display_name;
    apply_shield(h, v.shield);
    if (v.armour) h.armour = h.armour_capacity = *v.armour;
    if (v.ecm) h.ecm = *v.ecm;
    if (v.component_damage_factor) h.component_damage_factor = h.scanner_damage_factor = *v.component_damage_factor;
    if (v.scanner_damage_factor) h.scanner_damage_factor = *v.scanner_damage_factor;
    apply_guns(h, v);
    if (v.launchers) h.launcher_mounts = *v.launchers;
    if (v.dispensers) {
        std::erase_if(h.launcher_mounts, [](const savegame::LauncherMount& m) { return m.hardpoint == kInternalHardpoint; });
        for (const std::uint8_t type : *v.dispensers) h.launcher_mounts.push_back({type, kInternalHardpoint, 0});
    }
    if (v.ordnance) h.missile_ammo = *v.ordnance;
    if (v.turret_kinds) h.turret_kinds = *v.turret_kinds;
    apply_turret_changes(h, v);
    if (v.ai_role) {
        h.station = *v.ai_role == 3;
        h.capital = *v.ai_role == 2 || *v.ai_role == 3;
    }
    apply_flight(h, v.flight);
    if (v.shield_regenerator) h.shield_regenerator = *v.shield_regenerator / 256.0f;
    if (v.gun_cooler) h.gun_cooler = *v.gun_cooler / 256.0f;
    apply_energy(h, v.energy);
    if (v.scor) {
        h.appearance_summary.kill_reputation = *v.scor;
        h.appearance_summary.has_kill_reputation = true;
    }
    if (v.cargo) h.cargo = *v.cargo;
    if (!v.stock_override && !v.ship_class.empty()) h.ship_class = v.ship_class;
    if (v.frame_count) {
        const std::int32_t n = *v.frame_count;
        const std::int32_t step = n == 37 ? 30 : (n == 17 ? 45 : 0);
        h.appearance_summary.frame_count = n;
        h.appearance_summary.pitch_step = h.appearance_summary.yaw_step = step;
        h.appearance_summary.layout = (n == 37 || n == 17) ? 1 : 0;
    }
    if (v.size) h.appearance_summary.size = *v.size;
    if (v.radius) {
        h.appearance_summary.radius = *v.radius;
        h.radius = static_cast<float>(*v.radius);
    }
    if (v.volumes) h.volumes = *v.volumes;
    apply_hardpoints(h, v);
}

}  // namespace voidhaul::game
