#include "sim/npc/phase_decode.h"

#include "sim/npc/ship.h"

#include <gtest/gtest.h>

#include <cmath>

namespace voidhaul::sim {
namespace {

guns::MissileType decoder(std::uint8_t id, std::string family = "torpedo") {
    guns::MissileType type;
    type.id = id;
    type.type_name = "TORPTYPE";
    type.family_name = std::move(family);
    type.phase_decode.present = true;
    type.phase_decode.npc = guns::kDecodeNpcDecode;
    type.phase_decode.decode_s = 2.0f;
    type.phase_decode.range = 1000.0f;
    type.phase_decode.max_turn_dps = 15.0f;
    type.phase_decode.grace_s = 0.5f;
    return type;
}

Matrix3x3 yawed(float degrees) {
    const float a = degrees / 57.295776f;
    Matrix3x3 m;
    const float rows[9] = {std::cos(a), 0, -std::sin(a), 0, 1, 0, std::sin(a), 0, std::cos(a)};
    std::copy(rows, rows + 9, m.m);
    return m;
}

struct DecodeScene {
    NpcShip ship;
    GameObject target;
    guns::MissileType rec = decoder(1);

    DecodeScene() {
        target.id = 9;
        target.position = {0, 0, 500};
    }
    void step(float dt, float distance = 500.0f, bool shielded = true) {
        advance_npc_phase_decode(ship.ai, ship, &rec, {&target, distance, 1, shielded, dt});
    }
};

TEST(NpcPhaseDecode, DecodesAfterItsTimeAndHoldsIt) {
    DecodeScene s;
    for (int i = 0; i < 15; ++i) s.step(0.125f);
    EXPECT_FALSE(s.ship.ai.decode.decoded);
    EXPECT_TRUE(s.ship.ai.decode.decoding);
    EXPECT_FLOAT_EQ(s.ship.ai.decode.elapsed_s, 1.875f);
    s.step(0.125f);
    EXPECT_TRUE(s.ship.ai.decode.decoded);
    EXPECT_FALSE(s.ship.ai.decode.decoding);
    EXPECT_EQ(s.ship.ai.decode.ship_id, 9u);
    EXPECT_EQ(s.ship.ai.decode.ordnance_id, 1);
    EXPECT_EQ(s.ship.ai.decode_ordnance_id, 1);  // what the launch reads
    s.step(0.25f);
    EXPECT_FLOAT_EQ(s.ship.ai.decode.held_s, 0.25f);
    s.step(0.0f);  // no time: no progress, no turning counted
    EXPECT_FLOAT_EQ(s.ship.ai.decode.held_s, 0.25f);
}

TEST(NpcPhaseDecode, TurningSurvivesExactlyItsGraceTime) {
    for (const bool restart : {true, false}) {
        SCOPED_TRACE(restart);
        DecodeScene s;
        s.rec.phase_decode.restart_on_interrupt = restart;
        s.ship.orientation = yawed(1.5f);
        s.step(0.125f);
        // 3 degrees a step of 0.125 s is 24 degrees a second, over the limit of 15.
        for (int i = 0; i < 4; ++i) {
            s.ship.orientation = yawed(i % 2 == 0 ? -1.5f : 1.5f);
            s.step(0.125f);
        }
        EXPECT_FLOAT_EQ(s.ship.ai.decode.over_turn_s, 0.5f);
        EXPECT_TRUE(s.ship.ai.decode.decoding);
        EXPECT_FLOAT_EQ(s.ship.ai.decode.elapsed_s, 0.625f);
        s.ship.orientation = yawed(-1.5f);
        s.step(0.125f);
        EXPECT_FALSE(s.ship.ai.decode.decoding);
        EXPECT_FLOAT_EQ(s.ship.ai.decode.elapsed_s, restart ? 0.0f : 0.625f);
        s.step(0.125f);  // steady again: the decode resumes
        EXPECT_TRUE(s.ship.ai.decode.decoding);
        EXPECT_FLOAT_EQ(s.ship.ai.decode.over_turn_s, 0.0f);
        EXPECT_FLOAT_EQ(s.ship.ai.decode.elapsed_s, restart ? 0.125f : 0.75f);
    }
}

TEST(NpcPhaseDecode, RangeViewAndShieldDecide) {
    const struct {
        const char* name;
        Vector3 position;
        float distance;
        bool shielded;
        bool advances;
    } kCases[] = {
        {"at the range", {0, 0, 1000}, 1000.0f, true, true},
        {"one unit beyond", {0, 0, 1001}, 1001.0f, true, false},
        {"on the edge of view", {0.82474226f * 500.0f, 0, 500}, 600.0f, true, true},
        {"beside the view", {0.9f * 500.0f, 0, 500}, 600.0f, true, false},
        {"behind", {0, 0, -500}, 500.0f, true, false},
        {"no usable shield", {0, 0, 500}, 500.0f, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        DecodeScene s;
        s.target.position = c.position;
        s.step(0.125f, c.distance, c.shielded);
        EXPECT_EQ(s.ship.ai.decode.decoding != 0, c.advances);
    }
}

TEST(NpcPhaseDecode, TheShieldTest) {
    ShieldArmourState state;
    state.shield_phase = 1;
    state.has_shield = 1;
    state.shield = {0, 0, 3, 0};
    EXPECT_TRUE(phase_decode_target_shielded(state));
    ShieldArmourState empty = state;
    empty.shield = {};
    EXPECT_FALSE(phase_decode_target_shielded(empty));
    ShieldArmourState destroyed = state;
    destroyed.shield_damage_percent = 100.0f;
    EXPECT_FALSE(phase_decode_target_shielded(destroyed));
    ShieldArmourState unpowered = state;
    unpowered.shield_levels = 3;
    EXPECT_FALSE(phase_decode_target_shielded(unpowered));
}

TEST(NpcPhaseDecode, ANewTargetRestartsEvenACompleteDecode) {
    DecodeScene s;
    for (int i = 0; i < 16; ++i) s.step(0.125f);
    ASSERT_TRUE(s.ship.ai.decode.decoded);
    s.target.id = 10;
    s.step(0.125f);
    EXPECT_FALSE(s.ship.ai.decode.decoded);
    EXPECT_FLOAT_EQ(s.ship.ai.decode.elapsed_s, 0.125f);
    EXPECT_EQ(s.ship.ai.decode.ship_id, 10u);
}

TEST(NpcPhaseDecode, NothingToDecodeResetsTheState) {
    DecodeScene s;
    s.step(0.125f);
    advance_npc_phase_decode(s.ship.ai, s.ship, nullptr, {});
    EXPECT_EQ(s.ship.ai.decode, PhaseDecodeState{});
    EXPECT_EQ(s.ship.ai.decode_ordnance_id, 0);
}

struct Catalogues {
    std::vector<guns::MissileType> ordnance;
    std::vector<guns::LauncherType> launchers;
    WeaponCatalogs catalogs() const { return {nullptr, &ordnance, &launchers, nullptr, false}; }
};

TEST(NpcPhaseDecode, DecoysAndMinesNeverDecode) {
    Catalogues c;
    guns::MissileType decoy = decoder(130, "decoy");
    decoy.has_family = true;
    decoy.family = guns::kFamilyDecoy;
    guns::MissileType mine = decoder(131, "mine");
    mine.has_family = true;
    mine.family = guns::kFamilyMine;
    c.ordnance = {decoy, mine};
    guns::LauncherType dispenser;
    dispenser.id = 140;
    dispenser.family = "decoy";
    c.launchers = {dispenser};
    AiPilotState ai;
    guns::OrdnanceHold hold;
    hold.mod_rounds = {{130, 4}, {131, 4}};
    EXPECT_EQ(npc_decode_record(c.catalogs(), {{140, 1, 0}}, {}, ai, nullptr, &hold, true), nullptr);
}

TEST(NpcPhaseDecode, TheSelectedTypeWinsOnALaterLauncher) {
    Catalogues c;
    guns::MissileType first = decoder(130, "missile");
    guns::MissileType second = decoder(131, "torpedo");
    c.ordnance = {first, second};
    AiPilotState ai;
    ai.mount_rounds[0] = 2;
    ai.mount_ordnance[0] = 130;
    ai.mount_rounds[1] = 2;
    ai.mount_ordnance[1] = 131;
    const std::vector<savegame::LauncherMount> launchers{{50, 1, 0}, {51, 2, 0}};
    const guns::MissileType* pick = npc_decode_record(c.catalogs(), launchers, {}, ai, nullptr, nullptr, false);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->id, 130);
    ai.current_ordnance = 131;
    pick = npc_decode_record(c.catalogs(), launchers, {}, ai, nullptr, nullptr, false);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->id, 131);
    // A worn-out launcher and one on an unlisted hardpoint from 5 up are passed over.
    const std::vector<MountWear> wear{{-1, 10.0f, 10, false}};
    pick = npc_decode_record(c.catalogs(), {{50, 1, 0}, {51, 7, 0}}, {}, ai, &wear, nullptr, false);
    EXPECT_EQ(pick, nullptr);
}

}  // namespace
}  // namespace voidhaul::sim
