#include "screens/combat/asteroid_mining.h"

#include "sim/vector_math.h"

namespace voidhaul::screens {

namespace {

constexpr std::int32_t kModern = 2;

float drift_component(const game::MiningFieldKey& key, std::int32_t shot, std::int32_t rock, std::int32_t salt) {
    return static_cast<float>(game::mining_roll_hash(key, shot, rock, salt) % 2001u) / 1000.0f - 1.0f;
}

}  // namespace

bool asteroid_mining_enabled(bool turret_mining_wanted, bool multiplayer, bool flight_flag, bool rocks_collide) {
    return turret_mining_wanted && !multiplayer && flight_flag && rocks_collide;
}

bool autonomous_turret_mining(bool mode_allows, bool mining_enabled, bool turrets_hold_fire, bool rule_live) {
    return mode_allows && mining_enabled && rule_live && !turrets_hold_fire;
}

bool turret_mining_wanted(std::int32_t experience_mode, bool multiplayer, std::int32_t setting) {
    if (experience_mode == 0 || multiplayer) return false;
    if (setting == 1) return true;
    if (setting == 0) return false;
    return experience_mode == kModern;
}

bool is_player_turret_round(const sim::CombatEvent& event, const sim::ProjectilePool& pool,
                            const AsteroidMiningPass& pass) {
    if (event.marker_hit == 0 || event.by_blast != 0 || event.shooter_is_player == 0) return false;
    if (event.shooter_id != pass.player_id) return false;
    if (event.slot < 0 || static_cast<std::size_t>(event.slot) >= pool.size()) return false;
    const sim::Projectile& round = pool[static_cast<std::size_t>(event.slot)];
    if (!round.player_round || round.owner_id != pass.player_id) return false;
    if (round.gun_index < 0 || round.kind >= 0 || round.ordnance_index >= 0) return false;
    return round.mount < pass.turret_mounts.size() && pass.turret_mounts[round.mount] != 0;
}

bool mine_rock_burst(AsteroidMiningPass& pass, const AsteroidFieldState& field, std::int32_t rock, std::uint64_t now_ns,
                     FlightObjects& objects, std::uint8_t* outcome_code) {
    if (!pass.rules || !pass.tally || !pass.cargo || !pass.texts) return false;
    if (rock < 0 || rock >= static_cast<std::int32_t>(kAsteroidSlots)) return false;
    const game::MiningFieldTally* known = pass.tally->find(pass.field_key);
    const std::int32_t shot = known ? known->shots : 0;
    const game::MiningOutcome outcome = game::mine_turret_burst(*pass.rules, pass.ship_state, *pass.cargo, *pass.tally,
                                                                pass.field_key, rock, *pass.texts);
    if (outcome_code) *outcome_code = outcome.kind;
    if (!outcome.text.empty()) pass.messages.push_back(outcome.text);
    pass.total += outcome.pod ? outcome.units : 0;
    pass.worn += outcome.worn ? 1 : 0;
    if (outcome.pod && pass.spawn_pod) {
        const AsteroidRock& r = field.rocks[static_cast<std::size_t>(rock)];
        OrePodRequest request;
        request.position = asteroid_current_position(r, now_ns);
        request.velocity = r.velocity;
        request.commodity = outcome.commodity;
        request.units = outcome.units;
        request.seed = game::mining_roll_hash(pass.field_key, shot, rock, 6);
        const sim::Vector3 d{drift_component(pass.field_key, shot, rock, 3), drift_component(pass.field_key, shot, rock, 4),
                             drift_component(pass.field_key, shot, rock, 5)};
        request.direction = sim::length(d) > 0.001f ? sim::normalized(d) : sim::Vector3{0.0f, 1.0f, 0.0f};
        request.now_ns = now_ns;
        if (sim::EjectedPilot* pod = pass.spawn_pod(objects, request)) {
            pod->immune_until_ns = now_ns + kOrePodImmuneNs;
            ++pass.pods;
        }
    }
    return true;
}

bool pod_takes_rounds(const sim::EjectedPilot& pod, std::uint64_t now_ns) { return now_ns >= pod.immune_until_ns; }

}  // namespace voidhaul::screens
