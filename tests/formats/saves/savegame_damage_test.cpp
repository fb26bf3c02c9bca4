#include "formats/saves/savegame_damage.h"

#include "fixtures/byte_writer.h"
#include "fixtures/mission_writer.h"
#include "fixtures/save_builder.h"

#include <gtest/gtest.h>

namespace voidhaul::savegame {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;
using fixtures::iff_chunk;
using fixtures::iff_form;

fixtures::SaveSpec sound_spec() {
    fixtures::SaveSpec s;
    s.route_remaining = std::vector<std::array<std::uint8_t, 2>>{{1, 2}};
    s.route_original = std::vector<std::array<std::uint8_t, 2>>{{1, 2}};
    s.missions.push_back({"FIRST", fixtures::stored_form(fixtures::mission_tree({}))});
    s.missions.push_back({"SECOND", fixtures::write_mission({})});
    return s;
}

// Chunk positions with the two carried missions of `sound_spec`.
constexpr std::size_t kSecondMission = 6, kPlay = 7, kRoute = 9;

Bytes with(auto change) {
    fixtures::SaveSpec s = sound_spec();
    change(s);
    return fixtures::build_save(s);
}

Bytes ship_with(auto change_fite) {
    fixtures::IffNode fite = fixtures::ship_fite({});
    change_fite(fite);
    const Bytes record = fixtures::stored_form(fixtures::ship_real(fite));
    return with([&](auto& s) { s.ship_bytes = record; });
}

fixtures::IffNode* child_form(fixtures::IffNode& parent, const char* type) {
    for (auto& c : parent.children) {
        if (c.is_form && c.form_type == type) return &c;
    }
    return nullptr;
}

// `depth` MSSN-nested forms whose innermost one holds a leaf claiming more bytes than it has.
Bytes deep_mission(std::size_t depth) {
    Bytes inner = ByteWriter().str("LEAF").u32_be(2).u8(1).u8(2).take();
    inner[7] = 9;  // the leaf overruns its form
    for (std::size_t i = 0; i < depth; ++i) {
        inner = fixtures::concat({ByteWriter().str("FORM").u32_be(static_cast<std::uint32_t>(inner.size() + 4)).str("DEEP").take(),
                                  inner});
    }
    return fixtures::concat({ByteWriter().str("FORM").u32_be(static_cast<std::uint32_t>(inner.size() + 4)).str("MSSN").take(),
                             inner});
}

TEST(SaveDamage, SoundSaveHasNoDamage) { EXPECT_EQ(save_damage(fixtures::build_save(sound_spec())), ""); }

TEST(SaveDamage, FileAsAWhole) {
    Bytes thousand(1000, 0);
    thousand[0] = 0xB0, thousand[1] = 0x04;  // 1200
    Bytes nine_hundred(1000, 0);
    nine_hundred[0] = 0x84, nine_hundred[1] = 0x03;  // 900
    EXPECT_EQ(save_damage({}), "the file is empty");
    EXPECT_EQ(save_damage(Bytes{1, 2, 3}), "the file is too short to be a save");
    EXPECT_EQ(save_damage(thousand), "the file is 1000 bytes, but its header says 1200 (it was cut short)");
    EXPECT_EQ(save_damage(nine_hundred), "the file is 1000 bytes, but its header says 900");
    Bytes no_table(16, 0);
    no_table[0] = 16;
    EXPECT_EQ(save_damage(no_table), "its chunk table is damaged");
    EXPECT_EQ(save_damage(fixtures::join_save({Bytes(9, 0), Bytes(10, 0)}).bytes), "its chunks are not the chunks of a save");
}

TEST(SaveDamage, RecordsInTheirOrder) {
    const struct {
        const char* name;
        Bytes file;
        const char* damage;
    } cases[] = {
        {"second mission not a form", with([](auto& s) { s.replace_chunk[kSecondMission] = Bytes(20, 'x'); }),
         "carried mission 2 is not a FORM MSSN"},
        {"mission too deep to check inside", with([](auto& s) { s.missions[1].blob = deep_mission(20); }), ""},
        {"mission damaged within reach", with([](auto& s) { s.missions[1].blob = deep_mission(10); }),
         "carried mission 2 is damaged (its chunk sizes do not add up)"},
        {"pilot record without KILL", with([](auto& s) { s.kills.reset(); }), "the pilot record has no KILL"},
        {"route record of another form",
         with([](auto& s) { s.replace_chunk[kRoute] = fixtures::stored_form(iff_form("PLAY", {iff_chunk("ORIG", Bytes{1, 2})})); }),
         "the route record is not a FORM SSSS"},
        {"route record without ORIG", with([](auto& s) { s.route_original.reset(); }), "the route record has no ORIG"},
        {"ship without a scanner form", ship_with([](auto&) {}), ""},
        {"scanner form without DAMG",
         ship_with([](auto& f) { f.children.insert(f.children.begin() + 5, iff_form("TRGT", {iff_chunk("INFO", Bytes(9, 60))})); }),
         "the ship record has no DAMG"},
        {"shield without armour",
         ship_with([](auto& f) { child_form(f, "SHLD")->children.clear(); }), "the ship record has no ARMR"},
        {"no energy form", ship_with([](auto& f) { f.children.erase(f.children.begin() + 2); }),
         "the ship record has no ENER"},
        {"scanner level unknown",
         ship_with([](auto& f) {
             f.children.insert(f.children.begin() + 5, iff_form("TRGT", {iff_chunk("INFO", Bytes(9, 7)), iff_chunk("DAMG", Bytes(2, 0))}));
         }),
         "the scanner (TRGT INFO) cannot be read"},
        {"credits too short", ship_with([](auto& f) { child_form(f, "CRGO")->children[1].data.resize(3); }),
         "the credits (CRGI) cannot be read"},
        {"no energy generators", ship_with([](auto& f) { child_form(f, "ENER")->children[0].data.resize(8); }),
         "the energy generators (ENER INFO) cannot be read"},
        {"no energy damage", ship_with([](auto& f) { child_form(f, "ENER")->children[1].data.clear(); }),
         "the energy generator damage (ENER DAMG) cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(save_damage(c.file), c.damage);
    }
}

TEST(SaveDamage, RecordLengthAgainstItsSizes) {
    fixtures::IffNode play =
        iff_form("PLAY", {iff_chunk("SCOR", Bytes(18, 0)), iff_chunk("KILL", Bytes(18, 0)), iff_chunk("XTRA", Bytes(3, 1))});
    const Bytes stored = fixtures::stored_form(play);  // one byte short of its root size: sound
    const Bytes two_short = fixtures::truncated(stored, stored.size() - 1);
    EXPECT_EQ(save_damage(with([&](auto& s) { s.replace_chunk[kPlay] = stored; })), "");
    EXPECT_EQ(save_damage(with([&](auto& s) { s.replace_chunk[kPlay] = two_short; })),
              "the pilot record is damaged (its chunk sizes do not add up)");
    for (std::size_t extra = 1; extra <= 7; ++extra) {
        SCOPED_TRACE(extra);
        const Bytes record = fixtures::concat({fixtures::ship_record({}), Bytes(extra, 0)});
        EXPECT_EQ(save_damage(with([&](auto& s) { s.ship_bytes = record; })),
                  "the ship record is damaged (its chunk sizes do not add up)");
    }
}

}  // namespace
}  // namespace voidhaul::savegame
