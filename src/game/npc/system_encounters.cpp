#include "game/npc/system_encounters.h"

#include <algorithm>
#include <set>

#include "game/npc/ship_building.h"
#include "sim/vector_math.h"
#include "sim/world/flight_world.h"
#include "util/ascii.h"

namespace voidhaul::game {

namespace {

// A half turn about the vertical axis: the ship faces world -z.
const sim::Matrix3x3 kFacingBack = [] {
    return sim::Matrix3x3{{-1.0f, 0.0f, 8.742278e-08f, 0.0f, 1.0f, -0.0f, -8.742278e-08f, -0.0f, -1.0f}};
}();

constexpr float kSpawnSpeed = 250.0f;

int squad_size(const sectors::WandRecord& record) { return record.formation == 0 ? 1 : record.formation; }

// Every stock mission file directly under a missions folder, in directory order.
void for_each_mission(const NpcArchive& archive,
                      const std::function<void(const std::string&, const mission::Mission&)>& callback) {
    static constexpr std::string_view kFolder = "\\MISSIONS\\";
    if (!archive.entries || !archive.image) return;
    for (const tre::Entry& entry : *archive.entries) {
        const std::string path = ascii::upper(entry.path);
        const std::size_t at = path.find(kFolder);
        if (at == std::string::npos) continue;
        const std::string rest = path.substr(at + kFolder.size());
        if (rest.size() < 4 || !rest.ends_with(".IFF")) continue;
        const std::string name = rest.substr(0, rest.size() - 4);
        if (name.empty() || name.find('\\') != std::string::npos) continue;
        try {
            const std::vector<unsigned char> bytes = tre::extract(*archive.image, entry);
            if (const std::optional<mission::Mission> m = mission::read_mission({bytes.data(), bytes.size()})) {
                callback(name, *m);
            }
        } catch (const std::exception&) {
            continue;
        }
    }
}

}  // namespace

std::vector<std::size_t> roll_system_encounters(const sectors::System& system, sim::Rng& rng) {
    std::vector<std::pair<std::uint8_t, std::uint16_t>> pairs;
    for (const sectors::WandRecord& w : system.wanders) {
        const std::pair<std::uint8_t, std::uint16_t> key{w.sphere, w.group};
        if (std::find(pairs.begin(), pairs.end(), key) == pairs.end()) pairs.push_back(key);
    }
    std::vector<std::size_t> out;
    for (const auto& [sphere, group] : pairs) {
        const std::int32_t roll = sim::rand15(rng) % 100 + 1;
        for (const sectors::WandRecord* w : sectors::wand_roll(system, sphere, roll, group)) {
            if (w->skip == 0) out.push_back(static_cast<std::size_t>(w - system.wanders.data()));
        }
    }
    return out;
}

std::unique_ptr<sim::NpcShip> build_wand_squad_member(const sectors::System& system, const NpcHullSet& set,
                                                      const sectors::TeamFormation& formations,
                                                      const sectors::WandRecord& record, int member,
                                                      const sim::PlayerFactionState* standings, sim::Rng& rng) {
    const int hull = hull_index_for_type(set.hulls, record.ship_class, record.variant);
    if (hull < 0) return nullptr;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    sectors::wand_spawn_position(system, record, x, y, z);
    const std::optional<std::string> pilot = sectors::wand_pilot_template(system, record);
    sim::Faction faction = sim::kFactionUnknown;
    sim::AiPilotMorale morale = 1;
    sim::AiPilotSkill skill = 1;
    const aids::Profile* profile = nullptr;
    std::string spawn_name;
    if (pilot) {
        faction = faction_for_pilot_template(*pilot);
        morale = morale_for_pilot_template(*pilot);
        skill = skill_for_pilot_template(*pilot);
        profile = find_pilot_profile(set, *pilot);
        spawn_name = *pilot;
    }
    std::unique_ptr<sim::NpcShip> ship = build_npc_ship(set, hull, record.sphere, faction, morale, skill, kFacingBack,
                                                        profile, spawn_name, standings, rng);
    const sectors::TeamFormation::Offset slot = sectors::team_formation_offset(formations, squad_size(record), member);
    ship->position = {static_cast<float>(x) + static_cast<float>(slot.x), static_cast<float>(y) + static_cast<float>(slot.y),
                      static_cast<float>(z) + static_cast<float>(slot.z)};
    ship->home = ship->position;
    ship->velocity = ship->orientation.row(2) * kSpawnSpeed;
    ship->wanderer = 1;
    ship->strike_player = record.ship_flag ? 1 : 0;
    ship->mod_faction_key = record.comm_text;
    ship->mod_faction_name = record.comm_extra;
    return ship;
}

void spawn_system_encounters(sim::World& world, const sectors::System& system, const NpcHullSet& set,
                             const sectors::TeamFormation& formations, const sim::PlayerFactionState* standings,
                             sim::Rng& rng) {
    if (system.wanders.empty() || set.hulls.empty()) return;
    for (const std::size_t index : roll_system_encounters(system, rng)) {
        const sectors::WandRecord& record = system.wanders[index];
        for (int member = 0; member < squad_size(record); ++member) {
            std::unique_ptr<sim::NpcShip> ship =
                build_wand_squad_member(system, set, formations, record, member, standings, rng);
            if (!ship) break;
            clear_spawn_overlap(world, *ship);
            world.add(std::move(ship));
        }
    }
}

std::vector<ship_mods::StockShipType> encounter_ship_types(const std::vector<sectors::System>& systems) {
    std::vector<ship_mods::StockShipType> out;
    for (const sectors::System& system : systems) {
        for (const sectors::WandRecord& wander : system.wanders) {
            ship_mods::StockShipType type{ascii::upper(wander.variant), ascii::upper(wander.ship_class)};
            if (type.type_key.empty() || type.ship_class.empty()) continue;
            if (std::find(out.begin(), out.end(), type) == out.end()) out.push_back(std::move(type));
        }
    }
    return out;
}

std::vector<std::string> missions_flying_type(const NpcArchive& archive, std::string_view type) {
    std::set<std::string> names;
    for_each_mission(archive, [&](const std::string& name, const mission::Mission& m) {
        for (const mission::Participant& p : m.participants) {
            if (same_ship_class(p.variant, type)) names.insert(name);
        }
    });
    return {names.begin(), names.end()};
}

std::vector<std::string> mission_classes_flying_type(const NpcArchive& archive, std::string_view type) {
    std::set<std::string> classes;
    for_each_mission(archive, [&](const std::string&, const mission::Mission& m) {
        for (const mission::Participant& p : m.participants) {
            if (same_ship_class(p.variant, type) && !p.ship_class.empty()) classes.insert(ascii::upper(p.ship_class));
        }
    });
    return {classes.begin(), classes.end()};
}

}  // namespace voidhaul::game
