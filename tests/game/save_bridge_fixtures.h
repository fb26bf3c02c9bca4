#pragma once

// Stock saves of both games for the save bridge tests, built with the fixture writers, and the
// sessions loaded from them.
#include "fixtures/byte_writer.h"
#include "fixtures/iff_writer.h"
#include "fixtures/mission_writer.h"
#include "fixtures/save_builder.h"
#include "formats/saves/savegame_cargo.h"
#include "formats/saves/savegame_entry.h"
#include "formats/saves/savegame_layout.h"
#include "formats/saves/savegame_ship_state.h"
#include "game/session/player_session.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace voidhaul::test {

using fixtures::Bytes;

// A mission as a save stores it: the pad byte after its very last chunk left out.
inline Bytes stored_mission(const fixtures::MissionSpec& spec) {
    return fixtures::stored_form(fixtures::mission_tree(spec));
}

// A mission whose text holds what the ship record scan looks for: "FORM", a size, "REAL",
// "FORM", a size, "FITE".
inline fixtures::MissionSpec mission_with_ship_record_markers() {
    fixtures::MissionSpec spec;
    fixtures::ByteWriter text;
    text.str("FORM").u32_be(0x01010140).str("REAL").str("FORM").u32_be(0x01010138).str("FITECTRL PLAYPLAN");
    const Bytes t = text.take();
    spec.text = std::string(t.begin(), t.end());
    spec.pay = 2500;
    return spec;
}

inline fixtures::MissionSpec cargo_mission(std::uint8_t commodity, std::uint8_t quantity) {
    fixtures::MissionSpec spec;
    spec.text = "Haul the grain.";
    spec.pay = 4000;
    spec.cargo = std::array<std::uint8_t, 3>{17, commodity, quantity};
    return spec;
}

// The mod commodity whose record a fixture hold carries: id 50, standing for grain (3).
inline savegame::ModCargoType mod_grain() {
    savegame::ModCargoType t;
    t.id = 50;
    t.key = "farms/spelt";
    t.name = "Spelt";
    t.like = 3;
    return t;
}

// Registers mod commodities for the life of the guard.
class ModCargoGuard {
public:
    explicit ModCargoGuard(std::vector<savegame::ModCargoType> types) : saved_(savegame::mod_cargo_types()) {
        savegame::set_mod_cargo_types(std::move(types));
    }
    ~ModCargoGuard() { savegame::set_mod_cargo_types(saved_); }
    ModCargoGuard(const ModCargoGuard&) = delete;
    ModCargoGuard& operator=(const ModCargoGuard&) = delete;

private:
    std::vector<savegame::ModCargoType> saved_;
};

// A Zadave with turrets, a scanner, torpedo launchers, a jump drive, improvers and a hold
// that holds a mod commodity record; in the expansion docked at Ilvenna on the story route.
inline fixtures::SaveSpec bridge_save_spec(bool expansion, bool missions) {
    fixtures::SaveSpec s;
    s.hull_word = 3;
    s.base_code = expansion ? 59 : 12;
    s.missions_to_date = 7;
    s.mercenaries_guild = 1;
    s.drone_ambush = 1;
    s.scanner_marker = 3;
    s.plot_name = "PLOT2A";
    s.plot_flags = 4;
    if (missions) {
        s.missions = {{"CARGO1", stored_mission(cargo_mission(3, 10))},
                      {"RNDM1", stored_mission(mission_with_ship_record_markers())}};
    }
    s.standings = fixtures::FactionArray{10, -5, 3, -60, 0, -50, -128, 127, -128};
    s.kills = fixtures::FactionArray{0, 2, 0, 4, 0, 9, 0, 0, 1};
    s.flag_head = {1, 2, 3, 4, 5, 6, 7, 8};
    s.flag_base_code = expansion ? 60 : 12;
    s.rumour = 1;
    s.mission_flags = {0, 1, 0, 2, 0, 0, 9};
    if (expansion) {
        s.route_remaining = std::vector<std::array<std::uint8_t, 2>>{{4, 5}, {5, 9}};
        s.route_original = std::vector<std::array<std::uint8_t, 2>>{{1, 4}, {4, 5}, {5, 9}};
    }
    fixtures::ShipSpec& ship = s.ship;
    ship.guns = {{2, 2, 10}, {5, 3, 0}, {1, 5, 3}};
    ship.launchers = {{50, 6, 0}, {51, 2, 4}, {51, 3, 0}};
    ship.missiles = {{4, 3}, {2, 6}, {1, 4}, {1, 3}};
    ship.energy_damage = {5, 0, 9};
    ship.mobility_damage = {1, 0, 0, 2, 0, 0, 0, 0, 7};
    ship.shield_generator = 92;
    ship.shield_damage = 4;
    ship.armour = {250, 250, 250, 250, 250, 240, 250, 200};
    ship.scanner = 64;
    ship.scanner_damage = 3;
    ship.credits = 12345;
    ship.cargo_capacity = 150;
    ship.secret_compartment = 1;
    ship.cargo = {{3, 20, 0}, {50, 5, 0}, {35, 2, 1}};
    ship.jump_drive = fixtures::SaveJumpDrive{4, 6, 2};
    ship.turrets = {2, 3};
    ship.repair_period = 400;
    ship.gun_cooler = 320;
    ship.speed_enhancer = 300;
    ship.afterburner = true;
    ship.ecm = 50;
    ship.quadrant_maps = 5;
    return s;
}

inline game::PlayerSession session_from(const Bytes& save) {
    game::PlayerSession session;
    const auto entry = savegame::read_save_entry(save);
    EXPECT_TRUE(entry.has_value());
    if (entry) game::load_from_save(session, *entry);
    return session;
}

inline std::vector<Bytes> chunks_of(const Bytes& save) {
    auto chunks = savegame::split_save_chunks(save);
    EXPECT_TRUE(chunks.has_value());
    return chunks ? *chunks : std::vector<Bytes>{};
}

// The ship record of a save, read back.
inline savegame::ShipState ship_of(const Bytes& save) {
    const std::vector<Bytes> chunks = chunks_of(save);
    if (chunks.size() < savegame::kMinChunkCount) {
        ADD_FAILURE() << "no chunk table";
        return {};
    }
    const auto state = savegame::read_ship_state(chunks[chunks.size() - 3]);
    EXPECT_TRUE(state.has_value());
    return state.value_or(savegame::ShipState{});
}

}  // namespace voidhaul::test
