#include "sim/npc/ordnance.h"

#include <algorithm>

#include "sim/npc/ship.h"
#include "sim/weapons/ordnance_families.h"
#include "sim/weapons/projectile_flight.h"
#include "sim/weapons/stock_ordnance.h"
#include "sim/world/flight_world.h"

namespace voidhaul::sim {

namespace {

constexpr std::size_t kNpcMounts = kMaxLauncherMounts;
constexpr std::uint32_t kFirstModOrdnance = 128;

std::size_t mount_limit(const std::vector<savegame::LauncherMount>& mounts) {
    return std::min(mounts.size(), kNpcMounts);
}

const guns::MissileType* first_of_id(const std::vector<guns::MissileType>* ordnance, std::uint32_t id,
                                     std::int32_t* index = nullptr) {
    if (!ordnance) return nullptr;
    for (std::size_t i = 0; i < ordnance->size(); ++i) {
        if ((*ordnance)[i].id != id) continue;
        if (index) *index = static_cast<std::int32_t>(i);
        return &(*ordnance)[i];
    }
    return nullptr;
}

bool offerable(const guns::MissileType* type) { return type && !is_decoy_type(*type) && !is_mine_type(*type); }

// The family of a held id: the stock rows for ids 1-5, else the catalogue type's own.
std::string_view held_family(std::uint32_t id, const std::vector<guns::MissileType>* ordnance, bool mod_ordnance) {
    for (const guns::StockOrdnance& stock : guns::kStockOrdnance)
        if (stock.id == id) return stock.family;
    if (!mod_ordnance) return {};
    const guns::MissileType* type = first_of_id(ordnance, id);
    return type ? ordnance_family_name(*type) : std::string_view{};
}

std::vector<guns::OrdnanceHold::Entry> held_by_id(const guns::OrdnanceHold& hold) {
    std::vector<guns::OrdnanceHold::Entry> entries = hold.entries();
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return entries;
}

struct OfferKey {
    std::int32_t score = 0;
    std::uint32_t rank = 0;
};

OfferKey key_of(const NpcOrdnanceOffer& offer, const std::vector<guns::MissileType>& ordnance,
                const GameObject& launcher, const GameObject* target, bool target_phase_up) {
    if (offer.ordnance_index < 0 || static_cast<std::size_t>(offer.ordnance_index) >= ordnance.size()) return {};
    const guns::MissileType& type = ordnance[static_cast<std::size_t>(offer.ordnance_index)];
    OfferKey key;
    key.rank = npc_offer_rank(type);
    const bool torpedo = is_torpedo(type);
    const std::int32_t guided = type.has_guidance ? 1 : 0;
    if (!target) {
        key.score = torpedo ? guided : 1;
        return key;
    }
    const NpcShip* npc = as_npc(target);
    if (torpedo) {
        const bool big = target_phase_up || (npc && (npc->capital || npc_phase_shield_up(*npc)));
        key.score = big ? 3 : guided;
        return key;
    }
    const bool missile_family = !type.has_family || type.family == guns::kFamilyMissile;
    if (missile_family && type.phase_decode.present && type.phase_decode.npc != guns::kDecodeNpcPlain &&
        (target_phase_up || (npc && npc_phase_shield_up(*npc)))) {
        key.score = 3;
        return key;
    }
    switch (type.seeker) {
        case kSeekerHeat: key.score = ordnance_can_lock(kSeekerHeat, launcher, *target, false, false, false) ? 2 : 1; break;
        case kSeekerImage:
        case kSeekerFriendOrFoe: key.score = 2; break;
        default: key.score = 1; break;
    }
    return key;
}

const ProjectileArtEntry* ordnance_art_entry(const WeaponCatalogs& catalogs, std::int32_t index) {
    if (!catalogs.art || index < 0 || static_cast<std::size_t>(index) >= catalogs.art->ordnance_art.size()) return nullptr;
    const std::int32_t entry = catalogs.art->ordnance_art[static_cast<std::size_t>(index)];
    if (entry < 0 || static_cast<std::size_t>(entry) >= catalogs.art->entries.size()) return nullptr;
    return &catalogs.art->entries[static_cast<std::size_t>(entry)];
}

}  // namespace

bool npc_phase_shield_up(const NpcShip& ship) {
    const ShieldArmourState& s = ship.defence;
    if (!s.shield_phase || !s.has_shield || !(s.shield_damage_percent < 100.0f)) return false;
    if (s.shield_levels > 0 && s.shield_level < 1) return false;
    for (const float facing : s.shield)
        if (facing > 0.0f) return true;
    return false;
}

std::uint32_t npc_offer_rank(const guns::MissileType& type) {
    if (type.ai_offer_rank != 0) return static_cast<std::uint32_t>(type.ai_offer_rank);
    switch (type.id) {
        case 1: return 15;
        case 2: return 35;
        case 3: return 100;
        case 4: return 20;
        case 5: return 75;
        default: return 0;
    }
}

bool npc_offers_mod_ordnance(const std::vector<savegame::LauncherMount>& mounts, const AiPilotState& ai,
                             const guns::OrdnanceHold* hold, bool mod_ordnance,
                             const std::vector<guns::MissileType>* ordnance) {
    const auto usable = [ordnance](std::uint32_t id) {
        return id >= kFirstModOrdnance && offerable(first_of_id(ordnance, id));
    };
    if (!hold) {
        for (std::size_t i = 0; i < mount_limit(mounts); ++i)
            if (ai.mount_rounds[i] > 0 && usable(ai.mount_ordnance[i])) return true;
        return false;
    }
    if (!mod_ordnance) return false;
    for (const guns::OrdnanceHold::Entry& e : hold->mod_rounds)
        if (e.count > 0 && usable(e.id)) return true;
    return false;
}

void order_npc_ordnance_offers(std::vector<NpcOrdnanceOffer>& offers, const std::vector<guns::MissileType>& ordnance,
                               const GameObject& launcher, const GameObject* target, bool target_phase_up) {
    std::vector<std::pair<OfferKey, NpcOrdnanceOffer>> keyed;
    keyed.reserve(offers.size());
    for (const NpcOrdnanceOffer& offer : offers)
        keyed.push_back({key_of(offer, ordnance, launcher, target, target_phase_up), offer});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first.score != b.first.score) return a.first.score > b.first.score;
        return a.first.rank < b.first.rank;
    });
    for (std::size_t i = 0; i < offers.size(); ++i) offers[i] = keyed[i].second;
}

float keyed_launch_reach(const guns::MissileType& type, const ProjectileArtEntry* art) {
    const guns::PhaseDecode& block = type.phase_decode;
    const float life = block.lifetime_s > 0.0f ? block.lifetime_s : type.lifetime_s;
    if (is_torpedo(type)) return (block.max_speed > 0.0f ? block.max_speed : type.velocity) * life;
    const float art_top = art ? art->max_speed : 0.0f;
    const float art_accel = art ? art->acceleration : 0.0f;
    const float flight_top = type.max_speed > 0.0f ? type.max_speed : art_top;
    const float top = block.max_speed > 0.0f ? block.max_speed : flight_top > 0.0f ? flight_top : type.velocity;
    const float accel = block.accel > 0.0f ? block.accel : type.accel > 0.0f ? type.accel : art_accel;
    if (!(accel > 0.0f)) return top * life;
    const float powered = type.burn_s > 0.0f && type.burn_s <= life ? type.burn_s : life;
    return static_cast<float>(guns::powered_distance(type.launch_speed, top, accel, powered));
}

OrdnanceLaunchResult npc_launch_attempt(ProjectilePool& pool, const WeaponCatalogs& catalogs, const GameObject& launcher,
                                        const std::vector<savegame::LauncherMount>& mounts,
                                        const std::vector<skeleton::Hardpoint>* hardpoints, float distance,
                                        AiPilotState& ai, const OrdnanceLockContext& lock, std::uint64_t now_ns,
                                        const std::function<std::uint32_t()>& net_id_source, Rng& rng,
                                        const std::vector<MountWear>* wear, std::int64_t mount_index,
                                        std::uint32_t ordnance_id, std::int32_t* rounds, const TurretMuzzle* turret) {
    std::int32_t index = -1;
    const guns::MissileType* type = first_of_id(catalogs.ordnance, ordnance_id, &index);
    if (!type) return {};
    const guns::PhaseDecode& block = type->phase_decode;
    bool keyed = false;
    bool decode_mode = false;
    const bool missile_or_torpedo = !type->has_family || type->family < guns::kFamilyDecoy;
    if (missile_or_torpedo && block.present && lock.target) {
        switch (block.npc) {
            case guns::kDecodeNpcKeyed: keyed = lock.target_phase_up; break;
            case guns::kDecodeNpcDecode:
                decode_mode = true;
                if (ai.decode_ordnance_id == type->id && ai.decode.decoded && ai.decode.ship_id == lock.target->id) {
                    keyed = true;
                } else if (lock.target_phase_up && block.require_decode) {
                    return {};
                }
                break;
            default: break;
        }
    }
    if (keyed && distance > keyed_launch_reach(*type, ordnance_art_entry(catalogs, index))) return {};

    OrdnanceLaunchRequest request;
    request.launcher_id = launcher.id;
    request.launcher = &launcher;
    request.mounts = &mounts;
    request.hardpoints = hardpoints;
    request.mount_index = static_cast<std::int32_t>(mount_index);
    request.ordnance_index = index;
    request.ammo = rounds;
    request.reloads = ai.mount_reloads.data();
    request.reload_count = ai.mount_reloads.size();
    request.target_distance = keyed ? 0.0f : distance;
    request.reload_when_pool_full = true;
    request.wear = wear;
    request.lock = lock;
    request.keyed_target_id = keyed ? lock.target->id : 0;
    request.now_ns = now_ns;
    request.net_id_source = net_id_source;
    if (turret) {
        request.turret = true;
        request.turret_position = turret->position;
        request.turret_frame = turret->frame;
    }
    const OrdnanceLaunchResult result = try_launch_ordnance(pool, catalogs, request, rng);
    if (!result.launched) return result;
    ai.last_round_slot = result.slot;
    ai.last_round_spawn_ns = pool[static_cast<std::size_t>(result.slot)].spawn_time_ns;
    ai.pending_ordnance_wait = result.reload * 0.5f;
    if (keyed && decode_mode) ai.decode = PhaseDecodeState{};
    return result;
}

OrdnanceLaunchResult try_npc_launch_ordnance(ProjectilePool& pool, const WeaponCatalogs& catalogs,
                                             const GameObject& launcher,
                                             const std::vector<savegame::LauncherMount>& mounts,
                                             const std::vector<skeleton::Hardpoint>* hardpoints, float distance,
                                             AiPilotState& ai, const OrdnanceLockContext& lock, std::uint64_t now_ns,
                                             const std::function<std::uint32_t()>& net_id_source, Rng& rng,
                                             const std::vector<MountWear>* wear, guns::OrdnanceHold* hold,
                                             bool mod_ordnance) {
    if (ai.last_round_slot >= 0 || ai.ordnance_wait > 0.0f) return {};
    const std::size_t n = mount_limit(mounts);
    const auto attempt = [&](std::int64_t mount, std::uint32_t id, std::int32_t* rounds) {
        return npc_launch_attempt(pool, catalogs, launcher, mounts, hardpoints, distance, ai, lock, now_ns,
                                  net_id_source, rng, wear, mount, id, rounds, nullptr);
    };
    const auto mount_family = [&](std::size_t i) {
        return launcher_family_name(launcher_type(catalogs, mounts[i].type), mounts[i].type);
    };
    if (npc_offers_mod_ordnance(mounts, ai, hold, mod_ordnance, catalogs.ordnance)) {
        std::vector<NpcOrdnanceOffer> offers;
        if (hold) {
            const std::vector<guns::OrdnanceHold::Entry> held = held_by_id(*hold);
            for (std::size_t i = 0; i < n; ++i) {
                const std::string_view family = mount_family(i);
                if (family.empty()) continue;
                for (const guns::OrdnanceHold::Entry& e : held) {
                    if (e.count < 1 || held_family(e.id, catalogs.ordnance, mod_ordnance) != family) continue;
                    std::int32_t index = -1;
                    if (!offerable(first_of_id(catalogs.ordnance, e.id, &index))) continue;
                    offers.push_back({static_cast<std::int64_t>(i), e.id, index, hold_counter(*hold, e.id)});
                }
            }
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                if (ai.mount_rounds[i] <= 0) continue;
                std::int32_t index = -1;
                if (!offerable(first_of_id(catalogs.ordnance, ai.mount_ordnance[i], &index))) continue;
                offers.push_back({static_cast<std::int64_t>(i), ai.mount_ordnance[i], index, &ai.mount_rounds[i]});
            }
        }
        order_npc_ordnance_offers(offers, *catalogs.ordnance, launcher, lock.target, lock.target_phase_up);
        for (const NpcOrdnanceOffer& offer : offers) {
            const OrdnanceLaunchResult result = attempt(offer.mount, offer.ordnance_id, offer.rounds);
            if (result.launched) return result;
        }
        return {};
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (hold) {
            const std::string_view family = mount_family(i);
            if (family != guns::kMissileFamily && family != guns::kTorpedoFamily) continue;
            std::uint32_t best = 0;
            for (const guns::StockOrdnance& stock : guns::kStockOrdnance)
                if (stock.family == family && hold_count(*hold, stock.id) >= 1 && (best == 0 || stock.id < best))
                    best = stock.id;
            if (best == 0) continue;
            const OrdnanceLaunchResult result = attempt(static_cast<std::int64_t>(i), best, hold_counter(*hold, best));
            if (result.launched) return result;
            continue;
        }
        if (ai.mount_rounds[i] <= 0) continue;
        const guns::MissileType* type = first_of_id(catalogs.ordnance, ai.mount_ordnance[i]);
        if (type && is_mine_type(*type)) continue;
        const OrdnanceLaunchResult result = attempt(static_cast<std::int64_t>(i), ai.mount_ordnance[i], &ai.mount_rounds[i]);
        if (result.launched) return result;
    }
    return {};
}

void tick_npc_ordnance_gate(AiPilotState& ai, const ProjectilePool& pool, float dt) {
    if (ai.last_round_slot >= 0) {
        const std::size_t slot = static_cast<std::size_t>(ai.last_round_slot);
        if (slot < pool.size() && pool[slot].active && pool[slot].spawn_time_ns == ai.last_round_spawn_ns) return;
        ai.ordnance_wait = ai.pending_ordnance_wait;
        ai.last_round_slot = -1;
        ai.last_round_spawn_ns = 0;
        ai.pending_ordnance_wait = 0.0f;
        return;
    }
    ai.ordnance_wait = std::max(0.0f, ai.ordnance_wait - dt);
}

}  // namespace voidhaul::sim
