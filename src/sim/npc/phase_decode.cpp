#include "sim/npc/phase_decode.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "sim/weapons/ordnance_families.h"
#include "sim/weapons/stock_ordnance.h"
#include "sim/vector_math.h"

namespace voidhaul::sim {

namespace {

constexpr std::size_t kDecodeLaunchers = 8;
constexpr std::uint8_t kFirstUnlistedHardpoint = 5;
// The view the target must stay in: 160 and 100 pixels either side at a focal length of 194.
constexpr float kViewRight = 0.82474226f;
constexpr float kViewUp = 0.5154639f;
constexpr float kDegreesPerRadian = 57.295776f;

bool eligible(const guns::MissileType& type) {
    return type.phase_decode.present && type.phase_decode.npc == guns::kDecodeNpcDecode &&
           !(type.has_family && type.family >= guns::kFamilyDecoy);
}

const guns::MissileType* first_of_id(const std::vector<guns::MissileType>& ordnance, std::int32_t id) {
    for (const guns::MissileType& type : ordnance)
        if (type.id == id) return &type;
    return nullptr;
}

bool launcher_works(const savegame::LauncherMount& mount, std::size_t index,
                    const std::vector<skeleton::Hardpoint>& hardpoints, const std::vector<MountWear>* wear) {
    if (!skeleton::find_hardpoint(hardpoints, mount.hardpoint) && mount.hardpoint >= kFirstUnlistedHardpoint)
        return false;
    return !mount_worn_out(wear, index);
}

// The class name of a held ordnance id: the stock rows, else (with mod ordnance) the type's own.
std::string_view held_class(std::int32_t id, const std::vector<guns::MissileType>& ordnance, bool mod_ordnance) {
    for (const guns::StockOrdnance& stock : guns::kStockOrdnance)
        if (stock.id == id) return stock.family;
    if (!mod_ordnance) return {};
    const guns::MissileType* type = first_of_id(ordnance, id);
    return type ? ordnance_family_name(*type) : std::string_view{};
}

std::vector<std::int32_t> candidates(std::size_t index, std::string_view launcher_class,
                                     const std::vector<guns::MissileType>& ordnance, const AiPilotState& ai,
                                     const guns::OrdnanceHold* hold, bool mod_ordnance) {
    std::vector<std::int32_t> ids;
    if (!hold) {
        if (ai.mount_rounds[index] > 0) {
            const guns::MissileType* type = first_of_id(ordnance, ai.mount_ordnance[index]);
            if (type && ordnance_family_name(*type) == launcher_class) ids.push_back(type->id);
        }
        return ids;
    }
    for (const guns::OrdnanceHold::Entry& entry : hold->entries()) {
        if (entry.count <= 0) continue;
        const std::string_view cls = held_class(entry.id, ordnance, mod_ordnance);
        if (!cls.empty() && cls == launcher_class) ids.push_back(entry.id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

const guns::MissileType* npc_decode_record(const WeaponCatalogs& catalogs,
                                           const std::vector<savegame::LauncherMount>& launchers,
                                           const std::vector<skeleton::Hardpoint>& hardpoints, const AiPilotState& ai,
                                           const std::vector<MountWear>* wear, const guns::OrdnanceHold* hold,
                                           bool mod_ordnance) {
    if (!catalogs.ordnance) return nullptr;
    const std::vector<guns::MissileType>& ordnance = *catalogs.ordnance;
    if (std::none_of(ordnance.begin(), ordnance.end(), eligible)) return nullptr;
    const guns::MissileType* remembered = nullptr;
    for (std::size_t i = 0; i < std::min(launchers.size(), kDecodeLaunchers); ++i) {
        const savegame::LauncherMount& mount = launchers[i];
        if (!launcher_works(mount, i, hardpoints, wear)) continue;
        const std::string_view launcher_class = launcher_family_name(launcher_type(catalogs, mount.type), mount.type);
        if (launcher_class.empty()) continue;
        for (const std::int32_t id : candidates(i, launcher_class, ordnance, ai, hold, mod_ordnance)) {
            const guns::MissileType* type = first_of_id(ordnance, id);
            if (!type || !eligible(*type)) continue;
            if (type->id == ai.current_ordnance) return type;
            if (!remembered) remembered = type;
        }
    }
    return remembered;
}

bool phase_decode_target_shielded(const ShieldArmourState& state) {
    return phase_shield_up(state) && std::any_of(state.shield.begin(), state.shield.end(), [](float f) { return f > 0.0f; });
}

void advance_npc_phase_decode(AiPilotState& ai, const GameObject& ship, const guns::MissileType* rec,
                              const NpcDecodeStep& step) {
    PhaseDecodeState& state = ai.decode;
    if (!rec) {
        if (state.ordnance_id >= 0 || state.previous_forward_known) {
            state = PhaseDecodeState{};
            ai.decode_ordnance_id = 0;
        }
        return;
    }
    std::uint32_t previous_target = 0;
    if (rec->id == state.ordnance_id) {
        previous_target = state.ship_id;
    } else {
        const Vector3 kept_forward = state.previous_forward;
        const bool known = state.previous_forward_known;
        state = PhaseDecodeState{};
        state.ordnance_id = rec->id;
        ai.decode_ordnance_id = rec->id;
        state.previous_forward = kept_forward;
        state.previous_forward_known = known;
    }
    const Vector3 right = ship.orientation.row(0);
    const Vector3 up = ship.orientation.row(1);
    const Vector3 forward = ship.orientation.row(2);
    std::uint32_t target_id = 0;
    bool present = false;
    bool in_view = false;
    if (step.target) {
        target_id = step.target->id;
        present = target_id != 0;
        const Vector3 o = step.target->position - ship.position;
        const float f = dot(forward, o);
        in_view = f > 0.0f && std::fabs(dot(right, o)) <= kViewRight * f && std::fabs(dot(up, o)) <= kViewUp * f;
    }
    const Vector3 reference = state.previous_forward_known ? state.previous_forward : forward;
    if (target_id != previous_target) {
        state.elapsed_s = 0.0f;
        state.decoded = 0;
        state.ship_id = target_id;
    }
    const guns::PhaseDecode& block = rec->phase_decode;
    if (step.dt > 0.0f) {
        const float s = length(cross(reference, forward));
        const float c = dot(reference, forward);
        const float angle = s == 0.0f && c == 0.0f ? 0.0f : std::atan2(s, c) * kDegreesPerRadian;
        if (angle / step.dt > block.max_turn_dps) {
            state.over_turn_s += step.dt;
        } else {
            state.over_turn_s = 0.0f;
        }
    }
    state.decoding = 0;
    const bool condition = step.target_flag != 0 && step.target_shielded && block.present && in_view;
    const float dt = std::max(step.dt, 0.0f);
    if (state.decoded && condition && present) {
        state.held_s += dt;
    } else {
        state.held_s = 0.0f;
        const bool interrupted = !condition || !present || step.target_distance > block.range || !in_view ||
                                 state.over_turn_s > block.grace_s;
        if (interrupted) {
            state.decoded = 0;
            if (block.restart_on_interrupt) state.elapsed_s = 0.0f;
        } else if (state.elapsed_s + dt >= block.decode_s) {
            state.decoded = 1;
            state.elapsed_s = block.decode_s;
        } else {
            state.decoding = 1;
            state.elapsed_s += dt;
        }
    }
    state.previous_forward = forward;
    state.previous_forward_known = true;
}

}  // namespace voidhaul::sim
