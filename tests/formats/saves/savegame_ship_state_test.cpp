#include "formats/saves/savegame_ship_state.h"

#include "formats/saves/savegame_engine.h"
#include "formats/saves/savegame_tree.h"

#include "fixtures/byte_writer.h"
#include "fixtures/save_builder.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace voidhaul::savegame {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;
using fixtures::iff_chunk;
using fixtures::iff_form;

Bytes words(std::initializer_list<std::uint16_t> values) {
    ByteWriter w;
    for (std::uint16_t v : values) w.u16_le(v);
    return w.take();
}

fixtures::ShipSpec full_spec() {
    fixtures::ShipSpec s;
    s.ctrl = fixtures::bytes_of("PLAYPLANX");  // odd: its pad byte matters
    s.guns = {{3, 1, 10}, {5, 2, 0}};
    s.launchers = {{50, 3, 7}, {50, 4, 0}, {51, 5, 1}, {52, 6, 2}};
    s.missiles = {{1, 4}, {3, 300}};
    s.energy = {{1, 2}, {2, 3}, {3, 1}};
    s.energy_damage = {1, 2, 3, 4, 5, 6};
    s.mobility_damage = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    s.shield_generator = 92;
    s.shield_damage = 40;
    s.scanner = 64;
    s.scanner_damage = 12;
    s.credits = 123456;
    s.cargo_capacity = 150;
    s.secret_compartment = 1;
    s.cargo_expansion = 2;
    s.cargo = {{4, 10, 0}, {37, 3, 1}};
    s.jump_drive = fixtures::SaveJumpDrive{5, 6, 30};
    s.turrets = {1, 2, 3};
    s.repair_period = 200;
    s.gun_cooler = 1;
    s.shield_regenerator = 2;
    s.speed_enhancer = 3;
    s.thrust_enhancer = 4;
    s.afterburner = true;
    s.ecm = 50;
    s.quadrant_maps = 5;
    return s;
}

fixtures::IffNode fite_with(std::vector<fixtures::IffNode> children) {
    return iff_form("FITE", std::move(children));
}

Bytes record_of(fixtures::IffNode fite) { return fixtures::stored_form(fixtures::ship_real(std::move(fite))); }

// The FITE children of the default fixture ship, in order, for reshaping.
std::vector<fixtures::IffNode> default_children() { return fixtures::ship_fite({}).children; }

TEST(ShipState, ReadsEveryFieldOfAFullRecord) {
    const auto s = read_ship_state(fixtures::ship_record(full_spec()));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ctrl, fixtures::bytes_of("PLAYPLANX"));
    EXPECT_EQ(s->guns, (std::vector<GunMount>{{3, 1, 10}, {5, 2, 0}}));
    EXPECT_EQ(s->launchers.size(), 4u);
    EXPECT_EQ(s->missiles, (std::vector<MissileAmmo>{{1, 4}, {3, 300}}));
    ASSERT_EQ(s->energy_slots.size(), 3u);
    EXPECT_EQ(s->energy_slots[0], (EnergySlot{0x0201, {1, 2}}));
    EXPECT_EQ(s->energy_slots[1], (EnergySlot{0x0302, {3, 4, 5}}));
    EXPECT_EQ(s->energy_slots[2], (EnergySlot{0x0103, {6}}));
    EXPECT_EQ(s->mobi_damage[8], 9);
    EXPECT_EQ(s->shield, (UnitState{92, 40}));
    EXPECT_EQ(s->armor[0], 250);
    EXPECT_EQ(s->scanner, (UnitState{64, 12}));
    EXPECT_EQ(s->credits, 123456u);
    EXPECT_EQ(s->cargo_capacity, 150);
    EXPECT_EQ(s->crgi_extra, (std::array<std::uint8_t, 2>{1, 2}));
    EXPECT_EQ(s->cargo, (std::vector<CargoRecord>{{4, 10, 0}, {37, 3, 1}}));
    ASSERT_TRUE(s->jump_drive);
    EXPECT_EQ(s->jump_drive->info, (std::array<std::uint16_t, 2>{5, 6}));
    EXPECT_EQ(s->jump_drive->damage, 30);
    EXPECT_EQ(s->turrets, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(s->repair, 200u);
    EXPECT_EQ(s->cool, 1);
    EXPECT_EQ(s->thru, 4);
    EXPECT_TRUE(s->aftb);
    EXPECT_EQ(s->ecms, 50);
    EXPECT_EQ(s->navq, 5);
}

TEST(ShipState, UnchangedStateWritesTheSameRecord) {
    const struct {
        const char* name;
        fixtures::ShipSpec spec;
    } cases[] = {{"full", full_spec()}, {"bare", fixtures::ShipSpec{}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes record = fixtures::ship_record(c.spec);
        const auto s = read_ship_state(record);
        ASSERT_TRUE(s);
        const Bytes written = write_ship_state(*s, &record);
        EXPECT_EQ(written, record);
        EXPECT_EQ(read_ship_state(written), s);
    }
}

TEST(ShipState, InfoTextsAreWrittenInTheirStockForm) {
    auto children = default_children();
    children[2].children[0].data = {'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 1, 2};  // ENER INFO, one slot
    children[2].children[1].data = words({9, 9});
    children[4] = iff_form("SHLD", {iff_chunk("INFO", Bytes{'N', 'O', 'P', 'E', 0, 0, 0, 0, 91}),
                                    iff_chunk("ARMR", Bytes(16, 0)), iff_chunk("DAMG", words({1}))});
    children.insert(children.begin() + 5, iff_form("TRGT", {iff_chunk("INFO", Bytes{'t', 'a', 'r', 'g', 'e', 't', 'n', 'g', 61}),
                                                           iff_chunk("DAMG", words({2}))}));
    const auto s = read_ship_state(record_of(fite_with(children)));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->shield, (UnitState{91, 1}));
    EXPECT_EQ(s->scanner, (UnitState{61, 2}));
    const auto tree = parse_iff_blob(write_ship_state(*s, nullptr));
    ASSERT_TRUE(tree);
    const IffNode& fite = tree->children[0];
    const std::vector<std::uint8_t> ener_info = fite.children[2].children[0].payload;
    EXPECT_EQ(ener_info, (std::vector<std::uint8_t>{'E', 'N', 'E', 'R', 'G', 'Y', 0, 0, 1, 2}));
    EXPECT_EQ(fite.children[4].children[0].payload,
              (std::vector<std::uint8_t>{'S', 'H', 'I', 'E', 'L', 'D', 'S', 0, 91}));
    EXPECT_EQ(fite.children[5].children[0].payload,
              (std::vector<std::uint8_t>{'T', 'A', 'R', 'G', 'E', 'T', 'N', 'G', 61}));
}

TEST(ShipState, RecordsThatBreakTheLayoutGiveNoState) {
    auto swapped = default_children();
    std::swap(swapped[1], swapped[2]);
    auto two_cool = default_children();
    two_cool.push_back(iff_chunk("COOL", words({1})));
    two_cool.push_back(iff_chunk("COOL", words({1})));
    auto unknown = default_children();
    unknown.push_back(iff_chunk("ZZZZ", Bytes{1, 2}));
    auto ctrl_form = default_children();
    ctrl_form[0] = iff_form("CTRL", {});
    auto no_ctrl = default_children();
    no_ctrl.erase(no_ctrl.begin());
    auto empty_ctrl = default_children();
    empty_ctrl[0].data.clear();
    auto no_mobi = default_children();
    no_mobi.erase(no_mobi.begin() + 3);
    auto ener_ten = default_children();  // 2 slots of counts 3 and 4 with 10 words
    ener_ten[2] = iff_form("ENER", {iff_chunk("INFO", Bytes{0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 2, 4}),
                                    iff_chunk("DAMG", Bytes(20, 0))});
    auto shld_no_damg = default_children();
    shld_no_damg[4] = iff_form("SHLD", {iff_chunk("INFO", Bytes(9, 0)), iff_chunk("ARMR", Bytes(16, 0))});
    auto shld_no_armr = default_children();
    shld_no_armr[4] = iff_form("SHLD", {iff_chunk("INFO", Bytes(9, 0)), iff_chunk("DAMG", Bytes(2, 0))});
    auto weap = [](std::vector<fixtures::IffNode> w) {
        auto c = default_children();
        c[1] = iff_form("WEAP", std::move(w));
        return c;
    };
    auto real_with_two = [] {
        auto fite = fixtures::ship_fite({});
        return fixtures::stored_form(iff_form("REAL", {fite, fite}));
    };
    const struct {
        const char* name;
        Bytes record;
    } cases[] = {
        {"ENER before WEAP", record_of(fite_with(swapped))},
        {"a second COOL", record_of(fite_with(two_cool))},
        {"an unknown leaf", record_of(fite_with(unknown))},
        {"a FORM CTRL", record_of(fite_with(ctrl_form))},
        {"no CTRL", record_of(fite_with(no_ctrl))},
        {"an empty CTRL", record_of(fite_with(empty_ctrl))},
        {"no MOBI", record_of(fite_with(no_mobi))},
        {"ENER words fitting neither layout", record_of(fite_with(ener_ten))},
        {"SHLD INFO without DAMG", record_of(fite_with(shld_no_damg))},
        {"SHLD without ARMR", record_of(fite_with(shld_no_armr))},
        {"MISL before GUNS", record_of(fite_with(weap({iff_chunk("MISL", Bytes(3, 1)), iff_chunk("GUNS", Bytes(4, 1))})))},
        {"two GUNS", record_of(fite_with(weap({iff_chunk("GUNS", Bytes(4, 1)), iff_chunk("GUNS", Bytes(4, 1))})))},
        {"an empty GUNS", record_of(fite_with(weap({iff_chunk("GUNS", Bytes{})})))},
        {"GUNS of 6 bytes", record_of(fite_with(weap({iff_chunk("GUNS", Bytes(6, 1))})))},
        {"REAL with two FITE", real_with_two()},
        {"a FITE on top", fixtures::stored_form(fixtures::ship_fite({}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(read_ship_state(c.record));
    }
}

TEST(ShipState, OptionalPartsMayBeMissing) {
    const auto s = read_ship_state(fixtures::ship_record({}));
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->scanner);
    EXPECT_FALSE(s->jump_drive);
    EXPECT_TRUE(s->turrets.empty());
    EXPECT_FALSE(s->repair || s->cool || s->shbo || s->spee || s->thru || s->ecms || s->navq);
    EXPECT_FALSE(s->aftb);
    EXPECT_TRUE(s->cargo.empty());
    // An empty hold is still written as an empty DATA leaf.
    const auto tree = parse_iff_blob(write_ship_state(*s, nullptr));
    ASSERT_TRUE(tree);
    const IffNode* crgo = find_child(tree->children[0], "FORM", "CRGO");
    ASSERT_TRUE(crgo);
    const IffNode* data = find_child(*crgo, "DATA", "");
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->payload.empty());
}

TEST(ShipState, EnergyDamageSplits) {
    const struct {
        const char* name;
        std::uint8_t count_a, count_b;
        std::size_t words;
        std::size_t take_a, take_b;
    } cases[] = {
        {"by counts", 3, 4, 7, 3, 4},
        {"seven a slot", 3, 4, 14, 7, 7},
        {"counts summing to fourteen", 5, 9, 14, 5, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto children = default_children();
        ByteWriter damg;
        for (std::size_t i = 0; i < c.words; ++i) damg.u16_le(static_cast<std::uint16_t>(i + 1));
        children[2] = iff_form("ENER", {iff_chunk("INFO", Bytes{0, 0, 0, 0, 0, 0, 0, 0, 1, c.count_a, 2, c.count_b}),
                                        iff_chunk("DAMG", damg.take())});
        const auto s = read_ship_state(record_of(fite_with(children)));
        ASSERT_TRUE(s);
        ASSERT_EQ(s->energy_slots.size(), 2u);
        EXPECT_EQ(s->energy_slots[0].damage.size(), c.take_a);
        EXPECT_EQ(s->energy_slots[1].damage.size(), c.take_b);
        EXPECT_EQ(s->energy_slots[1].damage[0], c.take_a + 1);
    }
}

TEST(ShipState, EnergyDamageStaysWithItsSlot) {
    test::LogCapture log;
    // Seven words a slot, but the counts 5 and 9 also sum to 14: the reader would give slot 0
    // five words and slot 1 the last two of slot 0's seven.
    ShipState s;
    s.energy_slots = {{0x0501, {1, 2, 3, 4, 5, 0, 0}}, {0x0902, {11, 12, 13, 14, 15, 16, 17}}};
    auto back = read_ship_state(write_ship_state(s, nullptr));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->energy_slots.size(), 2u);
    EXPECT_EQ(back->energy_slots[0].damage, (std::vector<std::uint16_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(back->energy_slots[1].damage, (std::vector<std::uint16_t>{11, 12, 13, 14, 15, 16, 17, 0, 0}));
    EXPECT_FALSE(log.contains("WARNING"));

    // Words that do not fit their slot's share are dropped with a warning, never handed on.
    s.energy_slots[0].damage = {1, 2, 3, 4, 5, 6, 7};
    back = read_ship_state(write_ship_state(s, nullptr));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->energy_slots[1].damage[0], 11);
    EXPECT_TRUE(log.contains("WARNING"));
    EXPECT_TRUE(log.contains("[save"));

    // Shares that fit no layout (one slot changed its count) are written seven a slot.
    ShipState mixed;
    mixed.energy_slots = {{0x0201, {1, 2}}, {0x0102, {3, 0, 0, 0, 0, 0, 0}}};
    back = read_ship_state(write_ship_state(mixed, nullptr));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->energy_slots[0].damage, (std::vector<std::uint16_t>{1, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(back->energy_slots[1].damage, (std::vector<std::uint16_t>{3, 0, 0, 0, 0, 0, 0}));
}

TEST(ShipState, FreshEngineSlotsRoundTrip) {
    EXPECT_EQ(fresh_energy_slots(std::nullopt), fresh_energy_slots(0));
    EXPECT_EQ(fresh_energy_slots(9), fresh_energy_slots(0));
    for (std::uint8_t level = 0; level < 8; ++level) {
        SCOPED_TRACE(int{level});
        ShipState s;
        s.energy_slots = fresh_energy_slots(level);
        const auto refs = engine_energy_components(level);
        ASSERT_EQ(s.energy_slots.size(), refs.size());
        for (std::size_t i = 0; i < refs.size(); ++i) {
            EXPECT_EQ(s.energy_slots[i].code, refs[i].raw());
            EXPECT_EQ(s.energy_slots[i].damage, std::vector<std::uint16_t>(7, 0));
        }
        EXPECT_EQ(read_ship_state(write_ship_state(s, nullptr)), s);
    }
}

TEST(ShipState, LaunchersAreGroupedByTypeAndUnknownTypesKept) {
    ShipState s;
    s.launchers = {{52, 1, 0}, {50, 2, 0}, {51, 3, 0}, {50, 4, 0}};
    auto back = read_ship_state(write_ship_state(s, nullptr));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->launchers, (std::vector<LauncherMount>{{50, 2, 0}, {50, 4, 0}, {51, 3, 0}, {52, 1, 0}}));

    // Types the stock order does not name stay on the ship, after the known ones, so the next
    // load neither drops them nor fails on an empty LNCH.
    s.launchers = {{77, 1, 5}, {51, 2, 0}, {9, 3, 6}};
    back = read_ship_state(write_ship_state(s, nullptr));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->launchers, (std::vector<LauncherMount>{{51, 2, 0}, {77, 1, 5}, {9, 3, 6}}));
    s.launchers = {{200, 1, 0}};
    back = read_ship_state(write_ship_state(s, nullptr));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->launchers, s.launchers);
}

TEST(ShipState, PadBytesOfThePreviousRecordSurvive) {
    fixtures::ShipSpec spec;
    spec.ctrl = fixtures::bytes_of("ODDCTRL");  // 7 bytes
    spec.turrets = {1, 2, 3};                  // odd, not last
    spec.ecm = 25;                             // odd, last (no pad byte stored)
    fixtures::IffNode fite = fixtures::ship_fite(spec);
    fite.children.front().pad_value = 0x5A;
    for (auto& c : fite.children) {
        if (c.tag == "TRRT") c.pad_value = 0x77;
    }
    const Bytes previous = record_of(fite);
    auto s = read_ship_state(previous);
    ASSERT_TRUE(s);
    EXPECT_EQ(write_ship_state(*s, &previous), previous);

    s->scanner = UnitState{60, 0};  // a new chunk before TRRT
    s->cool = 7;
    const auto tree = parse_iff_blob(write_ship_state(*s, &previous));
    ASSERT_TRUE(tree);
    const IffNode& out = tree->children[0];
    EXPECT_EQ(out.children.front().pad, 0x5A);
    EXPECT_EQ(find_child(out, "TRRT", "")->pad, 0x77);
    EXPECT_EQ(find_child(out, "FORM", "TRGT")->children[0].pad, 0);

    const Bytes garbage = {1, 2, 3};
    EXPECT_EQ(write_ship_state(*s, &garbage), write_ship_state(*s, nullptr));
}

}  // namespace
}  // namespace voidhaul::savegame
