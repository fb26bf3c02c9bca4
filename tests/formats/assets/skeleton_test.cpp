#include "formats/assets/skeleton.h"

#include "fixtures/appearance_writer.h"
#include "fixtures/skeleton_writer.h"
#include "fixtures/tre_writer.h"

#include <gtest/gtest.h>

namespace voidhaul {
namespace {

using fixtures::Bytes;
using fixtures::iff_chunk;
using fixtures::SkeletonFileWriter;

Bytes extn(std::initializer_list<Bytes> records) {
    fixtures::ByteWriter w;
    for (const Bytes& r : records) w.bytes(r);
    return w.take();
}

TEST(Skeletons, ReadsEveryPart) {
    fixtures::ByteWriter info;
    info.str("ABC").u8(0).str("DEF");
    fixtures::ByteWriter dpot;
    dpot.i16_le(-7);
    const Bytes file =
        SkeletonFileWriter{}
            .skel({
                fixtures::skel_weap_form({fixtures::posg_chunk(1, -10, 20, 3, 2, 0, std::array<std::int16_t, 2>{5, -6}),
                                          fixtures::posg_chunk(2, 10, 20, 3, 2, 0)},
                                         {fixtures::posg_chunk(7, 0, -30, -2, 3, 1)}),
                fixtures::skel_guid_form({fixtures::skel_ship_chunk({1280, 25600, 256, 512, 768, 51200, 99, -256})}),
                iff_chunk("TANG", Bytes{4}),
                iff_chunk("EXTN", extn({fixtures::extn_record('B', 2, {512, -256, 0, 256, -512, 512}),
                                        fixtures::extn_record('S', 3, {256, 512, 768, 1024, 9, 9}),
                                        fixtures::extn_record('L', 4, {1, 2, 3, 4, 5, 6})})),
                iff_chunk("INFO", info.take()),
                fixtures::skel_armr_chunk({10, 20, 30, 40}, 3),
                iff_chunk("DPOT", dpot.take()),
            })
            .build();
    const auto entries = skeleton::parse_skeletons(file);
    ASSERT_EQ(entries.size(), skeleton::kMinEntries);
    const skeleton::Entry* e = skeleton::entry_for_index(entries, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->category, 4);
    EXPECT_EQ(e->name, "ABC");
    EXPECT_EQ(e->default_armour, (std::array<std::uint16_t, 4>{10, 20, 30, 40}));
    EXPECT_EQ(e->armour_multiplier, 3);
    EXPECT_EQ(e->damage_potential, -7);

    ASSERT_EQ(e->gun_hardpoints.size(), 2u);
    const skeleton::Hardpoint& g0 = e->gun_hardpoints[0];
    EXPECT_EQ(g0.id, 1);
    EXPECT_EQ(g0.x, -10);
    EXPECT_EQ(g0.y, 20);
    EXPECT_EQ(g0.z, 3);
    EXPECT_EQ(g0.facing, 2);
    EXPECT_TRUE(g0.has_mfd_point);
    EXPECT_EQ(g0.mfd_x, 5);
    EXPECT_EQ(g0.mfd_y, -6);
    EXPECT_FALSE(e->gun_hardpoints[1].has_mfd_point);
    ASSERT_EQ(e->launcher_hardpoints.size(), 1u);
    EXPECT_EQ(e->launcher_hardpoints[0].turret, 1);

    EXPECT_TRUE(e->has_flight_model);
    EXPECT_EQ(e->accel_kps_per_sec, 5.0f);
    EXPECT_EQ(e->max_velocity_kps, 100.0f);
    EXPECT_EQ(e->pitch_rad_per_sec, 1.0f * 0.0105905915f);
    EXPECT_EQ(e->roll_rad_per_sec, 2.0f * 0.0105905915f);
    EXPECT_EQ(e->yaw_rad_per_sec, 3.0f * 0.0105905915f);
    EXPECT_EQ(e->afterburner_velocity_kps, 200.0f);
    EXPECT_EQ(e->flight_stats_unknown_7, -1.0f);

    ASSERT_EQ(e->volumes.size(), 3u);
    const skeleton::BoundingVolume& box = e->volumes[0];
    EXPECT_EQ(box.kind, 'B');
    EXPECT_EQ(box.id, 2);
    EXPECT_EQ(box.min_x, -1.0f);
    EXPECT_EQ(box.max_x, 2.0f);
    EXPECT_EQ(box.min_y, 0.0f);
    EXPECT_EQ(box.max_y, 1.0f);
    EXPECT_EQ(box.min_z, -2.0f);
    EXPECT_EQ(box.max_z, 2.0f);
    const skeleton::BoundingVolume& sphere = e->volumes[1];
    EXPECT_EQ(sphere.min_x, 1.0f);
    EXPECT_EQ(sphere.max_y, 2.0f);
    EXPECT_EQ(sphere.max_z, 3.0f);
    EXPECT_EQ(sphere.radius, 4.0f);
    const skeleton::BoundingVolume& container = e->volumes[2];
    EXPECT_EQ(container.kind, 'L');
    EXPECT_EQ(container.min_x, 0.0f);
    EXPECT_EQ(container.radius, 0.0f);
}

TEST(Skeletons, DefaultsAndShortChunks) {
    const Bytes file = SkeletonFileWriter{}
                           .skel({
                               fixtures::skel_weap_form({iff_chunk("POSG", Bytes(8, 1)), iff_chunk("POSG", Bytes(12, 1))}, {}),
                               fixtures::skel_guid_form({iff_chunk("SHIP", Bytes(31, 1))}),
                               iff_chunk("ARMR", Bytes(9, 1)),
                               iff_chunk("DPOT", Bytes(1, 1)),
                               iff_chunk("INFO", Bytes{}),
                               iff_chunk("EXTN", extn({fixtures::extn_record('S', 1, {}),
                                                       fixtures::extn_record('X', 2, {}),
                                                       fixtures::extn_record('B', 3, {})})),
                           })
                           .build();
    const auto entries = skeleton::parse_skeletons(file);
    const skeleton::Entry* e = skeleton::entry_for_index(entries, 0);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->gun_hardpoints.size(), 1u);  // the 8-byte POSG is no hardpoint
    EXPECT_FALSE(e->gun_hardpoints[0].has_mfd_point);
    EXPECT_FALSE(e->has_flight_model);
    EXPECT_EQ(e->armour_multiplier, 1);
    EXPECT_EQ(e->damage_potential, 5);
    EXPECT_EQ(e->name, "");
    EXPECT_EQ(e->volumes.size(), 1u);  // the 'X' record ends the chunk
}

TEST(Skeletons, GuidChunkSetsOnlySpeeds) {
    fixtures::ByteWriter guid;
    guid.i32_le(512).i32_le(-256);
    const Bytes file = SkeletonFileWriter{}.skel({fixtures::skel_guid_form({iff_chunk("GUID", guid.take())})}).build();
    const auto entries = skeleton::parse_skeletons(file);
    const skeleton::Entry* e = skeleton::entry_for_index(entries, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->has_flight_model);
    EXPECT_EQ(e->accel_kps_per_sec, 2.0f);
    EXPECT_EQ(e->max_velocity_kps, -1.0f);
    EXPECT_EQ(e->yaw_rad_per_sec, 0.0f);
}

TEST(Skeletons, TableSizesAndOffsets) {
    SkeletonFileWriter many;
    for (int i = 0; i < 75; ++i) many.skel({iff_chunk("TANG", Bytes{static_cast<std::uint8_t>(i)})});
    const auto entries75 = skeleton::parse_skeletons(many.build());
    EXPECT_EQ(entries75.size(), 75u);
    ASSERT_NE(skeleton::entry_for_index(entries75, 74), nullptr);
    EXPECT_EQ(skeleton::entry_for_index(entries75, 74)->category, 74);

    SkeletonFileWriter few;
    for (int i = 0; i < 40; ++i) few.skel({});
    const auto entries40 = skeleton::parse_skeletons(few.build());
    EXPECT_EQ(entries40.size(), 60u);
    EXPECT_NE(skeleton::entry_for_index(entries40, 39), nullptr);
    EXPECT_EQ(skeleton::entry_for_index(entries40, 40), nullptr);

    const Bytes mixed = SkeletonFileWriter{}
                            .raw_offset(0)
                            .skel({iff_chunk("TANG", Bytes{1})})
                            .record(iff_chunk("SKEL", Bytes(4, 0)))
                            .record(fixtures::iff_form("XXXX", {}))
                            .raw_offset(0xFFFFFFF0u)
                            .same_as(1)
                            .build();
    const auto entries = skeleton::parse_skeletons(mixed);
    const struct {
        int index;
        bool present;
    } kCases[] = {{-1, false}, {0, false}, {1, true}, {2, false}, {3, false}, {4, false}, {5, true}, {60, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(skeleton::entry_for_index(entries, c.index) != nullptr, c.present);
    }
}

TEST(Skeletons, EntryNamedTwiceIsReadTwice) {
    const Bytes file = SkeletonFileWriter{}
                           .skel({fixtures::skel_weap_form({fixtures::posg_chunk(1, 0, 0, 0, 2, 0)}, {})})
                           .build();
    // A second REAL form whose table names the same record for index 0.
    const auto first = skeleton::parse_skeletons(file);
    fixtures::ByteWriter tabl;
    tabl.u32_le(20);  // the first SKEL sits at byte 24, right after the first REAL form
    const Bytes twice = fixtures::concat({file, fixtures::write_iff(fixtures::iff_form("REAL", {iff_chunk("TABL", tabl.take())}))});
    const auto second = skeleton::parse_skeletons(twice);
    ASSERT_EQ(first[0].gun_hardpoints.size(), 1u);
    EXPECT_EQ(second[0].gun_hardpoints.size(), 2u);
}

TEST(Skeletons, EmptyOrDamagedFilesGiveDefaults) {
    const Bytes good = SkeletonFileWriter{}.skel({iff_chunk("TANG", Bytes{1})}).skel({iff_chunk("TANG", Bytes{2})}).build();
    for (std::size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        const auto entries = skeleton::parse_skeletons(fixtures::truncated(good, n));
        EXPECT_GE(entries.size(), 60u);
    }
    EXPECT_EQ(skeleton::parse_skeletons(Bytes{}).size(), 60u);
}

TEST(Skeletons, FindHardpoint) {
    const std::vector<skeleton::Hardpoint> hps{{3, 1}, {5, 2}, {3, 9}};
    ASSERT_NE(skeleton::find_hardpoint(hps, 3), nullptr);
    EXPECT_EQ(skeleton::find_hardpoint(hps, 3)->x, 1);
    EXPECT_EQ(skeleton::find_hardpoint(hps, 5)->x, 2);
    EXPECT_EQ(skeleton::find_hardpoint(hps, 300), nullptr);  // 300 is no 8-bit id
    EXPECT_EQ(skeleton::find_hardpoint(hps, 44), nullptr);
    EXPECT_EQ(skeleton::find_hardpoint(hps, -253), nullptr);
}

TEST(Skeletons, FlightModelForAppearance) {
    const std::vector<skeleton::Entry> skeletons = skeleton::parse_skeletons(
        SkeletonFileWriter{}
            .skel({fixtures::skel_guid_form({fixtures::skel_ship_chunk({768, 1024, 0, 0, 0, 0, 0, 0})})})
            .skel({})
            .build());
    const Bytes archive = fixtures::TreWriter{}
                              .add("DATA\\APPEARNC\\MISSILE.IFF", fixtures::ship_appearance_file({fixtures::skel_chunk(0)}))
                              .add("DATA\\APPEARNC\\NOFLIGHT.IFF", fixtures::ship_appearance_file({fixtures::skel_chunk(1)}))
                              .add("DATA\\APPEARNC\\FAR.IFF", fixtures::ship_appearance_file({fixtures::skel_chunk(99)}))
                              .add("DATA\\APPEARNC\\NOSKEL.IFF", fixtures::ship_appearance_file({}))
                              .add_raw("DATA\\APPEARNC\\BROKEN.IFF", 0, 0)
                              .build();
    const auto entries = tre::read_entries(archive);
    const struct {
        const char* name;
        bool found;
    } kCases[] = {{"missile", true}, {"NOFLIGHT", false}, {"FAR", false}, {"NOSKEL", false},
                  {"ABSENT", false}, {"BROKEN", false}, {"", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        float accel = -1.0f;
        float speed = -1.0f;
        EXPECT_EQ(skeleton::flight_model_for_appearance(entries, archive, skeletons, c.name, accel, speed), c.found);
        EXPECT_EQ(accel, c.found ? 3.0f : -1.0f);
        EXPECT_EQ(speed, c.found ? 4.0f : -1.0f);
    }
}

}  // namespace
}  // namespace voidhaul
