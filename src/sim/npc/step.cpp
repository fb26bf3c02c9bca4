#include "sim/npc/step.h"

#include <algorithm>
#include <cfloat>
#include <map>
#include <vector>

#include "sim/comms/behaviour.h"
#include "sim/log.h"
#include "sim/npc/maneuver.h"
#include "sim/npc/ship.h"
#include "sim/vector_math.h"
#include "sim/npc/wing_formation.h"
#include "sim/world/flight_world.h"
#include "sim/values/angle_units.h"

namespace voidhaul::sim {

namespace {

constexpr float kNoContact = 12.0f;
constexpr float kContactRange = 3500.0f;
constexpr float kBehindCosine = 0.69921875f;
constexpr float kIncomingRange = 4000.0f;
constexpr float kCloseRange = 6000.0f;
constexpr float kDefendRange = 8000.0f;
constexpr std::size_t kMemoLimit = 512;

struct EnergyMemo {
    float energy = 0.0f;
    float since = 0.0f;
};
struct TurnMemo {
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    float since = 0.0f;
};

// The log memos are bounded: emptied when full before an insertion.
template <class Memo>
Memo& memo_for(std::map<std::uint32_t, Memo>& memos, std::uint32_t id) {
    auto it = memos.find(id);
    if (it != memos.end()) return it->second;
    if (memos.size() > kMemoLimit) memos.clear();
    return memos[id];
}

std::map<std::uint32_t, EnergyMemo>& energy_memos() {
    static std::map<std::uint32_t, EnergyMemo> memos;
    return memos;
}
std::map<std::uint32_t, TurnMemo>& turn_memos() {
    static std::map<std::uint32_t, TurnMemo> memos;
    return memos;
}

const maneuver::Tables& empty_tables() {
    static const maneuver::Tables tables;
    return tables;
}

// What the step knows of the players for one call.
struct Players {
    const NpcSimContext& context;

    std::size_t count() const { return context.player_count; }
    const NpcSimPlayer& at(std::size_t i) const { return context.players[i]; }
    static std::uint32_t id_of(const NpcSimPlayer& p) { return p.ship ? p.ship->id : 0; }
    const NpcSimPlayer* find(std::uint32_t id) const {
        if (id == 0) return nullptr;
        for (std::size_t i = 0; i < count(); ++i) {
            if (at(i).ship && at(i).ship->id == id) return &at(i);
        }
        return nullptr;
    }
};

std::uint8_t tier_toward_player(const NpcRelations& relations, const NpcShip& ship, std::uint32_t player) {
    if (ship.player_owned) return ship.owner_player == player ? 4 : 2;
    return relation_tier(relations, ship, player);
}

bool live_ship(const NpcShip* s) { return s && s->alive && !s->destroyed; }

// Time to contact, 12 s at most.
float time_to_contact(const NpcShip& self, const Vector3& pos, const Vector3& vel, float radius, float& d, float& s) {
    d = distance(self.position, pos);
    s = 0.0f;
    if (d > kContactRange || d <= 0.001f) return kNoContact;
    if (length(self.velocity) + length(vel) <= 0.001f) return kNoContact;
    s = dot(pos - self.position, self.velocity - vel) / d;
    if (s <= 0.001f) return kNoContact;
    const float gap = d - (self.radius + radius);
    if (gap < 0.0f) return 0.0f;
    return std::min(gap / s, kNoContact);
}

void provocation_pass(World& world, const NpcSimContext& context, const Players& players) {
    NpcRelations& relations = *context.relations;
    for (const std::unique_ptr<GameObject>& object : world.objects) {
        NpcShip* ship = as_npc(object.get());
        if (!ship || !ship->alive || ship->destroyed || ship->dying) continue;
        const auto& a = ship->defence.armour;
        const float sum = a[0] + a[1] + a[2] + a[3];
        const bool dropped = ship->armour_memo >= 0.0f && ship->armour_memo > sum;
        ship->armour_memo = sum;
        if (ship->player_owned) continue;
        if (players.count() == 0 || !relations.any_player_marked(*ship)) continue;
        for (std::size_t i = 0; i < players.count(); ++i) {
            const std::uint32_t player = Players::id_of(players.at(i));
            const NpcPlayerRelation seen = relations.relation(*ship, player);
            if (!seen.marked) continue;
            const char* reason = nullptr;
            if (dropped) {
                NpcPlayerRelation* r = relations.relation_for_write(*ship, player);
                if (!r) continue;
                const std::uint8_t old = r->tier;
                if (r->player_hits > 5 && old != 0) r->player_hits = 0;
                if (old == 0) continue;
                propagate_disposition_flip(world, relations, *ship, player, true);
                reason = "the player's fire reached its armour";
            } else {
                if (!(seen.player_hits > 5 && seen.tier != 0)) continue;
                if (NpcPlayerRelation* r = relations.relation_for_write(*ship, player)) r->player_hits = 0;
                propagate_disposition_flip(world, relations, *ship, player, false);
                reason = "six hits from the player";
            }
            const std::uint8_t now = relation_tier(relations, *ship, player);
            log_message(LogSeverity::kTrace, "combat",
                        "provoked: %s pilot dropped from disposition tier %u to %u toward player %u (%s) -- %s, and "
                        "every live ship sharing that spawn name follows",
                        ship->spawn_name.empty() ? "unnamed" : ship->spawn_name.c_str(),
                        static_cast<unsigned>(seen.tier), static_cast<unsigned>(now), player,
                        now < 2 ? "now hostile" : "still not hostile", reason);
        }
    }
}

struct Candidate {
    const GameObject* object;
    float radius;
    std::uint8_t tier;
};

void scan_candidate(NpcShip& ship, const Candidate& c, float& smallest, const GameObject*& threat,
                    const GameObject*& pursuer, float& search, int& hostiles, int& friends) {
    float d = 0.0f;
    float s = 0.0f;
    const float t = time_to_contact(ship, c.object->position, c.object->velocity, c.radius, d, s);
    const bool became = t < smallest;
    if (became) {
        smallest = t;
        threat = c.object;
    }
    if (log_level() > 1) {
        const Vector3& p = ship.position;
        const Vector3& v = ship.velocity;
        const Vector3& cp = c.object->position;
        const Vector3& cv = c.object->velocity;
        log_message(LogSeverity::kTrace, "clearcand",
                    "scan ship=%u cand=%u self_pos=(%.0f,%.0f,%.0f) self_vel=(%.0f,%.0f,%.0f) self_radius=%.0f "
                    "cand_pos=(%.0f,%.0f,%.0f) cand_vel=(%.0f,%.0f,%.0f) cand_radius=%.0f rel_pos=%.0f rel_vel=%.0f "
                    "clearance_raw=%.0f became_min=%d",
                    ship.id, c.object->id, p.x, p.y, p.z, v.x, v.y, v.z, ship.radius, cp.x, cp.y, cp.z, cv.x, cv.y,
                    cv.z, c.radius, d, s, t * 256.0f, became ? 1 : 0);
    }
    if (c.tier < 2) {
        ++hostiles;
        if (d >= 0.001f && d < search) {
            const Vector3 u = (ship.position - c.object->position) * (1.0f / d);
            if (dot(c.object->orientation.row(2), u) > kBehindCosine && dot(ship.orientation.row(2), u) > kBehindCosine) {
                search = d;
                ship.ai.pursued = 1;
                pursuer = c.object;
            }
        }
    } else if (c.tier > 2) {
        ++friends;
    }
}

void clearance_pass(World& world, const NpcSimContext& context, const Players& players) {
    const NpcRelations& relations = *context.relations;
    for (const std::unique_ptr<GameObject>& object : world.objects) {
        NpcShip* ship = as_npc(object.get());
        if (!ship || !ship->alive || ship->dying) continue;
        AiPilotState& ai = ship->ai;
        ai.pursued = 0;
        float smallest = kNoContact;
        const GameObject* threat = nullptr;
        const GameObject* pursuer = nullptr;
        float search = ship->pursuer_range;
        int hostiles = 0;
        int friends = 0;
        for (std::size_t i = 0; i < players.count(); ++i) {
            const NpcSimPlayer& p = players.at(i);
            if (!p.ship || p.ship == ship) continue;
            const Candidate c{p.ship, p.radius, tier_toward_player(relations, *ship, p.ship->id)};
            scan_candidate(*ship, c, smallest, threat, pursuer, search, hostiles, friends);
        }
        for (const std::unique_ptr<GameObject>& other_object : world.objects) {
            const NpcShip* other = as_npc(other_object.get());
            if (!other || other == ship || !other->alive) continue;
            const Candidate c{other, other->radius, npc_disposition_tier(relations, *ship, *other)};
            scan_candidate(*ship, c, smallest, threat, pursuer, search, hostiles, friends);
        }
        const float limit = std::max(2.0f, 2.0f * ship->reaction_time);
        ai.outnumbered = friends < hostiles ? 1 : 0;
        ai.imminent = limit > smallest ? 1 : 0;
        ai.threat = threat ? threat->id : 0;
        ai.pursuer = pursuer ? pursuer->id : 0;
        if (log_level() > 0) {
            log_message(LogSeverity::kTrace, "clearance", "ship=%u min_clearance_raw=%.0f limit_raw=%.0f imminent=%d threat=%u radius=%.0f",
                        ship->id, smallest * 256.0f, limit * 256.0f, ai.imminent, ai.threat, ship->radius);
        }
    }
}

void incoming_pass(World& world, const NpcSimContext& context) {
    for (const std::unique_ptr<GameObject>& object : world.objects) {
        NpcShip* ship = as_npc(object.get());
        if (!ship || !ship->alive || ship->dying) continue;
        ship->ai.near_incoming = 0;
        for (std::size_t i = 0; i < context.incoming_count; ++i) {
            const NpcIncomingRound& r = context.incoming[i];
            if (r.target_id == ship->id && distance(r.position, ship->position) < kIncomingRange) {
                ship->ai.near_incoming = 1;
                break;
            }
        }
    }
}

// The per-ship work of one step, in its order.
class ShipStep {
public:
    ShipStep(World& world, const NpcSimContext& context, const Players& players, const maneuver::Tables& tables,
             const std::vector<comms::CommPlayer>& comm_players, float dt)
        : world_(world), context_(context), players_(players), tables_(tables), comm_players_(comm_players), dt_(dt) {}

    bool run(NpcShip& ship, NpcStepResult& result);

private:
    bool dormancy(NpcShip& ship, float nearest);
    bool choose_evaluation(NpcShip& ship);
    void take(NpcShip& ship, std::uint32_t id) { world_.registry.assign(ship.ai.target, id); }
    void give_up(NpcShip& ship) { world_.registry.remove_self(ship.ai.target); }
    bool is_wingman(const NpcShip& ship) const {
        return ship.player_owned && ship.follows_owner && ship.owner_player != 0 && players_.find(ship.owner_player);
    }
    void wingman_orders(NpcShip& ship);
    void leave_player(NpcShip& ship);
    const GameObject* resolve_target(NpcShip& ship, float& radius);
    void choose_target(NpcShip& ship);
    void steer(NpcShip& ship, const GameObject* target, float target_radius, bool hostile, float distance,
               float speed_limit);
    void log_turn(const NpcShip& ship);
    void log_energy(const NpcShip& ship, const NpcEnergyReport& energy);

    World& world_;
    const NpcSimContext& context_;
    const Players& players_;
    const maneuver::Tables& tables_;
    const std::vector<comms::CommPlayer>& comm_players_;
    float dt_;
    bool evaluate_ = false;
};

bool ShipStep::dormancy(NpcShip& ship, float nearest) {
    if (ship.squad_record >= 0 || ship.player_owned) return ship.alive != 0;
    if (!ship.alive) {
        float home = FLT_MAX;
        for (std::size_t i = 0; i < players_.count(); ++i) {
            const NpcSimPlayer& p = players_.at(i);
            if (p.ship) home = std::min(home, distance(ship.home, p.ship->position));
        }
        if (!(home < context_.activation_range)) return false;
        ship.alive = 1;
        ship.position = ship.home;
        reset_npc_pilot(ship, world_);
        ship.tumble = {};
        return true;
    }
    if (nearest >= context_.activation_range) {
        ship.alive = 0;
        world_.registry.clear_id(ship.id);
        return false;
    }
    return true;
}

bool ShipStep::choose_evaluation(NpcShip& ship) {
    AiPilotState& ai = ship.ai;
    bool evaluate = false;
    bool idle_opcode = false;
    if (ai.imminent) {
        evaluate = true;
    } else if (ai.target_timer <= 0.0f) {
        ai.target_timer = ship.reaction_time;
        evaluate = true;
    } else if (ai.target.id == 0 && (ai.opcode == 8 || ai.opcode == 18 || ai.opcode == 20)) {
        ai.target_timer = ship.reaction_time;
        evaluate = true;
        idle_opcode = true;
    } else {
        ai.target_timer -= dt_;
    }
    const bool talk = context_.comms && context_.rng;
    if (talk) {
        const std::uint32_t player = !idle_opcode && players_.find(ai.target.id) ? ai.target.id : 0;
        comms::update_combat_events(ship, player, *context_.comms);
    }
    if (!evaluate) {
        if (talk && ai.imminent && ai.threat != 0) take(ship, ai.threat);
        return false;
    }
    if (talk && !ai.imminent) comms::npc_comm_think(ship, *context_.comms, *context_.rng, comm_players_);
    if (!ship.destroyed) context_.relations->clear_marks(ship);
    const bool threat = ai.imminent && ai.threat != 0;
    if (!(ai.reselect && ai.moving_to_point)) {
        if (threat) {
            take(ship, ai.threat);
        } else if (!ai.near_incoming && ai.pursuer != 0) {
            take(ship, ai.pursuer);
        }
    } else {
        if (!ship.player_owned) give_up(ship);
        if (threat) {
            take(ship, ai.threat);
        } else if (!ai.near_incoming && ai.pursuer != 0) {
            take(ship, ai.pursuer);
        }
    }
    return true;
}

void ShipStep::wingman_orders(NpcShip& ship) {
    AiPilotState& ai = ship.ai;
    if (!evaluate_ || (ai.imminent && ai.threat != 0)) return;
    const NpcSimPlayer* owner = players_.find(ship.owner_player);
    if (ship.leaving) {
        give_up(ship);
        ai.point = wing_leave_point(ship, *owner->ship);
        ai.moving_to_point = 1;
        ai.target_is_owner = 0;
        return;
    }
    if (ship.assigned_target != 0) {
        const NpcShip* assigned = world_.find_npc(ship.assigned_target);
        if (live_ship(assigned) && assigned != &ship) {
            take(ship, assigned->id);
            return;
        }
        ship.assigned_target = 0;
    }
    if (ship.stance == 1) {
        take(ship, ship.owner_player);
        return;
    }
    const NpcRelations& relations = *context_.relations;
    const NpcShip* best = nullptr;
    float best_d = FLT_MAX;
    for (const std::unique_ptr<GameObject>& object : world_.objects) {
        const NpcShip* other = as_npc(object.get());
        if (!live_ship(other) || other->player_owned) continue;
        if (relation_tier(relations, *other, ship.owner_player) >= 2) continue;
        const float d = fast_length(other->position - owner->ship->position);
        if ((ship.stance != 0 || d <= kDefendRange) && d < best_d) {
            best = other;
            best_d = d;
        }
    }
    take(ship, best ? best->id : ship.owner_player);
}

void ShipStep::leave_player(NpcShip& ship) {
    AiPilotState& ai = ship.ai;
    if (ai.leave_player == 0) return;
    const NpcSimPlayer* player = players_.find(ai.leave_player);
    const std::uint8_t tier = tier_toward_player(*context_.relations, ship, ai.leave_player);
    if (player && distance(ship.position, player->ship->position) < context_.activation_range && tier >= 2 &&
        !ship.player_owned) {
        if (ai.imminent && ai.threat != 0) return;
        give_up(ship);
        ai.point = wing_leave_point(ship, *player->ship);
        ai.moving_to_point = 1;
        ai.target_is_owner = 0;
        return;
    }
    ai.leave_player = 0;
    ai.moving_to_point = 0;
    ai.point = {};
    ai.target_is_owner = 0;
}

const GameObject* ShipStep::resolve_target(NpcShip& ship, float& radius) {
    radius = 0.0f;
    const std::uint32_t id = ship.ai.target.id;
    if (id == 0) return nullptr;
    if (const NpcSimPlayer* p = players_.find(id)) {
        radius = p->radius;
        return p->ship;
    }
    const NpcShip* other = world_.find_npc(id);
    if (live_ship(other)) {
        radius = other->radius;
        return other;
    }
    give_up(ship);
    return nullptr;
}

void ShipStep::choose_target(NpcShip& ship) {
    const NpcRelations& relations = *context_.relations;
    const NpcSimPlayer* chosen = nullptr;
    float best = FLT_MAX;
    if (!ship.player_owned) {
        for (int wanted : {0, 1}) {
            for (std::size_t i = 0; i < players_.count(); ++i) {
                const NpcSimPlayer& p = players_.at(i);
                if (!p.ship) continue;
                const std::uint8_t tier = relation_tier(relations, ship, p.ship->id);
                if (wanted == 0 ? tier != 0 : tier >= 2) continue;
                const float d = distance(ship.position, p.ship->position);
                if (d < best) {
                    best = d;
                    chosen = &p;
                }
            }
            if (wanted == 0 && chosen) {
                take(ship, chosen->ship->id);
                return;
            }
        }
    }
    std::uint32_t id = chosen ? chosen->ship->id : 0;
    for (const std::unique_ptr<GameObject>& object : world_.objects) {
        const NpcShip* other = as_npc(object.get());
        if (!live_ship(other) || other == &ship) continue;
        bool hostile = false;
        if (ship.player_owned) {
            hostile = !other->player_owned && relation_tier(relations, *other, ship.owner_player) < 2;
        } else if (other->player_owned) {
            hostile = relation_tier(relations, ship, other->owner_player) < 2;
        } else {
            hostile = faction_tier(ship.faction, other->faction) < 2;
        }
        if (!hostile) continue;
        const float d = distance(ship.position, other->position);
        if (d < best) {
            best = d;
            id = other->id;
        }
    }
    if (id != 0) take(ship, id);
}

void ShipStep::steer(NpcShip& ship, const GameObject* target, float target_radius, bool hostile, float distance_to,
                     float speed_limit) {
    AiPilotState& ai = ship.ai;
    Rng& rng = *context_.rng;
    if (is_wingman(ship) && ship.stance == 1 && ship.assigned_target == 0 && !ship.leaving) {
        const NpcSimPlayer* owner = players_.find(ship.owner_player);
        bool breaks = false;
        if (ai.imminent && ai.threat != 0 && ai.threat != ship.owner_player) {
            const NpcShip* mate = world_.find_npc(ai.threat);
            const bool same_formation = mate && mate->player_owned && mate->follows_owner && mate->stance == 1 &&
                                        mate->assigned_target == 0 && !mate->leaving &&
                                        mate->owner_player == ship.owner_player;
            breaks = !same_formation;
        }
        if (!breaks) {
            fly_wing_formation(world_, ship, *owner->ship, owner->radius, speed_limit, dt_);
            return;
        }
    }
    if (ship.player_owned) ship.formation_slot_index = -1;
    if (target) {
        update_engaged_npc(ship, *target, hostile, evaluate_, distance_to, speed_limit, target_radius, dt_, rng,
                           tables_, false);
    } else if (ai.moving_to_point) {
        GameObject point;
        point.position = ai.point;
        update_engaged_npc(ship, point, false, evaluate_, distance(ship.position, ai.point), speed_limit, 0.0f, dt_,
                           rng, tables_, true);
    } else {
        update_unengaged_npc(ship, speed_limit, evaluate_, dt_, rng, tables_);
        if (log_level() > 1) {
            log_message(LogSeverity::kTrace, "noselect",
                        "ship=%u no target -- selection ran; imminent=%d threat=%u opcode=%u evaluate=%d", ship.id,
                        ai.imminent, ai.threat, static_cast<unsigned>(ai.opcode), evaluate_ ? 1 : 0);
        }
    }
}

void ShipStep::log_turn(const NpcShip& ship) {
    if (log_level() <= 1) return;
    const AiPilotState& ai = ship.ai;
    TurnMemo& memo = memo_for(turn_memos(), ship.id);
    memo.since += dt_;
    const bool moved = std::fabs(ai.yaw_cmd - memo.yaw) > 4.0f || std::fabs(ai.pitch_cmd - memo.pitch) > 4.0f ||
                       std::fabs(ai.roll_cmd - memo.roll) > 4.0f;
    const bool turning = ai.yaw_cmd != 0.0f || ai.pitch_cmd != 0.0f || ai.roll_cmd != 0.0f;
    if (!moved && !(turning && memo.since >= 0.5f)) return;
    log_message(LogSeverity::kTrace, "turn",
                "npc ship=%u maneuver=%s yaw_defl=%.3f yaw_rate=%.1f pitch_defl=%.3f pitch_rate=%.1f roll_defl=%.3f "
                "roll_rate=%.1f (rates deg/s)",
                ship.id, ai_maneuver_name(ai.maneuver), ai.yaw_cmd / 256.0f, ship.flight.yaw_rate * kRadToDeg,
                ai.pitch_cmd / 256.0f, ship.flight.pitch_rate * kRadToDeg, ai.roll_cmd / 256.0f,
                ship.flight.roll_rate * kRadToDeg);
    memo = {ai.yaw_cmd, ai.pitch_cmd, ai.roll_cmd, 0.0f};
}

void ShipStep::log_energy(const NpcShip& ship, const NpcEnergyReport& energy) {
    if (energy.ticks == 0 || log_level() < 1) return;
    EnergyMemo& memo = memo_for(energy_memos(), ship.id);
    memo.since += dt_;
    const bool moved = std::fabs(ship.energy - memo.energy) > 1.0f;
    if (!moved && !(energy.brownout < 1.0f) && !(energy.shield_draw > 0.0f && memo.since >= 0.5f)) return;
    const auto& s = ship.defence.shield;
    const auto& c = ship.defence.shield_capacity;
    log_message(LogSeverity::kTrace, "energy",
                "npc ship=%u pool=%.1f of %.0f recharge=%.2f shield_draw=%.2f net=%.2f (units/s) "
                "shields=%.1f/%.1f/%.1f/%.1f of %.0f/%.0f/%.0f/%.0f brownout=%.3f steps=%d",
                ship.id, ship.energy, ship.energy_capacity, energy.recharge, energy.shield_draw,
                energy.recharge - energy.shield_draw, s[0], s[1], s[2], s[3], c[0], c[1], c[2], c[3], energy.brownout,
                energy.ticks);
    memo = {ship.energy, 0.0f};
}

bool ShipStep::run(NpcShip& ship, NpcStepResult& result) {
    AiPilotState& ai = ship.ai;
    result = {};
    float nearest = FLT_MAX;
    for (std::size_t i = 0; i < players_.count(); ++i) {
        const NpcSimPlayer& p = players_.at(i);
        if (p.ship) nearest = std::min(nearest, distance(ship.position, p.ship->position));
    }
    result.nearest_player_distance = nearest;
    if (!dormancy(ship, nearest)) return false;
    const float speed_limit = npc_mobility_and_speed_limit(ship, context_.default_speed);
    result.speed_limit = speed_limit;
    tick_npc_timers(ai, context_.round_in_flight, dt_);
    npc_repair(ship, dt_);
    evaluate_ = choose_evaluation(ship);
    if (is_wingman(ship)) wingman_orders(ship);
    leave_player(ship);

    float target_radius = 0.0f;
    const GameObject* target = resolve_target(ship, target_radius);
    if (evaluate_ && !target && !ai.moving_to_point && !ai.near_incoming) {
        choose_target(ship);
        target = resolve_target(ship, target_radius);
    }
    if (is_wingman(ship) && !ship.leaving) {
        ai.target_is_owner = ai.target.id == ship.owner_player ? 1 : 0;
        ai.moving_to_point = 0;
    }

    bool hostile = false;
    if (target) {
        result.target = const_cast<GameObject*>(target);
        result.target_distance = distance(ship.position, target->position);
        const NpcShip* as_ship = as_npc(target);
        if (players_.find(target->id)) {
            result.tier = tier_toward_player(*context_.relations, ship, target->id);
        } else if (as_ship) {
            result.tier = npc_disposition_tier(*context_.relations, ship, *as_ship);
        }
        hostile = result.tier < 2;
        result.hostile = hostile ? 1 : 0;
        if (hostile && evaluate_) result.close = result.target_distance < kCloseRange ? 1 : 0;
    }
    steer(ship, target, target_radius, hostile, result.target_distance, speed_limit);

    result.jettison = ai.jettison_request;
    ai.jettison_request = 0;
    if (ship.station) {
        ai.yaw_cmd = ai.pitch_cmd = ai.roll_cmd = 0.0f;
        ai.commanded_speed = 0.0f;
        ai.afterburner_request = 0;
        ship.tumble = {};
    }
    log_turn(ship);
    npc_apply_tumble(ship, dt_);
    log_energy(ship, npc_energy_step(ship, dt_, *context_.rng));
    npc_apply_velocity(ship, speed_limit, dt_);
    return true;
}

}  // namespace

void reset_npc_pilot(NpcShip& ship, World& world) {
    AiPilotState& ai = ship.ai;
    world.registry.remove_self(ai.target);
    AiPilotState fresh;
    fresh.target_timer = ai.target_timer;
    fresh.mount_rounds = ai.mount_rounds;
    fresh.mount_ordnance = ai.mount_ordnance;
    fresh.decode_ordnance_id = ai.decode_ordnance_id;
    // The handle is unlisted and cleared; assignment copies only the rest.
    ai = fresh;
}

RoundInFlight round_in_flight_of(const ProjectilePool& pool) {
    return [&pool](std::int32_t slot, std::uint64_t spawn_ns) {
        return slot >= 0 && static_cast<std::size_t>(slot) < pool.size() &&
               pool[static_cast<std::size_t>(slot)].active && pool[static_cast<std::size_t>(slot)].spawn_time_ns == spawn_ns;
    };
}

void npc_simulation_step(World& world, const NpcSimContext& context, float dt, const NpcStepCallback& on_step) {
    if (!context.rng) return;
    if (!context.relations) {
        log_message(LogSeverity::kWarning, "ai", "npc_simulation_step called with no relation store; nothing simulated");
        return;
    }
    const maneuver::Tables& tables = context.maneuver_tables ? *context.maneuver_tables : empty_tables();
    const Players players{context};
    std::vector<comms::CommPlayer> comm_players;
    if (context.comms) {
        comm_players.reserve(context.player_count);
        for (std::size_t i = 0; i < context.player_count; ++i) {
            const NpcSimPlayer& p = context.players[i];
            if (p.ship) comm_players.push_back({p.ship->id, p.ship->position});
        }
    }
    provocation_pass(world, context, players);
    clearance_pass(world, context, players);
    incoming_pass(world, context);
    ShipStep step(world, context, players, tables, comm_players, dt);
    NpcStepResult result;
    // Indexed: a callback may append objects to the world.
    for (std::size_t i = 0; i < world.objects.size(); ++i) {
        NpcShip* ship = as_npc(world.objects[i].get());
        if (!ship || ship->destroyed || ship->dying || ship->externally_driven) continue;
        if (!step.run(*ship, result)) continue;
        if (on_step) on_step(*ship, result);
    }
}

}  // namespace voidhaul::sim
