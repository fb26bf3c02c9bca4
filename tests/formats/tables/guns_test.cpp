#include "formats/tables/guns.h"

#include "fixtures/guns_writer.h"
#include "fixtures/iff_writer.h"

#include <gtest/gtest.h>

namespace voidhaul {
namespace {

using fixtures::Bytes;
using fixtures::GunRecord;
using fixtures::GunsFileWriter;
using fixtures::iff_chunk;
using fixtures::iff_form;
using fixtures::write_iff;

GunRecord laser() {
    return GunRecord{"LASER", "LASERGUN", "LASRBOLT", 30, 256 * 1500, 128, 64 * 3, 12, -45};
}

TEST(GunsCatalog, ReadsRecordsInTableOrder) {
    GunRecord second = laser();
    second.short_name = "MASS";
    second.name = "MASSDRVR";
    const Bytes file = GunsFileWriter{}.gun(laser()).gun(second).build();
    const auto guns = guns::parse_guns_catalog(file);
    ASSERT_EQ(guns.size(), 2u);
    const guns::GunType& g = guns[0];
    EXPECT_EQ(g.short_name, "LASER");  // 5 characters; byte 5 belongs to the name
    EXPECT_EQ(g.name, "LASERGUN");
    EXPECT_EQ(g.appearance_name, "LASRBOLT");
    EXPECT_EQ(g.wear_limit, 30);
    EXPECT_EQ(g.velocity, 1500.0f);
    EXPECT_EQ(g.lifetime_s, 0.5f);
    EXPECT_EQ(g.refire_s, 0.75f);
    EXPECT_EQ(g.energy, 12);
    EXPECT_EQ(g.damage, -45);
    EXPECT_EQ(guns[1].short_name, "MASS");
}

TEST(GunsCatalog, SkippedEntriesLeaveNoGap) {
    const Bytes with_info = GunsFileWriter{}.gun(laser()).chunk(iff_chunk("INFO", Bytes(39, 0))).gun(laser()).build();
    const auto guns = guns::parse_guns_catalog(with_info);
    EXPECT_EQ(guns.size(), 2u);

    // An offset within 50 bytes of the end is skipped and the reading goes on.
    const Bytes probe = GunsFileWriter{}.raw_offset(0).gun(laser()).build();
    const Bytes near_end = GunsFileWriter{}.raw_offset(static_cast<std::uint32_t>(probe.size() - 50)).gun(laser()).build();
    EXPECT_EQ(guns::parse_guns_catalog(near_end).size(), 1u);
    const Bytes past_end = GunsFileWriter{}.raw_offset(0xFFFFFFFFu).gun(laser()).build();
    EXPECT_EQ(guns::parse_guns_catalog(past_end).size(), 1u);
}

TEST(GunsCatalog, WrongOrShortFilesGiveEmptyCatalogues) {
    const Bytes good = GunsFileWriter{}.gun(laser()).build();
    const struct {
        const char* name;
        Bytes file;
    } kCases[] = {
        {"empty", {}},
        {"23 bytes", fixtures::truncated(good, 23)},
        {"other form", write_iff(iff_form("GUNZ", {iff_chunk("TABL", Bytes(4, 0))}))},
        {"plain chunk first", write_iff({iff_chunk("GUNS", Bytes(30, 0)), iff_form("GUNS", {})})},
        {"no TABL", write_iff(iff_form("GUNS", {iff_chunk("DATA", Bytes(40, 0))}))},
        {"short TABL", write_iff(iff_form("GUNS", {iff_chunk("TABL", Bytes(3, 0)), iff_chunk("PADD", Bytes(20, 0))}))},
        {"record cut short", fixtures::truncated(good, good.size() - 2)},  // the pad byte and one more
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(guns::parse_guns_catalog(c.file).empty());
    }
}

Bytes weapons_file(std::vector<fixtures::IffNode> children) { return write_iff(iff_form("WEAP", std::move(children))); }

TEST(WeaponsCatalog, LaunchersByRecordLength) {
    const Bytes file = weapons_file({iff_form(
        "LNCH", {
                    iff_chunk("UNIT", fixtures::concat({fixtures::launcher_unit(1, {100, 512, 3, 4, 5, 6, 7}), Bytes{9}})),
                    iff_chunk("UNIT", fixtures::named_launcher_unit(2, "MSLLNCH", "LAUNCHER", {})),
                    iff_chunk("UNIT", fixtures::concat({fixtures::named_launcher_unit(3, "A", "B", {}), Bytes{0x11}})),
                    iff_chunk("UNIT", fixtures::concat({fixtures::named_launcher_unit(4, "A", "B", {}), Bytes{0x22, 0x01}})),
                    iff_chunk("UNIT", Bytes{5}),
                    iff_chunk("UNIT", Bytes{}),
                })});
    const auto catalog = guns::parse_weapons_catalog(file);
    ASSERT_EQ(catalog.launchers.size(), 5u);
    const struct {
        std::uint8_t id;
        const char* short_name;
        std::size_t values;
        std::uint16_t wear;
        float refire;
    } kCases[] = {
        {1, "", 7, 100, 2.0f},  // 16 bytes: no names, values from byte 1, last byte ignored
        {2, "MSLLNCH", 0, 0, 0.0f},
        {3, "A", 0, 0, 0.0f},  // 18 bytes: names, one byte left over
        {4, "A", 1, 0x0122, 0.0f},
        {5, "", 0, 0, 0.0f},
    };
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(i);
        const guns::LauncherType& l = catalog.launchers[i];
        EXPECT_EQ(l.id, kCases[i].id);
        EXPECT_EQ(l.short_name, kCases[i].short_name);
        EXPECT_EQ(l.values.size(), kCases[i].values);
        EXPECT_EQ(l.wear_limit, kCases[i].wear);
        EXPECT_EQ(l.refire_s, kCases[i].refire);
    }
    EXPECT_EQ(catalog.launchers[1].name, "LAUNCHER");
}

TEST(WeaponsCatalog, RoundsAndIgnoredChildren) {
    const fixtures::RoundRecord torp{7, "TORP", "TORPTYPE", "TORPEDO", 400, 20, 3000, 1200, 3};
    const Bytes round = fixtures::round_unit(torp);
    const Bytes file = weapons_file({
        iff_chunk("UNIT", round),
        iff_form("MISL", {iff_chunk("UNIT", round), iff_chunk("UNIT", fixtures::truncated(round, 34)),
                          iff_chunk("INFO", round)}),
        iff_form("OTHR", {iff_chunk("UNIT", round)}),
        iff_form("MISL", {iff_chunk("UNIT", fixtures::concat({round, Bytes{1, 2}}))}),
    });
    const auto catalog = guns::parse_weapons_catalog(file);
    EXPECT_TRUE(catalog.launchers.empty());
    ASSERT_EQ(catalog.missiles.size(), 2u);
    const guns::MissileType& m = catalog.missiles[0];
    EXPECT_EQ(m.id, 7);
    EXPECT_EQ(m.short_name, "TORP");
    EXPECT_EQ(m.type_name, "TORPTYPE");
    EXPECT_EQ(m.appearance_name, "TORPEDO");
    EXPECT_EQ(m.velocity, 400.0f);
    EXPECT_EQ(m.lifetime_s, 20.0f);
    EXPECT_EQ(m.lock_range, 3000);
    EXPECT_EQ(m.damage, 1200);
    EXPECT_EQ(m.seeker, 3);
    EXPECT_EQ(m.accel, 0.0f);
}

TEST(WeaponsCatalog, WrongTopLevelGivesEmptyCatalogue) {
    const Bytes form = weapons_file({iff_form("MISL", {iff_chunk("UNIT", fixtures::round_unit({}))})});
    EXPECT_EQ(guns::parse_weapons_catalog(form).missiles.size(), 1u);
    const Bytes plain_first = fixtures::concat({write_iff(iff_chunk("WEAP", Bytes(20, 0))), form});
    EXPECT_TRUE(guns::parse_weapons_catalog(plain_first).missiles.empty());
    EXPECT_TRUE(guns::parse_weapons_catalog(fixtures::truncated(form, 23)).missiles.empty());
}

TEST(IttsColors, FirstIttsWithGunsChunk) {
    const Bytes file = write_iff({
        iff_chunk("GUNS", Bytes{9, 9}),
        iff_form("ITTS", {iff_chunk("INFO", Bytes{1})}),
        iff_form("ITTS", {iff_chunk("GUNS", Bytes{4, 5, 6}), iff_chunk("GUNS", Bytes{7})}),
        iff_form("ITTS", {iff_chunk("GUNS", Bytes{8})}),
    });
    EXPECT_EQ(guns::parse_itts_gun_colors(file), (Bytes{4, 5, 6}));
    EXPECT_TRUE(guns::parse_itts_gun_colors(write_iff(iff_form("ITTS", {}))).empty());
    EXPECT_TRUE(guns::parse_itts_gun_colors(Bytes{}).empty());
}

TEST(OrdnanceFlight, LookupFillsFoundRounds) {
    std::vector<guns::MissileType> rounds(3);
    rounds[0].appearance_name = "SEEKER";
    rounds[1].appearance_name = "NONE";
    rounds[1].accel = 7.0f;
    rounds[2].appearance_name = "SEEKER";
    std::vector<std::string> asked;
    guns::fill_ordnance_flight_models(rounds, [&](const std::string& name, float& accel, float& speed) {
        asked.push_back(name);
        EXPECT_EQ(accel, 0.0f);
        EXPECT_EQ(speed, 0.0f);
        accel = 11.0f;
        speed = 22.0f;
        return name == "SEEKER";
    });
    EXPECT_EQ(asked, (std::vector<std::string>{"SEEKER", "NONE", "SEEKER"}));
    EXPECT_EQ(rounds[0].accel, 11.0f);
    EXPECT_EQ(rounds[0].max_speed, 22.0f);
    EXPECT_EQ(rounds[1].accel, 7.0f);
    EXPECT_EQ(rounds[1].max_speed, 0.0f);

    std::vector<guns::MissileType> untouched(1);
    guns::fill_ordnance_flight_models(untouched, nullptr);
    guns::fill_ordnance_flight_models(untouched, [](const std::string&, float&, float&) { return false; });
    EXPECT_EQ(untouched[0].accel, 0.0f);
    EXPECT_EQ(untouched[0].max_speed, 0.0f);
}

}  // namespace
}  // namespace voidhaul
