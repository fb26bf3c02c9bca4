#include "screens/combat/gun_presentation.h"

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

// Installs tables for one test and leaves the stock state behind.
class PresentationTables : public ::testing::Test {
protected:
    void TearDown() override {
        set_gun_presentation_overrides({});
        set_ordnance_cues({});
        set_ordnance_detonate_cues({});
        set_ordnance_launch_cues({});
        set_gun_presentation_live(false);
    }
};

GunPresentationOverride override_for(int gun) {
    GunPresentationOverride o;
    o.gun = gun;
    return o;
}

TEST_F(PresentationTables, NotLiveAnswersStockButTwinsAndColours) {
    GunPresentationOverride o = override_for(3);
    o.itts_slot = 5;
    o.fire = 18;
    o.fire_far = 19;
    o.detonate = 22;
    o.beam_colour = 40;
    o.beam_width_scale = 2.0f;
    o.beam_length = 900.0f;
    set_gun_presentation_overrides({o});
    set_ordnance_launch_cues({-1, 7});
    EXPECT_EQ(gun_presentation_override(3), nullptr);
    EXPECT_EQ(gun_detonate_cue(3), -1);
    EXPECT_EQ(itts_slot_for_gun(3), 3);
    EXPECT_EQ(beam_color_index_for_gun(3), -1);
    EXPECT_EQ(beam_width_scale_for_gun(3), 1.0f);
    EXPECT_EQ(beam_length_for_gun(3, 500.0f), 500.0f);
    EXPECT_EQ(ordnance_launch_cue(1), -1);
    EXPECT_EQ(quiet_twin_of_mod_cue(18), 19);
    EXPECT_EQ(beam_color_indices_in_use(), std::vector<unsigned char>{40});

    set_gun_presentation_live(true);
    EXPECT_EQ(gun_detonate_cue(3), 22);
    EXPECT_EQ(itts_slot_for_gun(3), 5);
    EXPECT_EQ(beam_color_index_for_gun(3), 40);
    EXPECT_EQ(beam_width_scale_for_gun(3), 2.0f);
    EXPECT_EQ(beam_length_for_gun(3, 500.0f), 900.0f);
    EXPECT_EQ(ordnance_launch_cue(1), 7);
}

TEST_F(PresentationTables, OnlyTheFirstOverrideOfAGunCounts) {
    GunPresentationOverride first = override_for(4);
    GunPresentationOverride second = override_for(4);
    second.itts_slot = 2;
    second.beam_width_scale = 3.0f;
    second.beam_colour = 9;
    first.beam_colour = 9;
    set_gun_presentation_overrides({first, second});
    set_gun_presentation_live(true);
    EXPECT_EQ(itts_slot_for_gun(4), 4);
    EXPECT_EQ(beam_width_scale_for_gun(4), 1.0f);
    EXPECT_EQ(beam_color_indices_in_use(), std::vector<unsigned char>{9});
    EXPECT_EQ(beam_line_thickness_px(2.0f, 0.2f), 1.0f);
    EXPECT_EQ(beam_line_thickness_px(1.0f, 3.0f), 3.0f);
}

TEST_F(PresentationTables, BeamLineTextureOfTheGunsColour) {
    // Stand-ins only compared, never used.
    alignas(16) static unsigned char stand_ins[2][16];
    GunBeamLineTextures textures;
    textures.default_texture = reinterpret_cast<gpu::Texture*>(stand_ins[0]);
    textures.by_colour[9] = reinterpret_cast<gpu::Texture*>(stand_ins[1]);
    GunPresentationOverride red = override_for(1);
    red.beam_colour = 9;
    GunPresentationOverride unmade = override_for(2);
    unmade.beam_colour = 10;
    GunPresentationOverride out_of_range = override_for(3);
    out_of_range.beam_colour = 256;
    set_gun_presentation_overrides({red, unmade, out_of_range});
    EXPECT_EQ(beam_line_texture_for_gun(textures, 1), textures.default_texture);  // not live
    set_gun_presentation_live(true);
    const struct {
        const char* name;
        int gun;
        gpu::Texture* want;
    } kCases[] = {
        {"own colour", 1, textures.by_colour[9]},
        {"colour without a texture", 2, textures.default_texture},
        {"colour past the palette", 3, textures.default_texture},
        {"no override", 7, textures.default_texture},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(beam_line_texture_for_gun(textures, c.gun), c.want);
    }
}

TEST_F(PresentationTables, OrdnanceCuesAreKeyedByRoundId) {
    // A mod round with id 7 sits at catalogue position 5; its cues are filled and found under 7.
    std::vector<sim::LockCues> cues(8);
    cues[7] = {30, 31, 32};
    std::vector<int> detonate(8, -1);
    detonate[7] = 33;
    set_ordnance_cues(cues);
    set_ordnance_detonate_cues(detonate);
    set_gun_presentation_live(true);
    EXPECT_EQ(ordnance_cues(7), (sim::LockCues{30, 31, 32}));
    EXPECT_EQ(ordnance_cues(5), sim::LockCues{});
    EXPECT_EQ(ordnance_detonate_cue(7), 33);
    EXPECT_EQ(ordnance_detonate_cue(5), -1);
    EXPECT_EQ(ordnance_cues(-1), sim::LockCues{});
    EXPECT_EQ(ordnance_cues(8), sim::LockCues{});
}

guns::MissileType round_named(std::string short_name, std::string type_name) {
    guns::MissileType m;
    m.short_name = std::move(short_name);
    m.type_name = std::move(type_name);
    return m;
}

TEST(WeaponsMfdOrdnanceLine, CountEmptyTextAndFamilyTexts) {
    const guns::MissileType torpedo = round_named("Torp", "TORPTYPE");
    guns::MissileType coded = round_named("Mk", "MISLTYPE");
    coded.has_family = true;
    coded.family = guns::kFamilyTorpedo;
    const struct {
        const char* name;
        const guns::MissileType* type;
        int count;
        const char* empty;
        const char* line;
    } kCases[] = {
        {"no ordnance", nullptr, 3, "", "No Missiles"},
        {"rounds left", &torpedo, 3, "Empty", "Torp (3)"},
        {"the family's empty text", &torpedo, 0, "Empty", "Empty"},
        {"stock torpedo", &torpedo, 0, "", "No Torpedoes"},
        {"torpedo by family code", &coded, 0, "", "No Torpedoes"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(weapons_mfd_ordnance_line(c.type, c.count, c.empty, "No Missiles", "No Torpedoes"), c.line);
    }
}

guns::GunType gun_named(std::string name, std::string ammo = {}, int per_mount = 0) {
    guns::GunType g;
    g.short_name = std::move(name);
    g.ammo_key = std::move(ammo);
    g.rounds_per_mount = per_mount;
    return g;
}

TEST(WeaponsMfdGunLine, FitsByDroppingRepeatsThenCompactingThenCounts) {
    const std::vector<guns::GunType> types{gun_named("Laser"), gun_named("Slugger", "slug", 750)};
    const std::vector<savegame::GunMount> mounts{{0, 1, 0}, {0, 2, 0}, {1, 3, 0}, {1, 4, 0}};
    const std::vector<unsigned long> listed{0, 1, 2, 3, 9};
    const std::vector<sim::GunRounds> rounds{{"slug", 1500}};
    const struct {
        const char* name;
        std::size_t limit;
        const char* line;
    } kCases[] = {
        {"everything fits", 100, "Las,Las,Slu(1500),Slu"},
        {"repeats dropped", 19, "Las,Las,Slu(1500)"},
        {"compact count", 15, "Las,Las,Slu(1k)"},
        {"count dropped", 11, "Las,Las,Slu"},
        {"nothing fits", 3, "Las,Las,Slu"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto fits = [&](const std::string& text) { return text.size() <= c.limit; };
        EXPECT_EQ(weapons_mfd_gun_line(mounts, listed, types, false, rounds, 3, fits), c.line);
    }
    // No drawn rounds yet: the full load of every fitted mount of the key.
    EXPECT_EQ(weapons_mfd_gun_line(mounts, {2}, types, false, {}, 7, {}), "Slugger(1500)");
}

TEST(WeaponsMfdGunLine, Gun8IsEntry11InTheExpansion) {
    std::vector<guns::GunType> types(12, gun_named("Std"));
    types[11] = gun_named("Vow");
    const std::vector<savegame::GunMount> mounts{{8, 1, 0}};
    EXPECT_EQ(weapons_mfd_gun_line(mounts, {0}, types, false, {}, 3, {}), "Std");
    EXPECT_EQ(weapons_mfd_gun_line(mounts, {0}, types, true, {}, 3, {}), "Vow");
}

}  // namespace
}  // namespace voidhaul::screens
