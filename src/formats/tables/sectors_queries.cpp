#include "formats/tables/sectors_queries.h"

#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace voidhaul::sectors {

namespace {

bool is_companion(std::uint8_t number) { return number >= 10 && number <= 18; }

const SphrRecord* first_sphere_numbered(const System& system, std::uint8_t number) {
    for (const auto& s : system.spheres) {
        if (s.number == number) return &s;
    }
    return nullptr;
}

bool pair_names(const mission::JumpInfo& pair, std::uint8_t a, std::uint8_t b) {
    return (pair.system_a == a && pair.system_b == b) || (pair.system_a == b && pair.system_b == a);
}

std::uint8_t low_byte(std::int32_t index) { return static_cast<std::uint8_t>(index & 0xFF); }

}  // namespace

std::vector<NavPoint> nav_points(const System& system) {
    std::vector<NavPoint> points;
    for (const auto& s : system.spheres) {
        if (s.nav_number == 255) continue;
        points.push_back({s.nav_number, static_cast<std::uint8_t>(s.number - 10), s.nav_kind, s.nav_object});
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const NavPoint& a, const NavPoint& b) { return a.nav_number < b.nav_number; });
    return points;
}

std::optional<std::int32_t> base_nav_number(const System& system, std::uint8_t base_code) {
    for (const auto& p : nav_points(system)) {
        if (p.nav_kind == 1 && p.nav_object == base_code) return p.nav_number;
    }
    return std::nullopt;
}

// A body sphere 0 to 8 with a companion sphere and no always-open jump point can hold a
// base; the nav points around it say whether one is there.
std::vector<ReservedNavSlot> reserved_nav_slots(const System& system) {
    std::set<std::uint8_t> companions;
    for (const auto& s : system.spheres) {
        if (is_companion(s.number)) companions.insert(static_cast<std::uint8_t>(s.number - 10));
    }
    std::set<std::uint8_t> jump_spheres;
    for (const auto& j : system.jumps) {
        const SphrRecord* s = first_sphere_numbered(system, j.sphere);
        if (s != nullptr && s->number <= 8) jump_spheres.insert(s->number);
    }
    const auto points = nav_points(system);
    std::vector<ReservedNavSlot> slots;
    for (const auto& s : system.spheres) {
        if (s.number > 8 || !companions.count(s.number) || jump_spheres.count(s.number)) continue;
        ReservedNavSlot slot;
        slot.sphere = &s;
        for (const auto& p : points) {
            if (p.body_sphere != s.number) continue;
            slot.nav_kind = p.nav_kind;
            slot.nav_object = p.nav_object;
            if (p.nav_kind == 1) {
                slot.has_base = true;
                slot.base_code = p.nav_object;
            }
        }
        slots.push_back(slot);
    }
    std::stable_sort(slots.begin(), slots.end(), [](const ReservedNavSlot& a, const ReservedNavSlot& b) {
        return a.sphere->number < b.sphere->number;
    });
    return slots;
}

// The last base of `count` takes the lowest free body sphere; nav numbers are sphere + 1.
std::optional<std::int32_t> base_slot_nav_number(const System& system, std::uint64_t slot, std::uint64_t count) {
    std::set<std::uint8_t> jump_spheres;
    for (const auto& j : system.jumps) jump_spheres.insert(j.sphere);
    std::vector<std::int32_t> free;
    for (const auto& s : system.spheres) {
        if (s.number <= 8 && !jump_spheres.count(s.number)) free.push_back(s.number);
    }
    std::sort(free.begin(), free.end());
    if (free.empty() || count == 0 || free.size() < count || slot >= count) return std::nullopt;
    return free[count - slot - 1] + 1;
}

const SphrRecord* jump_point_position(const System& system, const JumpRecord& jump) {
    return first_sphere_numbered(system, jump.sphere);
}

const SphrRecord* sphr_for_nav_key(const System& system, std::uint16_t key) {
    if (key == 0xFFFF) return nullptr;
    const auto number = static_cast<std::uint8_t>(key & 0xFF);
    const auto sys = static_cast<std::uint8_t>(key >> 8);
    for (const auto& s : system.spheres) {
        if (s.number == number && s.system == sys) return &s;
    }
    return nullptr;
}

std::int32_t sphr_zone_radius(const SphrRecord& sphere) { return sphere.radius; }

std::optional<std::int32_t> sphr_radius(const System& system, const SphrRecord& sphere) {
    const std::int32_t companion = std::int32_t{sphere.number} + 10;
    for (const auto& s : system.spheres) {
        if (std::int32_t{s.number} == companion) return s.radius;
    }
    return std::nullopt;
}

// The radius is read as signed 16 bits, so 32768 and above contain nothing.
bool inside_zone(const SphrRecord& sphere, const sim::Vector3& point) {
    const sim::Vector3 offset{static_cast<float>(sphere.x) - point.x, static_cast<float>(sphere.y) - point.y,
                              static_cast<float>(sphere.z) - point.z};
    return static_cast<float>(static_cast<std::int16_t>(sphere.radius)) > sim::fast_length(offset);
}

const SphrRecord* highest_priority_zone_at(const System& system, const sim::Vector3& point) {
    const SphrRecord* best = nullptr;
    std::int16_t best_radius = 0;
    for (const auto& s : system.spheres) {
        if (!inside_zone(s, point)) continue;
        const auto radius = static_cast<std::int16_t>(s.radius);
        if (best == nullptr || radius > best_radius) {
            best = &s;
            best_radius = radius;
        }
    }
    return best;
}

// The i-th body sphere and the i-th scene group tied to a sphere belong together only when
// both counts agree; a deactivate section marks the asteroid field.
bool sphr_has_asteroid_field(const System& system, std::uint64_t sphere_index) {
    if (sphere_index >= system.spheres.size() || is_companion(system.spheres[sphere_index].number)) return false;
    std::vector<const ScenRecord*> scenes;
    for (const auto& sc : system.scenes) {
        if (sc.nav_key != -1) scenes.push_back(&sc);
    }
    std::uint64_t k = 0;
    std::uint64_t n = 0;
    for (std::uint64_t i = 0; i < system.spheres.size(); ++i) {
        if (is_companion(system.spheres[i].number)) continue;
        if (i < sphere_index) ++k;
        ++n;
    }
    return n == scenes.size() && scenes[k]->deactivate_section != -1;
}

bool optional_jump_open(const System& system, const JumpRecord& jump, const RouteLocks& locks) {
    if (locks.all) return false;
    if (locks.pairs.empty()) return true;
    const std::uint8_t self = low_byte(system.index);
    for (const auto& pair : locks.pairs) {
        if (pair_names(pair, self, jump.destination)) return false;
    }
    return true;
}

std::vector<JumpRecord> live_jumps(const System& system, const RouteLocks& locks) {
    std::vector<JumpRecord> out = system.jumps;
    for (const auto& j : system.optional_jumps) {
        if (optional_jump_open(system, j, locks)) out.push_back(j);
    }
    return out;
}

// Only the first live jump back to `from` is tried, as the stock game does.
const SphrRecord* find_arrival_point(const System& system, std::uint8_t from, const RouteLocks& locks) {
    for (const auto& j : live_jumps(system, locks)) {
        if (j.destination == from) return jump_point_position(system, j);
    }
    return nullptr;
}

bool route_locked_destination(std::uint8_t destination, std::span<const System> systems, const RouteLocks& locks) {
    for (const auto& system : systems) {
        for (const auto& j : system.optional_jumps) {
            if (j.destination != destination) continue;
            if (locks.all) return true;
            for (const auto& pair : locks.pairs) {
                if (pair_names(pair, low_byte(system.index), destination)) return true;
            }
        }
    }
    return false;
}

RouteLocks route_locks_from_legs(const std::vector<mission::JumpInfo>* legs,
                                 std::optional<mission::JumpInfo> current) {
    RouteLocks locks;
    if (legs == nullptr) {
        locks.all = true;
        return locks;
    }
    for (const auto& leg : *legs) {
        if (current && pair_names(leg, current->system_a, current->system_b)) continue;
        locks.pairs.push_back(leg);
    }
    return locks;
}

RouteLocks story_route_locks(bool unlocked, const std::vector<mission::JumpInfo>* legs,
                             std::optional<mission::JumpInfo> current) {
    if (unlocked) return {};
    return route_locks_from_legs(legs, current);
}

JumpDistances jump_distances_over(const std::vector<std::vector<std::size_t>>& neighbours) {
    JumpDistances out;
    const std::size_t count = neighbours.size();
    out.count = count;
    out.hops.assign(count * count, JumpDistances::kUnreachable);
    std::vector<std::size_t> frontier;
    std::vector<std::size_t> next;
    for (std::size_t start = 0; start < count; ++start) {
        std::uint8_t* row = out.hops.data() + start * count;
        row[start] = 0;
        frontier.assign(1, start);
        // Levels past 254 would read as unreachable; 256 systems at most make that moot.
        for (unsigned level = 1; !frontier.empty(); ++level) {
            next.clear();
            for (const std::size_t at : frontier) {
                for (const std::size_t to : neighbours[at]) {
                    if (to >= count || row[to] != JumpDistances::kUnreachable) continue;
                    row[to] = static_cast<std::uint8_t>(std::min(level, 254u));
                    next.push_back(to);
                }
            }
            frontier.swap(next);
        }
    }
    return out;
}

// Breadth-first search from every system over the always-open jumps, taken both ways; links
// to systems past the list are dropped, so bad link data can neither loop nor index out.
JumpDistances build_jump_distances(std::span<const System> systems) {
    const std::size_t count = std::min(systems.size(), kMaxJumpSystems);
    std::vector<std::vector<std::size_t>> neighbours(count);
    for (std::size_t i = 0; i < count; ++i) {
        for (const auto& j : systems[i].jumps) {
            if (j.destination >= count) continue;
            neighbours[i].push_back(j.destination);
            neighbours[j.destination].push_back(i);
        }
    }
    return jump_distances_over(neighbours);
}

const SphrRecord* wand_nav_point(const System& system, const WandRecord& wander) {
    return first_sphere_numbered(system, wander.sphere);
}

void wand_spawn_position(const System& system, const WandRecord& wander, std::int32_t& x, std::int32_t& y,
                         std::int32_t& z) {
    // Wrapping 32-bit sums, as the stock integer arithmetic; computed unsigned to stay defined.
    const auto add = [](std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
    };
    const SphrRecord* anchor = wand_nav_point(system, wander);
    x = anchor ? add(anchor->x, wander.x) : wander.x;
    y = anchor ? add(anchor->y, wander.y) : wander.y;
    z = anchor ? add(anchor->z, wander.z) : wander.z;
}

std::optional<std::string> wand_pilot_template(const System& system, const WandRecord& wander) {
    if (wander.cast_index >= system.cast.size()) return std::nullopt;
    return system.cast[wander.cast_index];
}

std::vector<const WandRecord*> wand_group(const System& system, std::uint8_t sphere, std::uint16_t group) {
    std::vector<const WandRecord*> out;
    for (const auto& w : system.wanders) {
        if (w.sphere == sphere && w.group == group) out.push_back(&w);
    }
    return out;
}

// The first candidate whose threshold reaches the roll names the encounter (the last one
// when none does); every candidate sharing that threshold flies in it.
std::vector<const WandRecord*> wand_roll(const System& system, std::uint8_t sphere, std::int32_t roll,
                                         std::uint16_t group) {
    const auto candidates = wand_group(system, sphere, group);
    if (candidates.empty()) return {};
    std::uint8_t threshold = candidates.back()->threshold;
    for (const WandRecord* w : candidates) {
        if (std::int32_t{w->threshold} >= roll) {
            threshold = w->threshold;
            break;
        }
    }
    std::vector<const WandRecord*> out;
    for (const WandRecord* w : candidates) {
        if (w->threshold == threshold) out.push_back(w);
    }
    return out;
}

// TEAMS.IFF: top-level FORM TEAM, each holding FRMN chunks: i16 x, y, z per member slot
// (little-endian). A FRMN too short for one slot still counts, keeping the numbering.
TeamFormation parse_team_formations(std::span<const std::uint8_t> data) {
    TeamFormation out;
    for (const auto& team : iff::iter_chunks(data, 0, data.size())) {
        if (!team.is_form || team.form_type != "TEAM") continue;
        for (const auto& c : iff::children_of(data, team)) {
            if (c.is_form || c.tag != "FRMN") continue;
            ByteCursor slots(iff::payload_of(data, c));
            std::vector<TeamFormation::Offset> offsets;
            offsets.reserve(slots.remaining() / 6);
            const auto next = [&slots] { return std::int32_t{slots.i16_le().value_or(0)}; };
            while (slots.can_hold(1, 6)) {
                TeamFormation::Offset& offset = offsets.emplace_back();
                offset.x = next();
                offset.y = next();
                offset.z = next();
            }
            out.teams.push_back(std::move(offsets));
        }
    }
    return out;
}

TeamFormation::Offset team_formation_offset(const TeamFormation& formations, std::int32_t team, std::int32_t slot) {
    if (team <= 0 || slot < 0 || static_cast<std::uint64_t>(team) > formations.teams.size()) return {};
    const auto& members = formations.teams[static_cast<std::size_t>(team - 1)];
    if (static_cast<std::uint64_t>(slot) >= members.size()) return {};
    return members[static_cast<std::size_t>(slot)];
}

}  // namespace voidhaul::sectors
