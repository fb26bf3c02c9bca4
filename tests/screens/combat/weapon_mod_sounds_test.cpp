#include "screens/combat/weapon_mod_sounds.h"

#include <gtest/gtest.h>

#include "fixtures/voc_writer.h"
#include "fixtures/wav_writer.h"
#include "mods/media/mod_sound.h"
#include "support/temp_dir.h"
#include "support/weapon_mod_defs.h"

namespace voidhaul::screens {
namespace {

using weapons_mods::WeaponDef;

// A weapons mod "ws" with a WAV, a louder WAV and a VOC; the stock list holds two sounds.
struct SoundMod {
    test::TempDir root;
    mod_loader::ModFolderMap folders;
    std::vector<voc::Sample> samples{voc::Sample{"stock0", 11025, {128}}, voc::Sample{"stock1", 11025, {128}}};

    SoundMod() {
        folders.folders["ws"] = (root.path() / "ws").string();
        root.write("ws/fire.wav", fixtures::write_wav({0, 16384, -16384}, 22050));
        root.write("ws/far.wav", fixtures::write_wav({0, 0}, 22050));
        root.write("ws/lock.voc", fixtures::voc_clip(156, 4));
        root.write("ws/broken.wav", std::string_view("RIFF...."));
    }
};

WeaponDef gun(std::string key, int stock_type, int type, int alias) {
    return stock_type >= 0 ? test::stock_gun_override(std::move(key), stock_type, "ws")
                           : test::new_mod_gun(std::move(key), type, alias, "ws");
}

TEST(WeaponModSounds, FireSoundsAndTheirFarTwins) {
    SoundMod mod;
    weapons_mods::WeaponMods mods;
    WeaponDef plain = gun("laser", 0, -1, 0);
    plain.sound.fire = "fire.wav";
    WeaponDef far_fails = gun("ws/far_fails", -1, 128, 1);
    far_fails.sound.fire = "fire.wav";
    far_fails.sound.fire_far = "gone.wav";
    WeaponDef own_far = gun("ws/own_far", -1, 129, 2);
    own_far.sound.fire = "lock.voc";
    own_far.sound.fire_far = "far.wav";
    WeaponDef like_nine = gun("ws/like_nine", -1, 130, 9);
    WeaponDef fire_fails = gun("ws/fire_fails", -1, 131, 4);
    fire_fails.sound.fire = "broken.wav";
    WeaponDef silent_override = gun("mass_driver", 3, -1, 3);
    WeaponDef untyped = gun("ws/untyped", -1, -1, 1);
    untyped.sound.fire = "fire.wav";
    mods.guns = {plain, silent_override};
    mods.new_guns = {far_fails, own_far, like_nine, fire_fails, untyped};

    std::map<int, GunPresentationOverride> overrides;
    std::vector<std::string> warnings;
    add_mod_gun_sounds(mod.samples, mods, mod.folders, overrides, warnings);

    ASSERT_EQ(mod.samples.size(), 8u);
    EXPECT_EQ(mod.samples[3].data, mod_media::half_volume(mod.samples[2]).data);
    EXPECT_EQ(mod.samples[5].data, mod_media::half_volume(mod.samples[4]).data);
    EXPECT_EQ(mod.samples[7].data, (std::vector<std::uint8_t>{128, 128}));
    const struct {
        int type;
        int fire, fire_far;
    } kCues[] = {{0, 2, 3}, {128, 4, 5}, {129, 6, 7}, {130, 8, -1}, {131, 4, -1}};
    for (const auto& c : kCues) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(overrides.count(c.type));
        EXPECT_EQ(overrides[c.type].gun, c.type);
        EXPECT_EQ(overrides[c.type].fire, c.fire);
        EXPECT_EQ(overrides[c.type].fire_far, c.fire_far);
    }
    EXPECT_FALSE(overrides.count(3));  // the stock sound plays
    const std::vector<std::string> expected{
        "ws/gone.wav (ws/far_fails fire_far): cannot be read; the fire sound at half volume is used",
        "ws/broken.wav (ws/fire_fails fire): not a decodable WAV or VOC sound; not used",
    };
    EXPECT_EQ(warnings, expected);
}

TEST(WeaponModSounds, GunCuesFollowWhatTheGunDoes) {
    SoundMod mod;
    WeaponDef charge = gun("ws/charge", -1, 128, 0);
    charge.fire_mode = 1;
    charge.sound.charged = "lock.voc";
    charge.sound.beam_loop = "fire.wav";  // not a beam: not loaded
    charge.sound.overheat = "gone.wav";   // no heat block: not loaded, no warning
    charge.sound.empty = "far.wav";       // no ammunition: not loaded
    charge.sound.detonate = "far.wav";    // no warhead: not loaded
    WeaponDef beam = gun("ws/beam", -1, 129, 0);
    beam.fire_mode = 2;
    beam.sound.beam_loop = "fire.wav";
    beam.heat = weapons_mods::GunHeat{4.0};
    beam.sound.overheat = "far.wav";
    beam.ammo = weapons_mods::GunAmmo{10, {}, {}, {}};
    beam.sound.empty = "lock.voc";
    beam.warhead = true;
    beam.sound.detonate = "far.wav";
    weapons_mods::WeaponMods mods;
    mods.new_guns = {charge, beam};
    std::map<int, GunPresentationOverride> overrides;
    std::vector<std::string> warnings;
    add_mod_gun_sounds(mod.samples, mods, mod.folders, overrides, warnings);
    EXPECT_TRUE(warnings.empty());
    const GunPresentationOverride& c = overrides[128];
    EXPECT_EQ(std::tuple(c.charge_loop, c.charged, c.beam_loop, c.overheat, c.empty, c.detonate, c.fire),
              std::tuple(-1, 2, -1, -1, -1, -1, 0));
    const GunPresentationOverride& b = overrides[129];
    EXPECT_EQ(std::tuple(b.beam_loop, b.overheat, b.empty, b.detonate), std::tuple(3, 4, 5, 6));
    EXPECT_EQ(mod.samples.size(), 7u);
}

TEST(WeaponModSounds, OrdnanceCuesByRoundId) {
    SoundMod mod;
    weapons_mods::WeaponMods mods;
    const auto stock = [](std::string key, int id) {
        weapons_mods::OrdnanceDef o;
        o.key = std::move(key);
        o.id = id;
        o.sound_mod = "ws";
        o.sound.acquiring = "lock.voc";
        o.sound.locked = "lock.voc";
        o.sound.lock_lost = "far.wav";
        return o;
    };
    weapons_mods::OrdnanceDef seeker = stock("heat_seeker", 2);  // no acquire block
    weapons_mods::OrdnanceDef torpedo = stock("torpedo", 1);     // no phase decode
    weapons_mods::OrdnanceDef dumbfire = stock("dumbfire", 4);
    dumbfire.warhead = true;
    dumbfire.sound.detonate = "far.wav";
    weapons_mods::OrdnanceDef launcher = stock("missile_launcher", 50);
    launcher.launcher = true;
    mods.ordnance = {seeker, torpedo, dumbfire, launcher};

    weapons_mods::NewOrdnanceDef round;
    round.key = "ws/spear";
    round.like = "torpedo";
    round.runtime_id = 7;
    round.ordnance = stock("ws/spear", 3);  // its catalogue position is not its id
    round.ordnance.phase_decode = true;
    round.ordnance.warhead = true;
    round.ordnance.sound.launch = "fire.wav";
    round.ordnance.sound.detonate = "broken.wav";
    weapons_mods::NewOrdnanceDef quiet = round;
    quiet.key = "ws/quiet";
    quiet.runtime_id = 9;
    quiet.ordnance.sound = {};
    quiet.ordnance.sound.launch = "gone.wav";
    mods.new_ordnance = {round, quiet};

    std::vector<std::string> warnings;
    const std::vector<sim::LockCues> locks = add_mod_ordnance_sounds(mod.samples, mods, mod.folders, warnings);
    ASSERT_EQ(locks.size(), 8u);
    EXPECT_EQ(locks[2], (sim::LockCues{-1, 2, 3}));  // an instant lock loops nothing
    EXPECT_EQ(locks[1], sim::LockCues{});            // a torpedo without phase decode
    EXPECT_EQ(locks[4], sim::LockCues{});            // Dumb Fire never locks
    EXPECT_EQ(locks[7], (sim::LockCues{4, 5, 6}));
    EXPECT_EQ(locks[3], sim::LockCues{});

    const std::vector<int> launches = add_mod_ordnance_launch_sounds(mod.samples, mods, mod.folders, warnings);
    EXPECT_EQ(launches, (std::vector<int>{-1, -1, -1, -1, -1, -1, -1, 7}));
    const std::vector<int> detonations = add_mod_ordnance_detonate_sounds(mod.samples, mods, mod.folders, warnings);
    EXPECT_EQ(detonations, (std::vector<int>{-1, -1, -1, -1, 8}));
    EXPECT_EQ(mod.samples.size(), 9u);
    const std::vector<std::string> expected{
        "ws/gone.wav (ws/quiet launch): cannot be read; the stock cue plays",
        "ws/broken.wav (ws/spear detonate): not a decodable WAV or VOC sound; not used",
    };
    EXPECT_EQ(warnings, expected);
}

}  // namespace
}  // namespace voidhaul::screens
