#include "sim/comms/behaviour.h"

#include "sim/world/factions.h"
#include "sim/npc/ship.h"

namespace voidhaul::sim::comms {

namespace {

// Indexes of the attitude tables' speak chances.
enum : std::size_t { kChatterChance = 0, kBadlyDamagedChance = 3, kKillChance = 5 };

constexpr float kBaseRange = 5000.0f;

struct ScriptView {
    std::uint8_t& armed;
    std::uint8_t& spoken;
    std::uint16_t& reply_list;
    std::int32_t& wait;
};

ScriptView script_view(NpcShip& ship, ScriptCommState* state) {
    if (state) return {state->armed, state->spoken, state->reply_list, state->wait};
    ShipCommState& c = ship.comm;
    return {c.script_armed, c.script_spoken, c.script_reply_list, c.script_wait};
}

int scaled_draw(Rng& rng, int n) { return rand15(rng) * n / 32768; }

bool listed(const std::vector<CommPlayer>& players, std::uint32_t id) {
    for (const CommPlayer& p : players)
        if (p.id == id) return true;
    return false;
}

std::uint32_t nearest_player(const NpcShip& ship, const std::vector<CommPlayer>& players) {
    std::uint32_t best = 0;
    float best_distance = 0.0f;
    bool found = false;
    for (const CommPlayer& p : players) {
        const float d = distance(ship.position, p.position);
        if (!found || d < best_distance) {
            best = p.id;
            best_distance = d;
            found = true;
        }
    }
    return best;
}

}  // namespace

void note_kill_by(NpcShip& ship, std::uint32_t player) {
    ship.comm.events |= kEventScoredKill;
    if (player != 0) ship.comm.target = player;
}

void update_combat_events(NpcShip& ship, std::uint32_t player, const CommSimContext& context) {
    if (!context.relations) return;
    ShipCommState& c = ship.comm;
    if (player != 0 && !(c.events_done & kEventTauntDamagedPlayer) && c.hit_player && !ship.player_owned) {
        if (relation_tier(*context.relations, ship, player) < 2 && context.player_armour_tier &&
            context.player_armour_tier(player) > 2)
            c.events |= kEventTauntDamagedPlayer;
    }
    if (!(c.events_done & kEventBadlyDamaged) && context.relations->any_player_marked(ship) &&
        armour_damage_tier(ship.defence) > 3)
        c.events |= kEventBadlyDamaged;
}

void apply_talk_attitude(NpcRelations& relations, NpcShip& ship, std::uint32_t player, std::int16_t reply,
                         const aids::AttitudeCommTables& tables) {
    if (reply != 0 && reply != 2) return;
    const int row = faction_matrix_index(ship.faction);
    if (row < 0 || ship.morale > 2) return;
    const int step = tables.disposition[static_cast<std::size_t>(row * 3 + ship.morale)];
    NpcPlayerRelation* relation = relations.relation_for_write(ship, player);
    if (!relation) return;
    const int v = relation->attitude + (reply == 0 ? -step : step);
    relation->attitude = static_cast<std::int16_t>(v < -128 ? -128 : v > 127 ? 127 : v);
    relation->tier = v < -76 ? 0 : v < -25 ? 1 : v < 26 ? 2 : v < 77 ? 3 : 4;
}

void ensure_face(CommUnit& unit, const aids::DialogueProfile& profile, Rng& rng) {
    if (profile.face_count == 0) {
        unit.face = static_cast<std::int16_t>(profile.face_first);
        unit.voice = profile.face_byte;
        return;
    }
    const int first = profile.face_first;
    const int count = profile.face_count;
    if (unit.face >= first && unit.face <= first + count - 1) return;
    unit.face = static_cast<std::int16_t>(first + scaled_draw(rng, count));
    unit.voice = profile.face_byte;
    if (unit.voice != 255 && unit.face >= first + count - profile.face_tail)
        unit.voice = static_cast<std::uint8_t>(unit.voice + 33);
}

bool offer_ship_line(NpcShip& ship, std::uint16_t code, std::uint32_t player, const CommSimContext& context,
                     Rng& rng) {
    if (!context.data || !context.say || !context.relations) return false;
    const aids::DialogueProfile* profile = context.data->find(ship.spawn_name);
    if (!profile) return false;
    ensure_face(ship.comm.unit, *profile, rng);
    std::uint8_t category = kCategoryNeutral;
    if (ship.player_owned) {
        category = player == ship.owner_player ? kCategoryFriendly : kCategoryNeutral;
    } else {
        category = category_for_tier(relation_tier(*context.relations, ship, player));
    }
    const auto line = resolve_line(*context.data, SpeakerKind::kShip, ship.id, -1, ship.spawn_name, code, category,
                                   ship.comm.unit.face, ship.comm.unit.voice);
    if (!line) return false;
    return context.say(player, *line);
}

void npc_comm_think(NpcShip& ship, CommSimContext& context, Rng& rng, const std::vector<CommPlayer>& players) {
    ShipCommState& c = ship.comm;
    if (players.empty() || !context.data || !context.relations || c.script_armed) return;
    if (context.ship_scripted && context.ship_scripted(ship.id)) return;
    const std::int16_t reply = c.unit.pending_reply;
    const std::uint32_t from = c.unit.pending_reply_from;
    c.unit.pending_reply = -1;
    c.unit.pending_reply_from = 0;
    if (reply >= 0) {
        if (c.wanderer) apply_talk_attitude(*context.relations, ship, from, reply, context.data->attitude);
        c.last_reply = reply;
        c.line_pending = 1;
        c.line_delay = 1;
        c.target = from;
        if (reply > 2) {
            c.next_line = reply;
            return;
        }
        int pick = scaled_draw(rng, 3);
        if (c.next_line >= 0 && c.next_line <= 2) {
            for (int again = 0; again < 16 && pick == c.next_line; ++again) pick = scaled_draw(rng, 3);
        }
        c.next_line = static_cast<std::int16_t>(pick);
        return;
    }
    if (c.line_pending) {
        if (--c.line_delay > 0) return;
        c.line_pending = 0;
        const std::uint32_t to = listed(players, c.target) ? c.target : nearest_player(ship, players);
        if (c.next_line >= 0) offer_ship_line(ship, static_cast<std::uint16_t>(c.next_line), to, context, rng);
        return;
    }
    const auto& chances = context.data->attitude.speak_chances;
    if (c.events == 0) {
        if (c.next_line != -1) return;
        if (scaled_draw(rng, 100) < chances[kChatterChance]) {
            c.line_pending = 1;
            c.line_delay = scaled_draw(rng, 5) + 1;
            c.next_line = static_cast<std::int16_t>(scaled_draw(rng, 3));
            c.target = nearest_player(ship, players);
        } else {
            c.next_line = -2;
        }
        return;
    }
    const std::uint8_t events = c.events;
    c.events = 0;
    std::uint8_t event = 0;
    std::uint16_t first = 0;
    int chance = 0;
    if (events & kEventTauntDamagedPlayer) {
        event = kEventTauntDamagedPlayer;
        first = kTauntLine;
        chance = context.taunt_chance;
    } else if (events & kEventScoredKill) {
        event = kEventScoredKill;
        first = kKillLine;
        chance = chances[kKillChance];
    } else if (events & kEventBadlyDamaged) {
        event = kEventBadlyDamaged;
        first = kBadlyDamagedLine;
        chance = chances[kBadlyDamagedChance];
    } else {
        return;
    }
    const bool once = event != kEventScoredKill;
    if (once && (c.events_done & event)) return;
    if (scaled_draw(rng, 100) >= chance) return;
    if (once) c.events_done |= event;
    if (event == kEventTauntDamagedPlayer) context.taunt_chance = context.taunt_chance < 4 ? 1 : context.taunt_chance / 2;
    const int r2 = rand15(rng);
    if (c.next_line == first) {
        c.next_line = static_cast<std::int16_t>(first + 1);
    } else if (c.next_line == first + 1) {
        c.next_line = static_cast<std::int16_t>(first);
    } else {
        c.next_line = static_cast<std::int16_t>(first + r2 / 16384);
    }
    c.line_pending = 1;
    c.line_delay = 1;
    if (event == kEventTauntDamagedPlayer) {
        c.target = listed(players, ship.ai.target.id) ? ship.ai.target.id : 0;
    } else if (event == kEventScoredKill) {
        c.target = listed(players, c.target) ? c.target : 0;
    } else {
        c.target = 0;
    }
}

void script_comm_arm(NpcShip& ship, ScriptCommState* state, std::uint16_t reply_list) {
    ScriptView s = script_view(ship, state);
    if (reply_list != 0) {
        s.armed = 1;
        s.reply_list = reply_list;
        return;
    }
    s.armed = 0;
    s.spoken = 0;
    s.wait = -1;
    ship.comm.next_line = -2;
}

bool script_comm_say(NpcShip& ship, ScriptCommState* state, std::uint16_t code, const CommSimContext& context,
                     Rng& rng, std::uint32_t player) {
    ScriptView s = script_view(ship, state);
    if (!s.armed) return false;
    if (!s.spoken) {
        if (offer_ship_line(ship, code, player, context, rng)) s.spoken = 1;
        return false;
    }
    if (context.line_on_show && context.line_on_show(ship.id, player)) return false;
    s.spoken = 0;
    return true;
}

std::int32_t script_comm_await_reply(NpcShip& ship, ScriptCommState* state, std::uint16_t reply_list,
                                     const CommData& data) {
    ScriptView s = script_view(ship, state);
    s.reply_list = reply_list;
    if (s.wait < 0) {
        const aids::DialogueProfile* profile = data.find(ship.spawn_name);
        s.wait = profile && profile->time > 0 ? profile->time : 0;
    }
    CommUnit& unit = ship.comm.unit;
    if (unit.pending_reply >= 0) {
        const std::int32_t reply = unit.pending_reply;
        unit.pending_reply = -1;
        unit.pending_reply_from = 0;
        s.wait = -1;
        return reply;
    }
    if (s.wait <= 1) {
        s.wait = -1;
        return kReplyTimedOut;
    }
    --s.wait;
    return -1;
}

std::int32_t script_reply_list(const ScriptCommState& state) {
    return state.armed && state.reply_list > 16 ? state.reply_list : -1;
}

bool base_comm_tick(BaseCommState& state, float distance, const std::function<bool()>& offer) {
    const std::int16_t reply = state.unit.pending_reply;
    state.unit.pending_reply = -1;
    state.unit.pending_reply_from = 0;
    if (distance < kBaseRange) {
        state.in_range = 1;
        if (!state.offered && offer && offer()) {
            ++state.stage;
            state.offered = 1;
        }
        return reply == 3;
    }
    if (state.in_range) {
        state.stage = 0;
        state.in_range = 0;
        state.offered = 0;
    }
    return false;
}

}  // namespace voidhaul::sim::comms
