#include "formats/assets/cockpit.h"

#include "fixtures/cockpit_writer.h"
#include "fixtures/iff_writer.h"
#include "fixtures/shap_chunk_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace voidhaul::cockpit {
namespace {

using fixtures::Box16;
using fixtures::box_bytes;
using fixtures::Bytes;
using fixtures::CockpitSpec;
using fixtures::iff_chunk;
using fixtures::iff_form;
using fixtures::IffNode;
using fixtures::shap_chunk;

// The palette index of a one-pixel picture; -1 for any other picture.
int colour_of(const shp::Image& image) { return image.pixels.size() == 1 ? image.pixels[0].index : -1; }

std::vector<int> colours_of(const std::vector<shp::Image>& images) {
    std::vector<int> out;
    for (const shp::Image& i : images) out.push_back(colour_of(i));
    return out;
}

GaugeBox box_of(const Box16& b) { return GaugeBox{b.x1, b.y1, b.x2, b.y2}; }

// A cockpit file whose top form holds `children`.
Bytes cockpit_of(std::vector<IffNode> children) { return fixtures::write_iff(iff_form("COCK", std::move(children))); }
Bytes with_dial(std::vector<IffNode> dial) { return cockpit_of({iff_form("DIAL", std::move(dial))}); }
Bytes with_hsft(std::vector<IffNode> hsft) {
    return cockpit_of({iff_form("CHUD", {iff_form("HSFT", std::move(hsft))})});
}

TEST(CockpitInstruments, FighterCockpitDecodesEveryInstrument) {
    const CockpitSpec spec;
    ASSERT_EQ(cockpit_filename(shipart::Category::kDazivazaz), "FIGHTCK.IFF");
    const Bytes file = fixtures::write_cockpit(spec);

    EXPECT_EQ(decode_radar_box(file), box_of(spec.radar));

    const auto autopilot = decode_autopilot_light(file);
    ASSERT_TRUE(autopilot);
    EXPECT_EQ(autopilot->box, box_of(spec.autopilot_box));
    EXPECT_EQ(colours_of(autopilot->frames), (std::vector<int>{21, 22}));

    for (int view = 0; view < 3; ++view) {
        SCOPED_TRACE(view);
        const auto energy = decode_energy_gauge(file, view);
        ASSERT_TRUE(energy);
        EXPECT_EQ(energy->box, box_of(spec.energy[view].box));
        EXPECT_EQ(energy->fill_box, box_of(spec.energy[view].fill));
        EXPECT_EQ(colour_of(energy->picture), spec.energy[view].colour);
    }
    const auto fuel = decode_fuel_gauge(file);
    ASSERT_TRUE(fuel);
    EXPECT_EQ(fuel->box, box_of(spec.fuel.box));
    EXPECT_EQ(fuel->fill_box, box_of(spec.fuel.fill));
    EXPECT_EQ(colour_of(fuel->picture), spec.fuel.colour);

    const auto shield = decode_shield_gauge(file);
    ASSERT_TRUE(shield);
    EXPECT_EQ(shield->box, box_of(spec.shield_box));
    EXPECT_EQ(shield->flag, spec.shield_flag);
    EXPECT_EQ(colours_of(shield->frames), (std::vector<int>{41, 42, 43}));
    EXPECT_EQ(shield->shield_bars[1], (GaugeRelRect{10, -20, 20, -10}));
    EXPECT_EQ(shield->armour_blocks[0], (GaugeRelRect{-5, -25, 5, -22}));
    EXPECT_EQ(shield->armour_blocks[1], (GaugeRelRect{-5, 22, 5, 25}));   // stored right to left, bottom to top
    EXPECT_EQ(shield->armour_blocks[2], (GaugeRelRect{-25, -5, -22, 5}));  // stored bottom to top

    EXPECT_EQ(decode_target_box_gauge(file), (TargetBoxGauge{50, 51, 52, 53, 54, 6}));
    const auto crosshair = decode_hud_marker(file, HudMarker::crosshair);
    const auto nav = decode_hud_marker(file, HudMarker::nav_marker);
    ASSERT_TRUE(crosshair && nav);
    EXPECT_EQ(colour_of(*crosshair), 61);
    EXPECT_EQ(colour_of(*nav), 62);

    EXPECT_EQ(decode_set_speed_label(file), (SpeedLabelPos{110, 160}));
    EXPECT_EQ(decode_actual_speed_label(file), (SpeedLabelPos{110, 172}));
    EXPECT_EQ(decode_dial_speed_label_box(file, SpeedLabel::set), box_of(spec.set_speed_box));
    EXPECT_EQ(decode_dial_speed_label_box(file, SpeedLabel::actual), box_of(spec.actual_speed_box));

    const std::vector<TurretMount> turrets = decode_turret_mounts(file);
    ASSERT_EQ(turrets.size(), 2u);
    EXPECT_EQ(turrets[0], (TurretMount{-30, 40, 5, 90, true, -45, 45, -5, 10, 0, 2}));
    EXPECT_EQ(turrets[1], (TurretMount{30, -40, -5, 60, false, 0, 0, -80, 80, 0, 0}));

    EXPECT_EQ(decode_cdmg_sparks(file),
              (std::vector<CockpitDamageSpark>{{10, 20, 1}, {-30, 40, 2}, {300, 190, 7}}));

    // The cockpit file has no pip; the ITTS file has nothing but.
    EXPECT_FALSE(decode_itts_pip(file));
    const auto pip = decode_itts_pip(fixtures::write_itts_file(99));
    ASSERT_TRUE(pip);
    EXPECT_EQ(colour_of(*pip), 99);
}

TEST(CockpitInstruments, FileNamesByCategory) {
    const struct {
        std::uint8_t category;
        const char* iff;
        const char* pak;
    } cases[] = {
        {0, "CLUNKCK.IFF", "CLUNKCK.PAK"}, {1, "FIGHTCK.IFF", "FIGHTCK.PAK"}, {2, "MERCHCK.IFF", "MERCHCK.PAK"},
        {3, "TUGCK.IFF", "TUGCK.PAK"},     {4, "", ""},                       {255, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int{c.category});
        EXPECT_EQ(cockpit_filename(static_cast<shipart::Category>(c.category)), c.iff);
        EXPECT_EQ(cockpit_pak_filename(static_cast<shipart::Category>(c.category)), c.pak);
    }
}

// Every decoder, reduced to "found something".
const std::vector<std::pair<const char*, std::function<bool(const Bytes&)>>>& all_decoders() {
    static const std::vector<std::pair<const char*, std::function<bool(const Bytes&)>>> decoders = {
        {"radar", [](const Bytes& f) { return decode_radar_box(f).has_value(); }},
        {"autopilot", [](const Bytes& f) { return decode_autopilot_light(f).has_value(); }},
        {"energy", [](const Bytes& f) { return decode_energy_gauge(f, 0).has_value(); }},
        {"fuel", [](const Bytes& f) { return decode_fuel_gauge(f).has_value(); }},
        {"shield", [](const Bytes& f) { return decode_shield_gauge(f).has_value(); }},
        {"target box", [](const Bytes& f) { return decode_target_box_gauge(f).has_value(); }},
        {"crosshair", [](const Bytes& f) { return decode_hud_marker(f, HudMarker::crosshair).has_value(); }},
        {"nav marker", [](const Bytes& f) { return decode_hud_marker(f, HudMarker::nav_marker).has_value(); }},
        {"set speed", [](const Bytes& f) { return decode_set_speed_label(f).has_value(); }},
        {"actual speed", [](const Bytes& f) { return decode_actual_speed_label(f).has_value(); }},
        {"set speed box", [](const Bytes& f) { return decode_dial_speed_label_box(f, SpeedLabel::set).has_value(); }},
        {"turrets", [](const Bytes& f) { return !decode_turret_mounts(f).empty(); }},
        {"sparks", [](const Bytes& f) { return !decode_cdmg_sparks(f).empty(); }},
    };
    return decoders;
}

TEST(CockpitInstruments, FirstTopLevelChunkMustBeAForm) {
    const Bytes good = fixtures::write_cockpit(CockpitSpec{});
    const Bytes plain_first = fixtures::concat({fixtures::write_iff(iff_chunk("NOTE", "hi")), good});
    const Bytes empty;
    for (const auto& [name, found] : all_decoders()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(found(good));
        EXPECT_FALSE(found(plain_first));
        EXPECT_FALSE(found(empty));
    }
}

TEST(CockpitInstruments, ChunksBelowTheirMinimumSizeAreNotRead) {
    const Bytes box = box_bytes({1, 2, 3, 4});
    const auto cut = [](const Bytes& b, std::size_t n) { return fixtures::truncated(b, n); };
    const struct {
        const char* name;
        Bytes file;
        bool present;
        std::function<bool(const Bytes&)> found;
    } cases[] = {
        {"radar INFO of 7", with_dial({iff_form("RADR", {iff_chunk("INFO", cut(box, 7))})}), false,
         [](const Bytes& f) { return decode_radar_box(f).has_value(); }},
        {"radar INFO of 8", with_dial({iff_form("RADR", {iff_chunk("INFO", box)})}), true,
         [](const Bytes& f) { return decode_radar_box(f).has_value(); }},
        {"radar: a short INFO, then a whole one",
         with_dial({iff_form("RADR", {iff_chunk("INFO", cut(box, 4)), iff_chunk("INFO", box)})}), true,
         [](const Bytes& f) { return decode_radar_box(f) == GaugeBox{1, 2, 3, 4}; }},
        {"target INFO of 6", with_hsft({iff_form("TRGT", {iff_chunk("INFO", Bytes(6, 1))})}), false,
         [](const Bytes& f) { return decode_target_box_gauge(f).has_value(); }},
        {"target INFO of 7", with_hsft({iff_form("TRGT", {iff_chunk("INFO", Bytes{1, 2, 3, 4, 5, 0x34, 0x12})})}),
         true, [](const Bytes& f) { return decode_target_box_gauge(f) == TargetBoxGauge{1, 2, 3, 4, 5, 0x1234}; }},
        {"speed INFO of 3", with_dial({iff_form("SSPD", {iff_chunk("INFO", Bytes(3, 1))})}), false,
         [](const Bytes& f) { return decode_set_speed_label(f).has_value(); }},
        {"speed INFO of 4 gives a position but no box", with_dial({iff_form("SSPD", {iff_chunk("INFO", Bytes{5, 0, 6, 0})})}),
         true,
         [](const Bytes& f) {
             return decode_set_speed_label(f) == SpeedLabelPos{5, 6} &&
                    !decode_dial_speed_label_box(f, SpeedLabel::set);
         }},
        {"turret INFO of 17", cockpit_of({iff_form("TRRT", {iff_chunk("INFO", Bytes(17, 0))})}), false,
         [](const Bytes& f) { return !decode_turret_mounts(f).empty(); }},
        {"SPRT of 5", cockpit_of({iff_form("CDMG", {iff_chunk("SPRT", Bytes(5, 1))})}), false,
         [](const Bytes& f) { return !decode_cdmg_sparks(f).empty(); }},
        {"SPRT of 13 gives two sparks", cockpit_of({iff_form("CDMG", {iff_chunk("SPRT", Bytes(13, 1))})}), true,
         [](const Bytes& f) { return decode_cdmg_sparks(f).size() == 2; }},
        {"two SPRT chunks append", cockpit_of({iff_form("CDMG", {iff_chunk("SPRT", Bytes(6, 1)), iff_chunk("SPRT", Bytes(12, 2))})}),
         true, [](const Bytes& f) { return decode_cdmg_sparks(f).size() == 3; }},
        {"bar DATA of 8", with_dial({iff_form("FUEL", {iff_form("VIEW", {iff_chunk("INFO", box), iff_chunk("DATA", Bytes(8, 0)), shap_chunk({1})})})}),
         false, [](const Bytes& f) { return decode_fuel_gauge(f).has_value(); }},
        {"bar DATA of 9", with_dial({iff_form("FUEL", {iff_form("VIEW", {iff_chunk("INFO", box), iff_chunk("DATA", Bytes(9, 0)), shap_chunk({1})})})}),
         true, [](const Bytes& f) { return decode_fuel_gauge(f).has_value(); }},
        {"bar SHAP without pictures", with_dial({iff_form("FUEL", {iff_form("VIEW", {iff_chunk("INFO", box), iff_chunk("DATA", Bytes(9, 0)), shap_chunk({})})})}),
         false, [](const Bytes& f) { return decode_fuel_gauge(f).has_value(); }},
        {"autopilot without SHAP", with_dial({iff_form("AUTO", {iff_chunk("INFO", box)})}), false,
         [](const Bytes& f) { return decode_autopilot_light(f).has_value(); }},
        {"autopilot INFO of 7", with_dial({iff_form("AUTO", {iff_chunk("INFO", cut(box, 7)), shap_chunk({1})})}), false,
         [](const Bytes& f) { return decode_autopilot_light(f).has_value(); }},
        {"shield DATA of 64", with_dial({iff_form("SHLD", {iff_chunk("INFO", box), iff_chunk("DATA", Bytes(64, 0)), shap_chunk({1})})}),
         false, [](const Bytes& f) { return decode_shield_gauge(f).has_value(); }},
        {"shield DATA of 65", with_dial({iff_form("SHLD", {iff_chunk("INFO", box), iff_chunk("DATA", Bytes(65, 0)), shap_chunk({1})})}),
         true, [](const Bytes& f) { return decode_shield_gauge(f).has_value(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.found(c.file), c.present);
    }
}

TEST(CockpitInstruments, TurretYawIsReadFromTwentyTwoBytes) {
    fixtures::TurretInfo t{1, 2, 3, 40, -5, 10, std::array<std::int16_t, 2>{-45, 45}};
    const Bytes full = fixtures::turret_info_bytes(t);
    ASSERT_EQ(full.size(), 22u);
    const struct {
        std::size_t size;
        bool has_yaw;
        std::int16_t yaw_min, yaw_max, yaw_centre;
    } cases[] = {{18, false, 0, 0, 0}, {21, false, 0, 0, 0}, {22, true, -45, 45, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const auto mounts =
            decode_turret_mounts(cockpit_of({iff_form("TRRT", {iff_chunk("INFO", fixtures::truncated(full, c.size))})}));
        ASSERT_EQ(mounts.size(), 1u);
        EXPECT_EQ(mounts[0].has_yaw, c.has_yaw);
        EXPECT_EQ(mounts[0].yaw_min_deg, c.yaw_min);
        EXPECT_EQ(mounts[0].yaw_max_deg, c.yaw_max);
        EXPECT_EQ(mounts[0].yaw_centre_deg, c.yaw_centre);
        EXPECT_EQ(mounts[0].pitch_centre_deg, 2);  // (-5 + 10) / 2 rounds toward zero
        EXPECT_EQ(mounts[0].traverse_rate_deg_per_sec, 40);
    }
    // Centres round toward zero on the negative side too.
    t.pitch_min = -10;
    t.pitch_max = 5;
    t.yaw = std::array<std::int16_t, 2>{-32768, 32767};
    const auto mounts = decode_turret_mounts(cockpit_of({iff_form("TRRT", {iff_chunk("INFO", fixtures::turret_info_bytes(t))})}));
    ASSERT_EQ(mounts.size(), 1u);
    EXPECT_EQ(mounts[0].pitch_centre_deg, -2);
    EXPECT_EQ(mounts[0].yaw_centre_deg, 0);
}

TEST(CockpitInstruments, AnIncompleteShieldFormGivesWayToTheNextOne) {
    const Bytes data = fixtures::shield_data_bytes(9, {fixtures::Corners{2, 3, -3, -4}});
    const Bytes box = box_bytes({7, 8, 9, 10});
    const Bytes file = with_dial({
        iff_form("SHLD", {iff_chunk("INFO", box), iff_chunk("DATA", data), shap_chunk({1})}),
    });
    const auto one = decode_shield_gauge(file);
    ASSERT_TRUE(one);
    // Compared as signed numbers: -3 stays left of 2.
    EXPECT_EQ(one->shield_bars[0], (GaugeRelRect{-3, -4, 2, 3}));
    EXPECT_EQ(one->flag, 9);

    const Bytes two = with_dial({
        iff_form("SHLD", {iff_chunk("INFO", box), iff_chunk("DATA", data), shap_chunk({})}),
        iff_form("SHLD", {iff_chunk("INFO", box_bytes({1, 1, 2, 2})), iff_chunk("DATA", data), shap_chunk({5, 6})}),
    });
    const auto second = decode_shield_gauge(two);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->box, (GaugeBox{1, 1, 2, 2}));
    EXPECT_EQ(colours_of(second->frames), (std::vector<int>{5, 6}));

    // The last SHAP of the form decides whether it has frames.
    const Bytes last_empty = with_dial({
        iff_form("SHLD", {iff_chunk("INFO", box), iff_chunk("DATA", data), shap_chunk({1}), shap_chunk({})}),
    });
    EXPECT_FALSE(decode_shield_gauge(last_empty));
}

TEST(CockpitInstruments, EnergyViewsAreCountedWithinEachForm) {
    const auto view = [](std::uint8_t colour) {
        return fixtures::bar_view_form({{1, 2, 3, 4}, {5, 6, 7, 8}, colour});
    };
    const Bytes two_views = with_dial({iff_form("ENER", {view(1), view(2)})});
    EXPECT_TRUE(decode_energy_gauge(two_views, 1));
    EXPECT_FALSE(decode_energy_gauge(two_views, 2));
    EXPECT_FALSE(decode_energy_gauge(two_views, -1));

    // A first ENER form whose view is incomplete gives way to a second one.
    const Bytes second_form = with_dial({
        iff_form("ENER", {iff_form("VIEW", {iff_chunk("INFO", box_bytes({}))})}),
        iff_form("ENER", {view(7)}),
    });
    const auto g = decode_energy_gauge(second_form, 0);
    ASSERT_TRUE(g);
    EXPECT_EQ(colour_of(g->picture), 7);
    EXPECT_EQ(g->fill_box, (GaugeBox{5, 6, 7, 8}));
}

TEST(CockpitInstruments, SpeedLabelsFallBackToTheHudSetOnlyWithoutADialForm) {
    const IffNode hud_sspd = iff_form("SSPD", {iff_chunk("INFO", Bytes{9, 0, 8, 0})});
    const IffNode chud = iff_form("CHUD", {iff_form("HSFT", {hud_sspd})});
    // DIAL has an SSPD form without INFO: no position, the HUD set is not consulted.
    const Bytes dial_without_info = cockpit_of({iff_form("DIAL", {iff_form("SSPD", {})}), chud});
    EXPECT_FALSE(decode_set_speed_label(dial_without_info));
    // DIAL without SSPD: the HUD set's form is used, and there is no dial box.
    const Bytes hud_only = cockpit_of({iff_form("DIAL", {iff_form("ASPD", {})}), chud});
    EXPECT_EQ(decode_set_speed_label(hud_only), (SpeedLabelPos{9, 8}));
    EXPECT_FALSE(decode_dial_speed_label_box(hud_only, SpeedLabel::set));
    // No DIAL at all.
    EXPECT_EQ(decode_set_speed_label(cockpit_of({chud})), (SpeedLabelPos{9, 8}));
    // Any marker value other than 0 counts as the second one.
    EXPECT_FALSE(decode_dial_speed_label_box(hud_only, static_cast<SpeedLabel>(7)));
}

TEST(CockpitInstruments, HudMarkersSkipEmptyPicturesAndThePipDoesNot) {
    const Bytes markers = with_hsft({
        iff_form("NAVI", {shap_chunk({}), shap_chunk({4})}),
        iff_form("CRSS", {shap_chunk({})}),
    });
    const auto nav = decode_hud_marker(markers, static_cast<HudMarker>(200));
    ASSERT_TRUE(nav);
    EXPECT_EQ(colour_of(*nav), 4);
    EXPECT_FALSE(decode_hud_marker(markers, HudMarker::crosshair));

    const Bytes pip_first_empty = with_hsft({iff_form("TRGT", {iff_form("ITTS", {shap_chunk({}), shap_chunk({3})})})});
    EXPECT_FALSE(decode_itts_pip(pip_first_empty));
    // An ITTS form without SHAP does not decide; the next TRGT's one does.
    const Bytes pip_second = with_hsft({
        iff_form("TRGT", {iff_form("ITTS", {iff_chunk("INFO", Bytes{1})})}),
        iff_form("TRGT", {iff_form("ITTS", {shap_chunk({3})})}),
    });
    const auto pip = decode_itts_pip(pip_second);
    ASSERT_TRUE(pip);
    EXPECT_EQ(colour_of(*pip), 3);
}

TEST(CockpitInstruments, WeaponsArtFromTheFirstStandardWeaponsPage) {
    fixtures::SoftwareSpec spec;
    spec.standard = {{"DMGD", {}}, {"WEAP", {}}};
    spec.standard[1].info.tail = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    spec.weapons_art = {shap_chunk({1}), iff_chunk("GUNS", fixtures::shp_of_colours({11, 12})),
                        iff_chunk("WEAP", fixtures::shp_of_colours({21})),
                        iff_chunk("GUNS", fixtures::shp_of_colours({13}))};
    const WeaponsMfdArt art = decode_weapons_mfd_art(fixtures::write_software(spec));
    EXPECT_EQ(colours_of(art.gun_icons), (std::vector<int>{13}));  // the later GUNS wins
    EXPECT_EQ(colours_of(art.launcher_icons), (std::vector<int>{21}));
    EXPECT_TRUE(art.other_icons.empty());
    EXPECT_EQ(art.text_color, 13);
    EXPECT_EQ(art.off_color, 14);
    EXPECT_EQ(art.on_color, 15);
    EXPECT_EQ(art.damage_color, 16);
    EXPECT_EQ(art.damage_color_second, 17);
}

TEST(CockpitInstruments, WeaponsArtDefaults) {
    const auto expect_defaults = [](const WeaponsMfdArt& art) {
        EXPECT_EQ(art.text_color, 64);
        EXPECT_EQ(art.off_color, 106);
        EXPECT_EQ(art.on_color, 98);
        EXPECT_EQ(art.damage_color, 42);
        EXPECT_EQ(art.damage_color_second, 26);
    };
    fixtures::SoftwareSpec spec;
    spec.standard = {{"WEAP", {}}};
    spec.standard[0].info.tail = Bytes(10, 1);  // INFO of 16 bytes: too short for the colours
    spec.weapons_art = {iff_chunk("GUNS", fixtures::shp_of_colours({11}))};
    const Bytes software = fixtures::write_software(spec);
    const struct {
        const char* name;
        Bytes file;
        std::size_t guns;
    } cases[] = {
        {"INFO of 16 bytes", software, 1},
        {"first chunk not FORM SOFT", fixtures::concat({fixtures::write_iff(iff_chunk("SOFT", "x")), software}), 0},
        {"weapons page only under OPTN",
         fixtures::write_iff(iff_form("SOFT", {iff_form("OPTN", {iff_form("WEAP", {iff_chunk("GUNS", fixtures::shp_of_colours({1}))})})})), 0},
        {"empty file", Bytes{}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WeaponsMfdArt art = decode_weapons_mfd_art(c.file);
        expect_defaults(art);
        EXPECT_EQ(art.gun_icons.size(), c.guns);
        EXPECT_TRUE(art.launcher_icons.empty());
    }
    // Only the first WEAP form found is read.
    const Bytes two = fixtures::write_iff(iff_form(
        "SOFT", {iff_form("STND", {iff_form("CAMS", {})}),
                 iff_form("STND", {iff_form("WEAP", {iff_chunk("WEAP", fixtures::shp_of_colours({1}))}),
                                   iff_form("WEAP", {iff_chunk("GUNS", fixtures::shp_of_colours({2}))})})}));
    const WeaponsMfdArt art = decode_weapons_mfd_art(two);
    EXPECT_EQ(colours_of(art.launcher_icons), (std::vector<int>{1}));
    EXPECT_TRUE(art.gun_icons.empty());
}

TEST(CockpitInstruments, AChunkDeclaringMoreThanItsFormHoldsIsCutAtTheForm) {
    // RADR holds an INFO that declares 8 bytes but has only 4 before the form ends; the bytes
    // after the form (a sibling's) are not read as its rest.
    IffNode info = iff_chunk("INFO", Bytes{1, 0, 2, 0});
    info.declared_size = 8;
    const IffNode radr = iff_form("RADR", {info});
    const Bytes file = with_dial({radr, iff_form("AUTO", {iff_chunk("INFO", box_bytes({3, 4, 5, 6}))})});
    EXPECT_FALSE(decode_radar_box(file));
}

TEST(CockpitInstruments, EveryPrefixOfACockpitDecodesWithoutFault) {
    const Bytes file = fixtures::write_cockpit(CockpitSpec{});
    std::size_t found_at_full = 0;
    for (std::size_t n = 0; n <= file.size(); ++n) {
        const Bytes cut = fixtures::truncated(file, n);
        std::size_t found = 0;
        for (const auto& [name, decode] : all_decoders()) found += decode(cut) ? 1 : 0;
        (void)decode_energy_gauge(cut, 2);
        (void)decode_itts_pip(cut);
        (void)decode_weapons_mfd_art(cut);
        if (n == file.size()) found_at_full = found;
    }
    EXPECT_EQ(found_at_full, all_decoders().size());
}

}  // namespace
}  // namespace voidhaul::cockpit
