#include "screens/combat/weapon_selection.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "sim/weapons/ordnance_families.h"
#include "sim/weapons/ordnance_launch.h"

namespace voidhaul::screens {
namespace {

constexpr std::uint8_t kTractorBeam = 52;
constexpr int kStockCycle[] = {1, 4, 2, 5, 3};

bool forward_launcher(const savegame::LauncherMount& mount, const sim::PlayerHardpointLayout& layout) {
    return sim::launcher_mount_is_fixed(mount, nullptr, &layout);
}

std::string_view launcher_family(const savegame::LauncherMount& mount,
                                 const std::vector<guns::LauncherType>* launcher_types) {
    sim::WeaponCatalogs catalogs;
    catalogs.launchers = launcher_types;
    return sim::launcher_family_name(sim::launcher_type(catalogs, mount.type), mount.type);
}

int family_rank(std::string_view family) {
    if (family == "missile") return 0;
    if (family == "torpedo") return 1;
    return 2;
}

struct Selector {
    const std::vector<guns::MissileType>& types;
    const std::vector<savegame::LauncherMount>& launchers;
    const guns::OrdnanceSet& carried;
    const sim::PlayerHardpointLayout& layout;
    const std::vector<guns::LauncherType>* launcher_types;

    bool can_launch(int id) const {
        return ship_can_launch_ordnance(id, types, launchers, carried, layout, launcher_types);
    }
    // The first forward tractor beam above `after`, or -1.
    int tractor_after(int after) const {
        for (int i = std::max(after + 1, 0); i < static_cast<int>(launchers.size()); ++i) {
            if (is_forward_tractor_beam(launchers, i, layout)) return i;
        }
        return -1;
    }
    int first_launchable(const std::vector<int>& order) const {
        for (int id : order) {
            if (can_launch(id)) return id;
        }
        return -1;
    }
};

}  // namespace

const guns::MissileType* ordnance_for_id(const std::vector<guns::MissileType>& types, int id) {
    for (const auto& t : types) {
        if (t.id == id) return &t;
    }
    return nullptr;
}

bool ship_can_launch_ordnance(int id, const std::vector<guns::MissileType>& types,
                              const std::vector<savegame::LauncherMount>& launchers, const guns::OrdnanceSet& carried,
                              const sim::PlayerHardpointLayout& layout,
                              const std::vector<guns::LauncherType>* launcher_types) {
    if (id < 1 || id > 255 || !carried.test(static_cast<std::size_t>(id))) return false;
    const guns::MissileType* type = ordnance_for_id(types, id);
    if (!type || sim::is_decoy_type(*type)) return false;
    const std::string_view family = sim::ordnance_family_name(*type);
    for (const auto& mount : launchers) {
        if (!forward_launcher(mount, layout)) continue;
        const std::string_view launcher = launcher_family(mount, launcher_types);
        if (!launcher.empty() && launcher == family) return true;
    }
    return false;
}

bool is_forward_tractor_beam(const std::vector<savegame::LauncherMount>& launchers, int index,
                             const sim::PlayerHardpointLayout& layout) {
    if (index < 0 || static_cast<std::size_t>(index) >= launchers.size()) return false;
    const auto& mount = launchers[static_cast<std::size_t>(index)];
    return mount.type == kTractorBeam && forward_launcher(mount, layout);
}

bool weapon_selection_valid(int ordnance, int tractor, const std::vector<guns::MissileType>& types,
                            const std::vector<savegame::LauncherMount>& launchers, const guns::OrdnanceSet& carried,
                            const sim::PlayerHardpointLayout& layout,
                            const std::vector<guns::LauncherType>* launcher_types) {
    if (tractor < 0) return ship_can_launch_ordnance(ordnance, types, launchers, carried, layout, launcher_types);
    return is_forward_tractor_beam(launchers, tractor, layout);
}

std::vector<int> ordnance_cycle_order(const std::vector<guns::MissileType>& types) {
    std::vector<int> order(std::begin(kStockCycle), std::end(kStockCycle));
    std::vector<const guns::MissileType*> others;
    for (const auto& t : types) {
        if (!sim::is_decoy_type(t) && (t.id < 1 || t.id > 5)) others.push_back(&t);
    }
    std::sort(others.begin(), others.end(), [](const guns::MissileType* a, const guns::MissileType* b) {
        const std::string_view fa = sim::ordnance_family_name(*a);
        const std::string_view fb = sim::ordnance_family_name(*b);
        const int ra = family_rank(fa);
        const int rb = family_rank(fb);
        if (ra != rb) return ra < rb;
        if (fa != fb) return fa < fb;
        return a->id < b->id;
    });
    for (const auto* t : others) order.push_back(t->id);
    return order;
}

void advance_selected_ordnance(int& ordnance, const std::vector<guns::MissileType>& types,
                               const std::vector<savegame::LauncherMount>& launchers, const guns::OrdnanceSet& carried,
                               const sim::PlayerHardpointLayout& layout,
                               const std::vector<guns::LauncherType>* launcher_types) {
    const Selector s{types, launchers, carried, layout, launcher_types};
    const std::vector<int> order = ordnance_cycle_order(types);
    const int n = static_cast<int>(order.size());
    const auto at = std::find(order.begin(), order.end(), ordnance);
    const int d = at == order.end() ? -1 : static_cast<int>(at - order.begin());
    for (int i = 1; i <= n; ++i) {
        const int candidate = order[static_cast<std::size_t>(((d + i) % n + n) % n)];
        if (s.can_launch(candidate)) {
            ordnance = candidate;
            return;
        }
    }
    ordnance = -1;
}

void advance_weapon_selection(int& ordnance, int& tractor, const std::vector<guns::MissileType>& types,
                              const std::vector<savegame::LauncherMount>& launchers, const guns::OrdnanceSet& carried,
                              const sim::PlayerHardpointLayout& layout,
                              const std::vector<guns::LauncherType>* launcher_types) {
    const Selector s{types, launchers, carried, layout, launcher_types};
    const std::vector<int> order = ordnance_cycle_order(types);
    if (tractor < 0) {
        const auto at = std::find(order.begin(), order.end(), ordnance);
        for (auto it = at == order.end() ? order.begin() : at + 1; it != order.end(); ++it) {
            if (s.can_launch(*it)) {
                ordnance = *it;
                return;
            }
        }
        if (const int beam = s.tractor_after(-1); beam >= 0) {
            tractor = beam;
            return;
        }
        advance_selected_ordnance(ordnance, types, launchers, carried, layout, launcher_types);
        return;
    }
    if (const int beam = s.tractor_after(tractor); beam >= 0) {
        tractor = beam;
        return;
    }
    if (const int first = s.first_launchable(order); first >= 0) {
        ordnance = first;
        tractor = -1;
        return;
    }
    tractor = s.tractor_after(-1);
}

void retreat_weapon_selection(int& ordnance, int& tractor, const std::vector<guns::MissileType>& types,
                              const std::vector<savegame::LauncherMount>& launchers, const guns::OrdnanceSet& carried,
                              const sim::PlayerHardpointLayout& layout,
                              const std::vector<guns::LauncherType>* launcher_types) {
    const Selector s{types, launchers, carried, layout, launcher_types};
    // (ordnance id, -1) for each launchable ordnance, then (-1, launcher) for each beam.
    std::vector<std::pair<int, int>> ring;
    for (int id : ordnance_cycle_order(types)) {
        if (s.can_launch(id)) ring.emplace_back(id, -1);
    }
    for (int beam = s.tractor_after(-1); beam >= 0; beam = s.tractor_after(beam)) ring.emplace_back(-1, beam);
    if (ring.empty()) {
        ordnance = -1;
        tractor = -1;
        return;
    }
    const int n = static_cast<int>(ring.size());
    int current = -1;
    for (int i = 0; i < n; ++i) {
        const auto& [id, beam] = ring[static_cast<std::size_t>(i)];
        if (tractor < 0 ? beam < 0 && id == ordnance : beam == tractor) current = i;
    }
    const auto& [id, beam] = ring[static_cast<std::size_t>(current < 0 ? n - 1 : (current + n - 1) % n)];
    if (beam < 0) {
        ordnance = id;
        tractor = -1;
    } else {
        tractor = beam;
    }
}

}  // namespace voidhaul::screens
