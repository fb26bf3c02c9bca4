#include "sim/world/digest.h"

#include "sim/world/digest_writer.h"
#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"
#include "sim/world/flight_world.h"

namespace voidhaul::sim {

namespace {

using Writer = DigestWriter;

void put(Writer& w, const guns::DamageProfile& p) {
    w.f32(p.shields);
    w.f32(p.armour);
    w.f32(p.shield_bypass);
    w.b(p.penetrates_phase);
    w.b(p.bypasses_phase);
}

void put(Writer& w, const guns::GunHeat& h) {
    w.f32(h.capacity);
    w.f32(h.per_shot);
    w.f32(h.per_second);
    w.f32(h.cool_per_s);
    w.f32(h.cool_delay_s);
    w.f32(h.lock_s);
    w.b(h.burst);
    w.b(h.whole_burst);
}

void put(Writer& w, const DebrisPiece& d) {
    w.u8(d.kind);
    w.vec(d.offset);
    w.vec(d.velocity);
    w.i32(d.frame);
    w.u8(d.reverse);
    w.i32(d.life);
}

void put(Writer& w, const DestructionState& s) {
    w.u8(s.active);
    w.u32(s.frames_left);
    w.f32(s.frame_timer);
    w.list(s.explosions, [](Writer& x, const ExplosionSpawn& e) {
        x.vec(e.offset);
        x.i32(e.size);
        x.i32(e.delay);
    });
    w.list(s.debris, [](Writer& x, const DebrisPiece& d) { put(x, d); });
    w.u32(s.frames_total);
    w.u8(s.drone);
    w.vec(s.position);
    w.vec(s.velocity);
    w.u8(s.spawned);
}

void put(Writer& w, const GameObject& o) {
    w.u8(static_cast<std::uint8_t>(o.kind));
    w.u32(o.id);
    w.vec(o.position);
    w.vec(o.velocity);
    w.mat(o.orientation);
    w.u8(o.alive);
    put(w, o.destruction);
}

void put(Writer& w, const ShieldArmourState& s) {
    for (const float v : s.shield) w.f32(v);
    for (const float v : s.armour) w.f32(v);
    for (const float v : s.shield_capacity) w.f32(v);
    for (const float v : s.armour_capacity) w.f32(v);
    w.f32(s.shield_damage_percent);
    w.i32(s.shield_hit_points);
    w.list(s.shield_table, [](Writer& x, std::int32_t v) { x.i32(v); });
    w.i32(s.shield_level);
    w.i32(s.shield_levels);
    w.f32(s.shield_damage_factor);
    w.f32(s.shield_regen);
    w.f32(s.shield_power);
    w.u8(s.has_shield);
    w.f32(s.skeleton_armour);
    w.u8(s.shield_phase);
}

void put(Writer& w, const comms::CommUnit& u) {
    w.i16(u.pending_reply);
    w.u32(u.pending_reply_from);
    w.i16(u.face);
    w.u8(u.voice);
}

void put(Writer& w, const comms::ShipCommState& c) {
    put(w, c.unit);
    w.i16(c.last_reply);
    w.i16(c.next_line);
    w.i32(c.line_delay);
    w.u8(c.line_pending);
    w.u8(c.wanderer);
    w.u8(c.script_armed);
    w.u8(c.script_spoken);
    w.u16(c.script_reply_list);
    w.i32(c.script_wait);
    w.u8(c.events);
    w.u8(c.events_done);
    w.u8(c.hit_player);
    w.u32(c.target);
}

void put(Writer& w, const AiPilotState& a) {
    w.u32(a.target.id);
    w.f32(a.target_timer);
    w.u8(a.pursued);
    w.u8(a.imminent);
    w.u32(a.threat);
    w.u32(a.pursuer);
    w.u8(a.outnumbered);
    w.u8(a.near_incoming);
    w.u8(a.moving_to_point);
    w.vec(a.point);
    w.u8(a.target_is_owner);
    w.u32(a.leave_player);
    w.u8(a.jettison_request);
    w.u8(a.opcode);
    w.u8(a.reselect);
    w.u8(a.maneuver);
    for (const float f : {a.phase, a.phase2, a.duration, a.saved_time}) w.f32(f);
    w.i32(a.stage);
    w.i32(a.count);
    w.f32(a.period);
    w.f32(a.pause);
    w.i32(a.choice);
    w.f32(a.turned);
    w.f32(a.saved_speed);
    w.vec(a.wander_point);
    w.u8(a.previous_imminent);
    w.u32(a.previous_target);
    w.f32(a.maneuver_armour_memo);
    w.vec(a.aim_offset);
    for (const float f : {a.pitch_cmd, a.yaw_cmd, a.roll_cmd, a.jink_pitch, a.jink_yaw, a.jink_roll, a.commanded_speed}) {
        w.f32(f);
    }
    w.u8(a.afterburner_request);
    w.u8(a.lead_target);
    w.f32(a.steer_log_clock);
    for (const GunMountState& g : a.gun_states) {
        w.f32(g.cooldown);
        w.f32(g.heat);
        w.b(g.locked);
        w.f32(g.lock_left);
        w.f32(g.since_shot);
        put(w, g.heat_block);
        w.b(g.burst_continues);
    }
    for (const ChargeState& c : a.gun_charges) {
        w.f32(c.charged_s);
        w.b(c.charging);
        w.b(c.full);
        w.b(c.release_queued);
        w.f32(c.release_level);
    }
    for (const std::uint8_t v : a.first_delay_done) w.u8(v);
    for (const float v : a.full_hold_s) w.f32(v);
    for (const float v : a.mount_reloads) w.f32(v);
    for (const std::int32_t v : a.mount_rounds) w.i32(v);
    for (const std::uint8_t v : a.mount_ordnance) w.u8(v);
    w.f32(a.ordnance_wait);
    w.i32(a.last_round_slot);
    w.u64(a.last_round_spawn_ns);
    w.f32(a.pending_ordnance_wait);
    w.f32(a.decode.elapsed_s);
    w.u8(a.decode.decoded);
    w.u32(a.decode.ship_id);
    w.f32(a.decode.over_turn_s);
    w.u8(a.decode.decoding);
    w.f32(a.decode.held_s);
    w.i32(a.decode.ordnance_id);
    w.b(a.decode.previous_forward_known);
    w.vec(a.decode.previous_forward);
    w.u8(a.decode_ordnance_id);
    w.i32(a.current_ordnance);
    for (const float v : a.turret_yaw) w.f32(v);
    for (const float v : a.turret_pitch) w.f32(v);
    w.u16(a.shell_wait_ms);
}

void put(Writer& w, const EquipmentComponent& c) {
    w.b(c.fitted);
    w.f32(c.damage_percent);
    w.i32(c.points);
    w.list(c.facings, [](Writer& x, std::int32_t v) { x.i32(v); });
}

void put(Writer& w, const MountWear& m) {
    w.i16(m.component);
    w.f32(m.wear);
    w.i32(m.limit);
    w.b(m.exempt);
}

void put(Writer& w, const EquipmentCondition& e) {
    for (const std::int32_t v : e.mobility.damage) w.i32(v);
    for (const float v : e.maxima.value) w.f32(v);
    w.list(e.generators, [](Writer& x, const EnergyGenerator& g) {
        x.b(g.present);
        x.f32(g.damage_percent);
        x.i32(g.hit_points);
        x.list(g.facings, [](Writer& y, std::int32_t v) { y.i32(v); });
        x.f32(g.output);
    });
    put(w, e.scanner);
    put(w, e.jump_drive);
    w.list(e.gun_wear, [](Writer& x, const MountWear& m) { put(x, m); });
    w.list(e.launcher_wear, [](Writer& x, const MountWear& m) { put(x, m); });
    w.f32(e.component_damage_scale);
    w.f32(e.scanner_damage_scale);
}

void put(Writer& w, const GunRounds& r) {
    w.text(r.key);
    w.i32(r.rounds);
}

void put(Writer& w, const NpcShip& s) {
    w.i32(s.hull_index);
    put(w, s.defence);
    w.f32(s.radius);
    w.u8(s.dying);
    w.u8(s.passive);
    w.vec(s.tumble);
    w.u8(s.destroyed);
    w.u32(s.scene_owner);
    w.i32(s.squad_record);
    w.i32(s.squad_member);
    w.u8(s.faction);
    w.u8(s.relation.tier);
    w.i16(s.relation.attitude);
    w.u8(s.relation.marked);
    w.u8(s.relation.player_hits);
    w.u32(s.last_hit_player);
    w.u8(s.per_player_relation);
    put(w, s.comm);
    w.text(s.spawn_name);
    w.f32(s.armour_memo);
    w.u8(s.spawn_sphere);
    w.vec(s.home);
    put(w, s.ai);
    for (const NpcDecoyState::Threat& t : s.decoys.threats) {
        w.i32(t.slot);
        w.u64(t.spawn_ns);
    }
    w.u8(s.decoys.next);
    w.f32(s.decoys.cooldown);
    w.f32(s.mines.cooldown);
    const ShipFlightModel& f = s.flight;
    for (const float v : {f.max_speed, f.afterburner_speed, f.accel, f.decel, f.afterburner_accel, f.yaw_rate,
                          f.pitch_rate, f.roll_rate, s.pitch_carry, s.roll_carry, s.yaw_carry}) {
        w.f32(v);
    }
    put(w, s.equipment);
    const UndamagedFlight& u = s.undamaged_flight;
    for (const float v : {u.max_speed, u.accel, u.afterburner_speed, u.decel, u.afterburner_accel}) w.f32(v);
    w.u8(s.damage_model);
    w.u8(s.uses_generators);
    w.u8(s.morale);
    w.u8(s.skill);
    w.list(s.maneuvers, [](Writer& x, const maneuver::Row& r) {
        x.u32(r.mask0);
        x.u32(r.mask1);
        for (const std::uint8_t o : r.opcodes) x.u8(o);
    });
    for (const float v : {s.close_margin, s.pursuer_range, s.turn_budget, s.scatter_angle, s.reaction_time, s.energy,
                          s.energy_capacity, s.energy_recharge, s.energy_tick_clock}) {
        w.f32(v);
    }
    w.u8(s.afterburner_lit);
    w.f32(s.shield_regenerator);
    w.f32(s.gun_cooler);
    w.i32(s.ecm);
    w.u8(s.station);
    w.u8(s.externally_driven);
    w.u8(s.capital);
    w.u8(s.base_host);
    w.u8(s.strike_player);
    w.u8(s.wanderer);
    w.text(s.mod_faction_key);
    w.text(s.mod_faction_name);
    w.list(s.cargo, [](Writer& x, const ShipCargoStack& c) {
        x.u8(c.commodity);
        x.i32(c.amount);
        x.u8(c.flag);
    });
    w.u32(s.owned_ship_key);
    const NpcFittedEquipment& q = s.fitted;
    w.b(q.present);
    w.list(q.guns, [](Writer& x, const savegame::GunMount& m) {
        x.u8(m.type);
        x.u8(m.hardpoint);
        x.u16(m.wear_pct);
    });
    w.list(q.launchers, [](Writer& x, const savegame::LauncherMount& m) {
        x.u8(m.type);
        x.u8(m.hardpoint);
        x.u16(m.wear);
    });
    w.list(q.rounds, [](Writer& x, const GunRounds& r) { put(x, r); });
    for (const std::int32_t c : q.hold.counts) w.i32(c);
    w.list(q.hold.mod_rounds, [](Writer& x, const guns::OrdnanceHold::Entry& e) {
        x.u8(e.id);
        x.i32(e.count);
    });
    w.list(q.turret_kinds, [](Writer& x, std::uint8_t k) { x.u8(k); });
    w.i32(q.ecm);
    w.list(s.rounds, [](Writer& x, const GunRounds& r) { put(x, r); });
    w.u8(s.repair_fitted);
    w.f32(s.repair_interval);
    w.f32(s.repair_clock);
    w.u32(s.owner_player);
    w.u8(s.follows_owner);
    w.u8(s.stance);
    w.u32(s.assigned_target);
    w.u8(s.leaving);
    w.vec(s.formation_slot_point);
    w.i32(s.formation_slot_index);
    w.u8(s.player_owned);
    for (const std::int8_t v : s.kill_reputation) w.u8(static_cast<std::uint8_t>(v));
    w.u8(s.kill_reputation_override);
    w.u8(s.piracy_answer);
    w.text(s.pilot_template);
    w.text(s.encounter_text_a);
    w.text(s.encounter_text_b);
    w.u64(s.encounter_value);
    w.u8(s.encounter_flag);
    w.i32(s.group_id);
}

void put(Writer& w, const Projectile& r) {
    w.b(r.active);
    w.u32(r.net_id);
    w.b(r.remote);
    w.b(r.predicted);
    w.u16(r.chased_decoy);
    w.u32(r.shot_sequence);
    w.u8(r.mount);
    w.u8(r.pellet);
    for (const std::uint16_t t : r.tried_decoys) w.u16(t);
    w.u64(r.prediction_deadline_ns);
    w.vec(r.launch_position);
    w.vec(r.velocity);
    w.vec(r.position);
    w.vec(r.heading);
    w.f32(r.acceleration);
    w.f32(r.max_speed);
    w.i32(r.seeker);
    w.u32(r.target_id);
    w.f32(r.turn_rate);
    w.f32(r.burn_time);
    w.f32(r.flight_time);
    w.u8(r.pursuit);
    w.f32(r.pursuit_factor);
    w.f32(r.seeker_cone_cos);
    w.b(r.reacquire);
    w.b(r.launcher_guided);
    w.f32(r.launcher_cone_cos);
    w.b(r.tracking);
    w.b(r.target_lost);
    w.b(r.host_guided);
    w.u32(r.keyed_target_id);
    w.u32(r.lock_target_id);
    w.b(r.has_warhead);
    w.b(r.has_submunitions);
    w.u16(r.drag);
    w.u64(r.pattern_seed);
    w.vec(r.launcher_up);
    w.i32(r.submunition_source);
    w.i32(r.source_a);
    w.i32(r.source_b);
    w.u64(r.spawn_time_ns);
    w.f32(r.lifetime);
    w.i32(r.art_index);
    w.i32(r.gun_index);
    w.i32(r.ordnance_index);
    w.i32(r.frame_offset);
    w.b(r.still_frame);
    w.u8(r.tried_next);
    w.b(r.expire_detonates);
    w.b(r.turret_round);
    w.i32(r.size);
    w.i32(r.hit_radius);
    w.i32(r.kind);
    w.f32(r.damage_scale);
    w.b(r.damage_set);
    w.u8(r.charge_level);
    w.u16(r.hit_points);
    w.f32(r.damage);
    put(w, r.damage_profile);
    w.u32(r.owner_id);
    w.b(r.player_round);
}

}  // namespace

sha256::Digest world_digest(const World& world, const ProjectilePool& pool) {
    Writer w;
    w.u32(world.last_id);
    w.u64(world.registry.overflow());
    w.u64(world.registry.handles().size());
    for (const RegisteredHandle* h : world.registry.handles()) w.u32(h->id);
    w.u32(world.player ? world.player->id : 0);
    w.u64(world.objects.size());
    for (const std::unique_ptr<GameObject>& object : world.objects) {
        w.b(object != nullptr);
        if (!object) continue;
        put(w, *object);
        switch (object->kind) {
            case ObjectKind::kNpcShip: put(w, static_cast<const NpcShip&>(*object)); break;
            case ObjectKind::kPlayerShip: {
                const auto& p = static_cast<const PlayerShip&>(*object);
                w.u8(p.out_of_play);
                w.f32(p.radius);
                break;
            }
            case ObjectKind::kEjectedPilot: {
                const auto& e = static_cast<const EjectedPilot&>(*object);
                w.i32(e.appearance_index);
                w.i32(e.reference_size_px);
                w.i32(e.distance_offset);
                w.i32(e.start_frame);
                w.u64(e.spawn_ns);
                w.b(e.is_canister);
                w.list(e.contents, [](Writer& x, const CanisterRecord& c) {
                    x.u8(c.code);
                    x.u16(c.units);
                    x.u8(c.flags);
                });
                w.u8(e.code);
                w.i32(e.canister_class);
                w.u16(e.units);
                w.u64(e.expires_ns);
                w.list(e.stolen_units, [](Writer& x, std::uint16_t v) { x.u16(v); });
                break;
            }
            case ObjectKind::kNavigableBody: {
                const auto& b = static_cast<const NavigableBody&>(*object);
                w.i32(b.body_index);
                w.text(b.name);
                w.i32(b.base_id);
                w.text(b.comm_profile);
                put(w, b.comms.unit);
                w.u8(b.comms.stage);
                w.u8(b.comms.in_range);
                w.u8(b.comms.offered);
                break;
            }
            default: break;
        }
    }
    for (const Projectile& r : pool) put(w, r);
    return w.finish();
}

std::string world_digest_hex(const World& world, const ProjectilePool& pool) {
    return sha256::to_hex(world_digest(world, pool));
}

}  // namespace voidhaul::sim
