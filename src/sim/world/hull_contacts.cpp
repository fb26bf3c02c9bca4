#include "sim/world/hull_contacts.h"

#include <cmath>

#include "sim/world/factions.h"
#include "sim/weapons/friendly_fire.h"
#include "sim/weapons/hit_damage.h"
#include "sim/npc/ship.h"
#include "sim/world/ship_destruction.h"
#include "sim/vector_math.h"
#include "sim/world/flight_world.h"

namespace voidhaul::sim {

namespace {

struct Contender {
    HullContactParticipant* p = nullptr;
    Vector3 velocity;  // as at the start of the call
    Vector3 push;
    bool pushed = false;
};

bool ship_gone(const HullContactParticipant& p) { return p.ship && !p.ship->alive; }
bool flagged(const HullContactParticipant& p) { return p.destroyed_flag && *p.destroyed_flag; }
bool immune(const HullContactParticipant& p) { return p.immovable || p.fragile; }
float weight_of(const HullContactParticipant& p) { return p.mass > 0.0f ? p.mass : p.radius; }

CombatParty party_of(const HullContactParticipant& p) {
    CombatParty party;
    if (p.ship) {
        party.ship = p.ship;
    } else if (p.is_player && p.object) {
        party.player_id = p.object->id;
    }
    return party;
}

void push(Contender& x, const Contender& y) {
    const float k = weight_of(*y.p) / x.p->radius;
    x.push = x.velocity + (y.velocity * 0.5f - x.velocity) * k;
    x.pushed = true;
}

void tumble(Contender& x, const Contender& y, Rng& rng) {
    if (!x.p->tumble_out) return;
    const float magnitude = weight_of(*y.p) * length(x.velocity - y.velocity) / x.p->radius;
    if (!(magnitude > 0.0f) || static_cast<std::int64_t>(magnitude) < 1) {
        *x.p->tumble_out = {};
        return;
    }
    const std::int64_t range = magnitude > 32767.0f ? 32768 : static_cast<std::int64_t>(magnitude) + 1;
    float c[3];
    for (float& v : c) {
        const int sign = rand15(rng);
        const int r = rand15(rng);
        const auto value = static_cast<float>(static_cast<std::int64_t>(r) * range / 32768);
        v = sign >= 16384 ? -value : value;
    }
    *x.p->tumble_out = {c[0] * 0.01f, c[1] * 0.01f, c[2] * 0.01f};
}

std::int32_t facing_toward(const Contender& x, const Contender& y) {
    const GameObject& self = *x.p->object;
    Vector3 d = y.p->object->position - self.position;
    const float l = length(d);
    d = l > 0.001f ? d * (x.p->radius / l) : Vector3{0.0f, 0.0f, x.p->radius};
    const Vector3 local = to_local(self.orientation, d);
    std::int32_t facing = 0;
    if (std::fabs(local.z) >= std::fabs(local.x)) {
        facing = local.z >= 0.0f ? 2 : 3;
    } else {
        facing = local.x >= 0.0f ? 1 : 0;
    }
    const std::vector<SubVolume>& boxes = *x.p->sub_volumes;
    float best = 0.0f;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const SubVolume& b = boxes[i];
        const auto gap = [](float v, float lo, float hi) { return std::max({v - hi, lo - v, 0.0f}); };
        const float gx = gap(local.x, b.min.x, b.max.x);
        const float gy = gap(local.y, b.min.y, b.max.y);
        const float gz = gap(local.z, b.min.z, b.max.z);
        const float dist = gx * gx + gy * gy + gz * gz;
        if (dist == 0.0f) return b.facing;
        if (i == 0 || dist < best) {
            best = dist;
            facing = b.facing;
        }
    }
    return facing;
}

struct Resolver {
    World& world;
    Rng& rng;
    NpcRelations& relations;
    std::vector<HullContactEvent>& events;
    const std::function<void(NpcShip&)>& on_ship_destroyed;

    void destroy(Contender& x) {
        HullContactParticipant& p = *x.p;
        if (p.destroyed_flag) *p.destroyed_flag = 1;
        GameObject& object = *p.object;
        if (!object.destruction.active) {
            start_ship_destruction(object.destruction, object.position, object.velocity,
                                   static_cast<std::int32_t>(p.radius), rng, DestructionStyle::kOrdinary);
        }
        NpcShip* ship = p.ship;
        if (!ship) return;
        ship->alive = 0;
        ship->destroyed = 1;
        if (ship->id != 0) world.registry.clear_id(ship->id);
        if (on_ship_destroyed) on_ship_destroyed(*ship);
    }

    void blow(Contender& x, const Contender& y, std::int32_t given_facing) {
        HullContactParticipant& p = *x.p;
        if (!p.defence) return;
        const float m = weight_of(*y.p);
        float h = y.p->fragile ? m : length(x.velocity - y.velocity) * m / 400.0f;
        if (!(h > 0.0f)) return;
        const bool drone = p.ship && p.ship->spawn_name == "QDRONE";
        const std::int32_t facing = given_facing < 0 ? facing_toward(x, y) : given_facing;
        HullContactEvent e;
        e.id = p.object->id;
        e.other_id = y.p->object->id;
        e.is_player = p.is_player;
        e.other_is_player = y.p->is_player;
        e.facing = facing;
        e.closing_speed = length(x.velocity - y.velocity);
        e.damage = drone ? 0.0f : h;
        bool survives = true;
        float through = 0.0f;
        if (!drone) {
            ShieldArmourState& d = *p.defence;
            const std::size_t f = facing >= 0 && facing <= 3 ? static_cast<std::size_t>(facing) : 0;
            const float roll = static_cast<float>(rand15(rng)) / 32768.0f;
            const float damage = (roll * h * 0.5f + h + 1.0f) * 0.5f;
            through = damage;
            bool absorbed_all = false;
            if (d.has_shield && d.shield[f] > 0.0f) {
                const float c = d.shield_damage_factor > 0.0f ? d.shield_damage_factor / 256.0f : 1.0f;
                const float s = d.shield[f];
                if (s - damage * c >= 0.0f) {
                    d.shield[f] = s - damage * c;
                    e.shield_absorbed = damage;
                    through = 0.0f;
                    absorbed_all = true;
                } else {
                    d.shield[f] = 0.0f;
                    e.shield_absorbed = s / c;
                    through = damage - s / c;
                }
            }
            if (!absorbed_all) {
                e.armour_applied = through * d.skeleton_armour;
                d.armour[f] = std::max(d.armour[f] - e.armour_applied, 0.0f);
                survives = d.armour[0] > 0.0f && d.armour[1] > 0.0f && d.armour[2] > 0.0f && d.armour[3] > 0.0f;
                if (through > 0.0f) e.debris = roll_hull_hit_debris(x.velocity, rng);
            }
        }
        if (p.ship) {
            if (!drone && p.ship->damage_model && through > 0.0f) {
                apply_npc_equipment_hit(*p.ship, *p.defence, facing, through, rng);
            }
            if (y.p->is_player) {
                if (NpcPlayerRelation* r = relations.relation_for_write(*p.ship, y.p->object->id)) {
                    if (r->player_hits <= 5) ++r->player_hits;
                    r->marked = 1;
                }
                p.ship->last_hit_player = y.p->object->id;
            }
        }
        e.armour_damage = through;
        e.destroyed = survives ? 0 : 1;
        e.position = p.object->position;
        events.push_back(std::move(e));
        if (!survives) destroy(x);
    }

    void break_fragile(Contender& x, const Contender& y) {
        x.p->object->alive = 0;
        if (x.p->destroyed_flag) *x.p->destroyed_flag = 1;
        HullContactEvent e;
        e.id = x.p->object->id;
        e.other_id = y.p->object->id;
        e.other_is_player = y.p->is_player;
        e.fragile_destroyed = 1;
        e.closing_speed = length(x.velocity - y.velocity);
        e.destroyed = 1;
        events.push_back(std::move(e));
    }
};

bool grid_admits(const HullContactBroadPhase* grid, const HullContactParticipant& a, const HullContactParticipant& b) {
    for (const Vector3& c : grid->centres) {
        if (classic_grid_pair_tested(a.object->position, a.radius, b.object->position, b.radius, c)) return true;
    }
    return false;
}

bool class_rules_skip(const HullContactParticipant& a, const HullContactParticipant& b) {
    if (a.immovable && b.immovable) return true;
    if ((a.immovable && b.fragile) || (a.fragile && b.immovable)) return true;
    if (a.fragile && b.fragile) return true;
    return (a.fragile && !a.object->alive) || (b.fragile && !b.object->alive);
}

// The time of touching within the step, or a negative value when the pair does not touch.
float contact_time(const Contender& a, const Contender& b, float step) {
    const Vector3 d = a.p->object->position - b.p->object->position;
    const float sum = a.p->radius + b.p->radius;
    if (length(d) < sum) return 0.0f;
    const Vector3 v = b.velocity - a.velocity;
    const float speed = length(v);
    if (speed < 1.0f) return -1.0f;
    const float closing = dot(d, v);
    if (!(closing > 0.0f)) return -1.0f;
    if (!(length(cross(d, v)) / speed < sum)) return -1.0f;
    const float t = closing / (speed * speed);
    return t <= step ? t : -1.0f;
}

bool sphere_side(const HullContactParticipant& p) { return p.sub_volumes->empty() && p.kind != kContactKindShip; }

// The facings of a touching pair; false when the hulls themselves do not meet.
bool contact_facings(const Contender& a, const Contender& b, float t, std::int32_t& fa, std::int32_t& fb) {
    fa = fb = -1;
    const GameObject& oa = *a.p->object;
    const GameObject& ob = *b.p->object;
    const Vector3 ca = oa.position + a.velocity * t;
    const Vector3 cb = ob.position + b.velocity * t;
    const std::vector<SubVolume>& boxes_a = *a.p->sub_volumes;
    const std::vector<SubVolume>& boxes_b = *b.p->sub_volumes;
    const bool sphere_a = sphere_side(*a.p);
    const bool sphere_b = sphere_side(*b.p);
    if (sphere_a && !sphere_b) {
        if (boxes_b.empty()) return true;
        const SphereHullContact c = sphere_hull_contact(ca, ob.orientation, boxes_b, cb, a.p->radius);
        fb = c.facing;
        return c.met;
    }
    if (sphere_b && !sphere_a) {
        if (boxes_a.empty()) return true;
        const SphereHullContact c = sphere_hull_contact(cb, oa.orientation, boxes_a, ca, b.p->radius);
        fa = c.facing;
        return c.met;
    }
    const HullContactFacings f = hull_contact_facings(ca, oa.orientation, boxes_a, cb, ob.orientation, boxes_b);
    if (!f.found) return false;
    if (!boxes_a.empty() && !boxes_b.empty()) {
        fa = f.a;
        fb = f.b;
    }
    return true;
}

}  // namespace

void resolve_hull_contacts(World& world, HullContactParticipant* participants, std::size_t count, float step,
                           Rng& rng, NpcRelations& relations, std::vector<HullContactEvent>& events,
                           const std::function<void(NpcShip&)>& on_ship_destroyed, bool no_friendly_collision,
                           const HullContactBroadPhase* broad_phase) {
    if (!participants || count == 0) return;
    const bool grid = broad_phase && broad_phase->enabled;
    if (grid && broad_phase->centres.empty()) return;
    std::vector<Contender> c;
    c.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        HullContactParticipant& p = participants[i];
        if (!p.object || !p.sub_volumes || !(p.radius > 0.0f) || ship_gone(p) || (p.fragile && !p.object->alive)) {
            continue;
        }
        c.push_back({&p, p.object->velocity, {}, false});
    }
    Resolver resolver{world, rng, relations, events, on_ship_destroyed};
    for (std::size_t i = 0; i < c.size(); ++i) {
        for (std::size_t j = i + 1; j < c.size(); ++j) {
            Contender& a = c[i];
            Contender& b = c[j];
            const HullContactParticipant& pa = *a.p;
            const HullContactParticipant& pb = *b.p;
            if (ship_gone(pa) || ship_gone(pb) || flagged(pa) || flagged(pb)) continue;
            if (pa.kind == pb.kind && pa.kind != kContactKindShip) continue;
            if (grid && !grid_admits(broad_phase, pa, pb)) continue;
            if (class_rules_skip(pa, pb)) continue;
            const float t = contact_time(a, b, step);
            if (t < 0.0f) continue;
            std::int32_t fa = -1;
            std::int32_t fb = -1;
            if (!contact_facings(a, b, t, fa, fb)) continue;
            const CombatParty party_a = party_of(pa);
            const CombatParty party_b = party_of(pb);
            if (!party_a.empty() && !party_b.empty()) {
                const FriendlyVerdict verdict = combat_parties_friendly_verdict(relations, party_a, party_b);
                const bool skip = no_friendly_collision && verdict.friendly;
                log_friendly_decision("contact", party_a, party_b, verdict, no_friendly_collision, skip);
                if (skip) continue;
            }
            if (!immune(pa) && !immune(pb)) {
                push(a, b);
                push(b, a);
                tumble(a, b, rng);
                tumble(b, a, rng);
            } else if (pb.immovable) {
                push(a, b);
                tumble(a, b, rng);
            } else if (pa.immovable) {
                push(b, a);
                tumble(b, a, rng);
            }
            if (pa.touched_flag) *pa.touched_flag = 1;
            if (pb.touched_flag) *pb.touched_flag = 1;
            if (!immune(pa)) resolver.blow(a, b, fa);
            if (!immune(pb)) resolver.blow(b, a, fb);
            if (pa.fragile) resolver.break_fragile(a, b);
            if (pb.fragile) resolver.break_fragile(b, a);
        }
    }
    for (Contender& x : c) {
        if (!x.pushed || ship_gone(*x.p)) continue;
        const float l = length(x.push);
        if (!(l > 0.0f)) continue;
        GameObject& object = *x.p->object;
        object.velocity = x.push;
        object.position += x.push * (x.p->radius * 0.5f / l);
    }
}

}  // namespace voidhaul::sim
