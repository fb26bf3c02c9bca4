#include "game/npc/hull_data.h"

#include <stdexcept>

#include "game/fitting/hull_profile.h"
#include "sim/log.h"
#include "util/ascii.h"

namespace voidhaul::game {

namespace {

constexpr std::size_t kFiringGuns = 24;
constexpr std::size_t kViewFrames = 37;
constexpr float kRechargeDivisor = 402.98102f;

const ship_mods::ShipVariant* override_for(const NpcHullSet& set, std::string_view ship_class,
                                           std::string_view type_key) {
    if (!set.ship_mods || type_key.find('/') != std::string_view::npos) return nullptr;
    for (const ship_mods::ShipVariant& v : set.ship_mods->overrides) {
        if (same_ship_class(v.key, type_key) && same_ship_class(v.ship_class, ship_class)) return &v;
    }
    return nullptr;
}

bool override_under_other_class(const NpcHullSet& set, std::string_view type_key) {
    if (!set.ship_mods || type_key.find('/') != std::string_view::npos) return false;
    for (const ship_mods::ShipVariant& v : set.ship_mods->overrides) {
        if (same_ship_class(v.key, type_key)) return true;
    }
    return false;
}

const ship_mods::ShipVariant* mod_ship(const NpcHullSet& set, std::string_view key) {
    if (!set.ship_mods) return nullptr;
    for (const ship_mods::ShipVariant& v : set.ship_mods->variants) {
        if (v.key == key) return &v;
    }
    return nullptr;
}

void read_type_file(NpcHullStats& h, const std::vector<unsigned char>& file, const NpcStockTables& tables,
                    sim::Rng& rng, shiptype::Improvers& improvers) {
    const std::span<const std::uint8_t> bytes(file.data(), file.size());
    improvers = shiptype::parse_improvers(bytes);
    h.gun_mounts = shiptype::parse_gun_mounts(bytes);
    if (h.gun_mounts.size() > kFiringGuns) {
        sim::log_message(sim::LogSeverity::kWarning, "hull", "%s (%s) carries %zu guns; only the first %zu fire",
                         h.type_key.c_str(), h.ship_class.c_str(), h.gun_mounts.size(), kFiringGuns);
    }
    h.launcher_mounts = shiptype::parse_launcher_mounts(bytes);
    h.missile_ammo = shiptype::parse_missile_ammo(bytes);
    const std::vector<std::uint8_t> kinds = shiptype::parse_turret_kinds(bytes);
    for (std::size_t i = 0; i < kinds.size() && i < 2; ++i) h.turret_kinds[i] = kinds[i];
    if (std::optional<shiptype::CargoManifest> cargo = shiptype::parse_cargo_manifest(bytes)) {
        h.cargo = std::move(*cargo);
        pick_cargo_rows(h.cargo, rng);
    }
    static const std::vector<energy::GeneratorComponent> kNoComponents;
    set_energy_generators(h, shiptype::parse_energy_components(bytes),
                          tables.generator_components ? *tables.generator_components : kNoComponents);
    const std::optional<shiptype::ShieldStats> stats = shiptype::parse_shield_stats(bytes);
    if (!stats) return;
    for (std::size_t i = 0; i < 4; ++i) {
        h.armour_capacity[i] = static_cast<float>(stats->armour_max[i]);
        h.armour[i] = static_cast<float>(stats->armour_current[i]);
    }
    if (!tables.shield_tiers) return;
    const std::optional<shields::ShieldTier> tier = shields::tier_for_byte(*tables.shield_tiers, stats->generator_byte);
    if (!tier) return;
    for (std::size_t i = 0; i < 4; ++i) h.shield[i] = h.shield_capacity[i] = static_cast<float>(tier->capacity[i]);
    h.shield_damage_factor = static_cast<float>(tier->damage_factor);
    h.shield_regen = static_cast<float>(tier->regen);
    h.shield_power = static_cast<float>(tier->power);
    h.has_shield = tier->ramp_steps != 0;
    h.shield_level = h.shield_levels = std::max(0, static_cast<int>(tier->ramp_steps) - 1);
}

void read_skeleton(NpcHullStats& h, const skeleton::Entry& e) {
    if (!e.name.empty()) h.display_name = e.name;
    h.skeleton_armour = static_cast<float>(e.armour_multiplier);
    h.gun_hardpoints = e.gun_hardpoints;
    h.launcher_hardpoints = e.launcher_hardpoints;
    if (e.has_flight_model) {
        h.flight.accel = e.accel_kps_per_sec;
        h.flight.max_speed = e.max_velocity_kps;
        h.flight.afterburner_speed = e.afterburner_velocity_kps;
        h.flight.pitch_rate = e.pitch_rad_per_sec;
        h.flight.yaw_rate = e.yaw_rad_per_sec;
        h.flight.roll_rate = e.roll_rad_per_sec;
    }
    h.volumes = sub_volumes_of(e);
}

void read_turret_mounts(NpcHullStats& h, const NpcArchive& archive) {
    for (const HullProfile& profile : detail::stock_hull_profiles()) {
        if (!same_ship_class(profile.appearance, h.ship_class)) continue;
        const std::string name = cockpit::cockpit_filename(profile.art_category);
        if (name.empty()) return;
        const std::vector<unsigned char> file = npc_archive_file(archive, name);
        if (!file.empty()) h.turret_mounts = cockpit::decode_turret_mounts({file.data(), file.size()});
        return;
    }
}

}  // namespace

std::vector<unsigned char> npc_archive_file(const NpcArchive& archive, const std::string& name) {
    if (!archive.entries || !archive.image) return {};
    const tre::Entry* entry = tre::find_entry(*archive.entries, name);
    if (!entry) return {};
    try {
        return tre::extract(*archive.image, *entry);
    } catch (const std::exception&) {
        return {};
    }
}

std::vector<sim::SubVolume> sub_volumes_of(const skeleton::Entry& entry) {
    std::vector<sim::SubVolume> out;
    for (const skeleton::BoundingVolume& v : entry.volumes) {
        out.push_back({static_cast<std::int32_t>(v.id), {v.min_x, v.min_z, v.min_y}, {v.max_x, v.max_z, v.max_y}});
    }
    return out;
}

bool same_ship_class(std::string_view a, std::string_view b) { return ascii::iequals(a, b); }

std::string ship_display_name(std::string_view ship_class) {
    static constexpr std::pair<const char*, const char*> kNames[] = {
        {"CLUNKER", "Dozeva"},   {"FIGHTER", "Dazivazaz"}, {"MERCHANT", "Zadave"},  {"TUG", "Zaziz"},
        {"TALPIR", "Ruver"},     {"TALMIL", "Ruver"},      {"TALRELIG", "Ruver"},   {"DEMON", "Demon"},
        {"GLADIUS", "Gladius"},  {"STILETTO", "Stiletto"}, {"DRAYMAN", "Drayman"},  {"BRDSWORD", "Broadsword"},
        {"FRIGATE", "Vevavave"}, {"DRELMO", "Drelmo"},     {"HRESKA", "Hreska"},    {"ZHARNEK", "Zharnek"},
        {"SCOUT", "Scout"},      {"DRONE", "Drone"},
    };
    for (const auto& [cls, name] : kNames) {
        if (same_ship_class(cls, ship_class)) return name;
    }
    return std::string(ship_class);
}

NpcFlightFigures npc_flight_model(std::string_view ship_class) {
    for (const char* heavy : {"DRAYMAN", "BRDSWORD", "FRIGATE", "DRELMO"}) {
        if (same_ship_class(heavy, ship_class)) return {200, 200, 150, 0.3177177f, 0.3177177f, 0.3706707f, 0, 0};
    }
    return {400, 1000, 600, 1.3450052f, 1.4297298f, 1.3238239f, 0, 0};
}

int hull_index_for_class(const std::vector<NpcHullStats>& hulls, std::string_view ship_class) {
    for (std::size_t i = 0; i < hulls.size(); ++i) {
        if (same_ship_class(hulls[i].ship_class, ship_class)) return static_cast<int>(i);
    }
    return -1;
}

int hull_index_for_type(const std::vector<NpcHullStats>& hulls, std::string_view ship_class, std::string_view type_key) {
    if (type_key.empty()) return hull_index_for_class(hulls, ship_class);
    for (std::size_t i = 0; i < hulls.size(); ++i) {
        const NpcHullStats& h = hulls[i];
        if (!h.stock_twin && same_ship_class(h.ship_class, ship_class) && same_ship_class(h.type_key, type_key)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int stock_hull_index(const NpcHullSet& set, std::string_view ship_class, std::string_view type_key) {
    if (!override_for(set, ship_class, type_key)) return hull_index_for_type(set.hulls, ship_class, type_key);
    for (std::size_t i = 0; i < set.hulls.size(); ++i) {
        const NpcHullStats& h = set.hulls[i];
        if (h.stock_twin && same_ship_class(h.ship_class, ship_class) && same_ship_class(h.type_key, type_key)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool remote_npc_uses_own_hull(const NpcHullSet& set, std::string_view ship_class, std::string_view type_key) {
    if (type_key.empty() || !set.ship_mods) return false;
    if (type_key.find('/') == std::string_view::npos) return override_for(set, ship_class, type_key) != nullptr;
    const ship_mods::ShipVariant* ship = mod_ship(set, type_key);
    return ship && same_ship_class(ship->ship_class, ship_class);
}

void set_energy_generators(NpcHullStats& hull, const std::vector<shiptype::EnergyComponentRef>& components,
                           const std::vector<energy::GeneratorComponent>& table) {
    hull.energy_capacity = 0.0f;
    hull.energy_recharge = 0.0f;
    hull.generators.clear();
    hull.has_generators = !components.empty();
    for (const shiptype::EnergyComponentRef& ref : components) {
        const std::optional<energy::GeneratorComponent> c = energy::component_for_id(table, ref.id());
        if (!c) {
            hull.has_generators = false;
            continue;
        }
        const float count = static_cast<float>(ref.count());
        hull.energy_capacity += static_cast<float>(c->capacity) * count;
        hull.energy_recharge += static_cast<float>(c->recharge) * count / kRechargeDivisor;
        for (std::uint8_t k = 0; k < ref.count(); ++k) {
            sim::EnergyGenerator g;
            g.present = true;
            g.hit_points = c->damage;
            g.facings.assign(c->damage_table.begin(), c->damage_table.end());
            g.output = static_cast<float>(c->recharge) / kRechargeDivisor;
            hull.generators.push_back(std::move(g));
        }
    }
}

void pick_cargo_rows(shiptype::CargoManifest& manifest, sim::Rng& rng) {
    if (!manifest.randomize || manifest.rows.empty()) return;
    const std::int64_t n = static_cast<std::int64_t>(manifest.rows.size());
    const std::int64_t least = manifest.pick_min;
    const std::int64_t most = manifest.pick_max;
    const std::int64_t k = std::min(n, least + (most - least + 1) * sim::rand15(rng) / 32768);
    std::vector<shiptype::CargoTemplateEntry> picked;
    std::vector<bool> taken(manifest.rows.size(), false);
    for (std::int64_t i = 0; i < k; ++i) {
        std::size_t index = 0;
        do {
            index = static_cast<std::size_t>(n * sim::rand15(rng) / 32768);
        } while (taken[index]);
        taken[index] = true;
        picked.push_back(manifest.rows[index]);
    }
    manifest.rows = std::move(picked);
}

NpcHullStats build_npc_hull_stats(const NpcArchive& archive, std::string_view ship_class, std::string_view type_key,
                                  const appearance::ShipAppearance& appearance, const NpcStockTables& tables,
                                  sim::Rng& rng) {
    NpcHullStats h;
    h.ship_class = std::string(ship_class);
    h.type_key = std::string(type_key);
    h.capital = same_ship_class(ship_class, "FRIGATE") || same_ship_class(ship_class, "DRELMO");
    h.appearance_summary = appearance.geometry;
    h.radius = static_cast<float>(appearance.geometry.radius);
    h.display_name = ship_display_name(ship_class);
    h.flight = npc_flight_model(ship_class);
    shiptype::Improvers improvers;
    const std::vector<unsigned char> type_file = npc_archive_file(archive, "TYPES\\" + ascii::upper(type_key) + ".IFF");
    if (!type_file.empty()) read_type_file(h, type_file, tables, rng, improvers);
    if (tables.skeletons) {
        if (const skeleton::Entry* e = skeleton::entry_for_index(*tables.skeletons, appearance.geometry.skeleton_index)) {
            read_skeleton(h, *e);
        }
    }
    if (improvers.speed_enhancer) {
        const float f = static_cast<float>(*improvers.speed_enhancer) / 256.0f;
        h.flight.max_speed *= f;
        h.flight.afterburner_speed *= f;
    }
    if (improvers.thrust_enhancer) h.flight.accel *= static_cast<float>(*improvers.thrust_enhancer) / 256.0f;
    if (improvers.shield_regenerator) h.shield_regenerator = static_cast<float>(*improvers.shield_regenerator) / 256.0f;
    read_turret_mounts(h, archive);
    return h;
}

int ensure_npc_hull(NpcHullSet& set, const NpcArchive& archive, std::string_view ship_class, std::string_view type_key,
                    const NpcStockTables& tables, sim::Rng& rng, bool stock_only) {
    if (ship_class.empty()) return -1;
    const std::string cls(ship_class);
    const std::string key(type_key);
    const ship_mods::ShipVariant* override_variant = override_for(set, ship_class, type_key);
    const ship_mods::ShipVariant* variant = nullptr;
    bool twin = false;
    if (stock_only) {
        if (override_variant) {
            twin = true;
            const int found = stock_hull_index(set, ship_class, type_key);
            if (found >= 0) return found;
        } else {
            const int found = hull_index_for_type(set.hulls, ship_class, type_key);
            if (found >= 0) return found;
        }
    } else {
        const int found = hull_index_for_type(set.hulls, ship_class, type_key);
        if (found >= 0) return found;
        variant = override_variant;
        if (!variant && override_under_other_class(set, type_key)) {
            sim::log_message(sim::LogSeverity::kWarning, "hull",
                             "%s (%s): the type's override was checked under its other classes only; this ship stays "
                             "stock",
                             key.c_str(), cls.c_str());
        }
    }
    std::string build_class = cls;
    std::string build_key = key;
    if (key.find('/') != std::string::npos) {
        if (!set.ship_mods) {
            sim::log_message(sim::LogSeverity::kWarning, "hull",
                             "%s (%s): the ship mods are not in effect (ShipMods off, Classic, or a multiplayer "
                             "session without them); the encounter rows naming it spawn no ship",
                             key.c_str(), cls.c_str());
            return -1;
        }
        const ship_mods::ShipVariant* ship = mod_ship(set, key);
        if (!ship) {
            sim::log_message(sim::LogSeverity::kWarning, "hull",
                             "%s (%s): no ships mod defines it; the encounter rows naming it spawn no ship", key.c_str(),
                             cls.c_str());
            return -1;
        }
        if (!same_ship_class(ship->ship_class, cls)) {
            sim::log_message(sim::LogSeverity::kWarning, "hull",
                             "%s (%s): the ship flies as class %s; the encounter rows naming it under %s spawn no ship",
                             key.c_str(), cls.c_str(), ship->ship_class.c_str(), cls.c_str());
            return -1;
        }
        variant = ship;
        build_class = ship->build_class;
        build_key = ship->stock_type_key;
    }
    const std::vector<unsigned char> file = npc_archive_file(archive, "APPEARNC\\" + ascii::upper(build_class) + ".IFF");
    if (file.empty()) return -1;
    const appearance::ShipAppearance appearance = appearance::parse_ship_appearance({file.data(), file.size()});
    if (appearance.frames.size() != kViewFrames) return -1;
    set.hulls.push_back(build_npc_hull_stats(archive, build_class, build_key, appearance, tables, rng));
    NpcHullStats& hull = set.hulls.back();
    if (variant) {
        apply_ship_variant(hull, *variant);
        if (variant->cargo) pick_cargo_rows(hull.cargo, rng);
    }
    hull.stock_twin = twin;
    return static_cast<int>(set.hulls.size() - 1);
}

NpcHullSet load_npc_hull_set(const NpcArchive& archive, const sectors::System& system, const NpcStockTables& tables,
                             sim::Rng& rng, const ship_mods::ShipMods* ship_mods) {
    NpcHullSet set;
    set.ship_mods = ship_mods;
    if (const std::vector<unsigned char> file = npc_archive_file(archive, "MANEUVER.IFF"); !file.empty()) {
        set.maneuver_table = maneuver::parse_maneuver_iff({file.data(), file.size()});
    }
    if (const std::vector<unsigned char> file = npc_archive_file(archive, "ATTITUDE.IFF"); !file.empty()) {
        set.attitude_thresholds = aids::parse_attitude_skill_thresholds({file.data(), file.size()});
    }
    if (archive.entries && archive.image) {
        for (const tre::Entry& entry : *archive.entries) {
            const std::string path = ascii::upper(entry.path);
            if (path.find("\\AIDS\\") == std::string::npos || path.size() < 4 ||
                path.compare(path.size() - 4, 4, ".IFF") != 0) {
                continue;
            }
            const std::size_t slash = path.rfind('\\');
            std::string name = path.substr(slash + 1, path.size() - slash - 1 - 4);
            std::vector<unsigned char> bytes;
            try {
                bytes = tre::extract(*archive.image, entry);
            } catch (const std::exception&) {
                continue;
            }
            aids::Profile profile = aids::parse_aids_profile({bytes.data(), bytes.size()});
            if (profile.present) set.pilot_profiles.emplace_back(std::move(name), std::move(profile));
        }
    }
    for (const sectors::WandRecord& w : system.wanders) {
        ensure_npc_hull(set, archive, w.ship_class, w.variant, tables, rng, false);
    }
    return set;
}

}  // namespace voidhaul::game
