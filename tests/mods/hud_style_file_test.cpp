#include "mods/hud_style_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"
#include "util/json5.h"

namespace voidhaul::hud_style {
namespace {

// The message of a document that must fail, or "ok".
std::string outcome(const std::string& text, HudStyle* out = nullptr) {
    std::string error;
    const auto document = json5::parse(text, &error);
    if (!document) return "json5: " + error;
    HudStyle style;
    style.opacity = 70;
    if (!parse_hud_style(*document, style, &error)) {
        EXPECT_EQ(style.opacity, 70) << "a failed read changed the style";
        return error;
    }
    if (out) *out = style;
    return "ok";
}

const char* const kAllPages =
    "'shields', 'target', 'weapons', 'damage', 'cargo', 'destination', 'comm' or 'view_object'";

TEST(HudStyleFile, Messages) {
    const struct {
        const char* document;
        std::string message;
    } cases[] = {
        {"{}", "ok"},
        {"[]", "expected an object { parts, brackets, opacity, page_opacity, text_shadow, chase }"},
        {"{ colour: 1 }", "colour: unknown field"},
        {"{ opacity: 15 }", "opacity: must be 10, 20, 30, 40, 50, 60, 70, 80, 90 or 100 (percent)"},
        {"{ opacity: 50.0 }", "opacity: must be 10, 20, 30, 40, 50, 60, 70, 80, 90 or 100 (percent)"},
        {"{ opacity: '50' }", "opacity: must be 10, 20, 30, 40, 50, 60, 70, 80, 90 or 100 (percent)"},
        {"{ opacity: 100, page_opacity: 10 }", "ok"},
        {"{ brackets: true }", "ok"},
        {"{ brackets: { arm: 0 } }", "brackets.arm: must be between 1 and 40"},
        {"{ brackets: 1 }", "brackets: expected true, false or { show, arm, colour }"},
        {"{ text_shadow: 1 }", "text_shadow: expected true or false"},
        {"{ chase: 3 }", "chase: expected an object { parts, brackets, opacity, page_opacity, text_shadow }"},
        {"{ chase: { chase: {} } }", "chase.chase: unknown field"},
        {"{ chase: { opacity: 15 } }", "chase.opacity: must be 10, 20, 30, 40, 50, 60, 70, 80, 90 or 100 (percent)"},
        {"{ parts: [] }", "parts: expected an object { left_mfd, right_mfd, fuel, ... }"},
        {"{ parts: { bogus: 1, weapons_readout: {} } }",
         "parts.weapons_readout: not in this version: the guns and missiles are shown on the Weapons page of the "
         "right MFD (G or W)"},
        {"{ parts: { compact_shields: {} } }", "parts.compact_shields: unknown field"},
        {"{ chase: { parts: { compact_shields: {}, weapons_readout: {} } } }", "ok"},
        {"{ parts: { left_mfd: { pages: [] } } }",
         std::string("parts.left_mfd.pages: expected a list of at least one page (") + kAllPages + ")"},
        {"{ parts: { left_mfd: { pages: 'target' } } }",
         std::string("parts.left_mfd.pages: expected a list of at least one page (") + kAllPages + ")"},
        {"{ parts: { left_mfd: { pages: ['target', 'Target'] } } }",
         std::string("parts.left_mfd.pages[1]: must be one of ") + kAllPages},
        {"{ parts: { left_mfd: { pages: [3] } } }", std::string("parts.left_mfd.pages[0]: must be one of ") + kAllPages},
        {"{ parts: { left_mfd: { pages: ['comm', 'cargo', 'comm'] } } }", "parts.left_mfd.pages[2]: 'comm' is already in the list"},
        {"{ parts: { right_mfd: { pages: ['weapons', 'cargo'] }, left_mfd: { pages: ['target', 'cargo'] } } }",
         "parts.right_mfd.pages[1]: 'cargo' is also on the left MFD (a page is on one MFD)"},
        {"{ parts: { right_mfd: { pages: ['cargo'] } } }", "ok"},
        {"{ chase: { parts: { right_mfd: { box: { x1: 0, y1: 0, x2: 64, y2: 56 }, pages: ['target'] } } } }",
         "chase.parts.right_mfd.pages: not allowed in the chase member: the chase HUD keeps the generic HUD's MFD "
         "pages, so they stay the same over the switch"},
        {"{ parts: { left_mfd: { box: { x1: 0, y1: 0, x2: 63, y2: 56 } } } }",
         "parts.left_mfd.box: must be at least 65 by 57 pixels"},
        {"{ parts: { radar: { anchor: 'center' } } }", "parts.radar.anchor: must be 'left', 'centre' or 'right'"},
        {"{ parts: { lights: { anchor: 'left' } } }", "parts.lights.anchor: unknown field"},
        {"{ parts: { crosshair: { anchor: 'left' } } }", "parts.crosshair.anchor: unknown field"},
        {"{ parts: { fuel: { colours: [5] } } }", "parts.fuel.colours: expected two palette indices [top, bottom]"},
        {"{ parts: { fuel: { colours: [5, 300] } } }", "parts.fuel.colours[1]: must be between 0 and 255"},
        {"{ parts: { fuel: { box: { x1: 10, y1: 10, x2: 9, y2: 20 } } } }", "parts.fuel.box.x2: is left of x1"},
        {"{ parts: { fuel: { box: { x1: 10, y1: 10, x2: 20, y2: 9 } } } }", "parts.fuel.box.y2: is above y1"},
        {"{ parts: { fuel: { box: { x1: 400, x2: 20 } } } }", "parts.fuel.box.x1: must be between 0 and 319"},
        {"{ parts: { fuel: { box: { x1: 4, x2: 20 } } } }", "parts.fuel.box.y1: missing (a box gives x1, y1, x2 and y2)"},
        {"{ parts: { fuel: { box: 3 } } }", "parts.fuel.box: expected a box { x1, y1, x2, y2 }"},
        {"{ parts: { autopilot: { point: { x: 10, y: 0 } } } }", "ok"},
        {"{ parts: { speed_labels: { set: { x: 10, y: 0 } } } }", "parts.speed_labels.set.y: must be between 4 and 199"},
        {"{ parts: { speed_labels: { set: { y: 10 } } } }", "parts.speed_labels.set.x: missing (a point gives x and y)"},
        {"{ parts: { speed_labels: { set: { x: 10 } } } }", "parts.speed_labels.set.y: missing (a point gives x and y)"},
        {"{ parts: { speed_labels: { set: [1, 2] } } }", "parts.speed_labels.set: expected a point { x, y }"},
        {"{ parts: { nav_marker: { colour: 1.5 } } }", "parts.nav_marker.colour: expected a whole number"},
        {"{ parts: { shields: 2 } }", "parts.shields: expected an object { shield_colour, armour_colour, tick_colour }"},
        {"{ parts: { left_mfd: 2 } }", "parts.left_mfd: expected an object { box, pages, anchor }"},
        {"{ parts: { energy: 2 } }", "parts.energy: expected an object { box, colours, segments, show, anchor }"},
        {"{ parts: { lock: 2 } }", "parts.lock: expected an object { point, colour, show, anchor }"},
        {"{ parts: { radar: 2 } }", "parts.radar: expected an object { center, colour, spoke_colour, show, anchor }"},
        {"{ parts: { lights: 2 } }", "parts.lights: expected an object { unlit_colour, unlit_opacity }"},
        {"{ parts: { speed_labels: 2 } }",
         "parts.speed_labels: expected an object { set, kps, show_words, show, anchor }"},
        {"{ parts: { crosshair: 2 } }", "parts.crosshair: expected an object { arm, gap, colour }"},
        {"{ parts: { nav_marker: 2 } }", "parts.nav_marker: expected an object { colour, show }"},
        {"{ chase: { parts: { compact_shields: 2 } } }",
         "chase.parts.compact_shields: expected an object { box, scale, show, anchor }"},
        {"{ chase: { parts: { target_label: 2 } } }", "chase.parts.target_label: expected an object { offset, show }"},
        {"{ chase: { parts: { weapons_readout: 2 } } }",
         "chase.parts.weapons_readout: expected an object { point, show, anchor }"},
        {"{ chase: { parts: { offscreen_arrow: 2 } } }", "chase.parts.offscreen_arrow: expected an object { show, colour }"},
        {"{ chase: { parts: { compact_shields: { scale: 39 } } } }", "chase.parts.compact_shields.scale: must be between 40 and 100"},
        {"{ chase: { parts: { target_label: { offset: { x: -100, y: 100 } } } } }", "ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(outcome(c.document), c.message);
    }
}

TEST(HudStyleFile, FieldsRead) {
    HudStyle s;
    ASSERT_EQ(outcome(R"({
        parts: {
            left_mfd: { box: { x1: 6, y1: 130, x2: 84, y2: 194 }, pages: ['target', 'cargo'], anchor: 'left' },
            fuel: { colours: [40, 47], segments: 12, show: true },
            radar: { center: { x: 160, y: 170 }, anchor: 'centre' },
            lights: { unlit_opacity: 30 },
            crosshair: {},
        },
        brackets: true,
        text_shadow: false,
        chase: { parts: { weapons_readout: { anchor: 'right' }, offscreen_arrow: { colour: 9 } } },
    })", &s), "ok");
    EXPECT_EQ(s.left_mfd.box, (cockpit::GaugeBox{6, 130, 84, 194}));
    EXPECT_EQ(s.left_mfd.pages, (std::vector<Page>{Page::kTarget, Page::kCargo}));
    EXPECT_FALSE(s.right_mfd.pages.has_value());
    EXPECT_EQ(s.fuel.top_colour, 40);
    EXPECT_EQ(s.fuel.bottom_colour, 47);
    EXPECT_EQ(s.fuel.segments, 12);
    EXPECT_EQ(s.radar.centre, (Point{160, 170}));
    EXPECT_EQ(s.anchors[0], 1);
    EXPECT_EQ(s.anchors[4], 0);
    EXPECT_EQ(s.unlit_opacity, 30);
    EXPECT_EQ(s.crosshair, CrosshairStyle{});
    EXPECT_EQ(s.brackets.show, true);
    EXPECT_FALSE(s.brackets.arm.has_value());
    EXPECT_EQ(s.text_shadow, false);
    ASSERT_TRUE(s.chase);
    EXPECT_EQ(s.chase->style.anchors[9], 2);
    EXPECT_EQ(s.chase->offscreen_arrow.colour, 9);
    EXPECT_EQ(page_named("view_object"), Page::kViewObject);
    EXPECT_FALSE(page_named("VIEW_OBJECT").has_value());
    EXPECT_FALSE(page_named(" comm").has_value());
    EXPECT_FALSE(anchor_part_named("lights").has_value());
}

TEST(HudStyleFile, CockpitPageLists) {
    std::vector<Page> pages{Page::kDamage};
    std::string error;
    ASSERT_FALSE(read_page_list(*json5::parse("['shields']"), "mfds[0].pages", false, pages, &error));
    EXPECT_EQ(error, "mfds[0].pages[0]: 'shields' is the generic HUD's own page");
    ASSERT_FALSE(read_page_list(*json5::parse("['x']"), "p", false, pages, &error));
    EXPECT_EQ(error, "p[0]: must be one of 'target', 'weapons', 'damage', 'cargo', 'destination', 'comm' or 'view_object'");
    EXPECT_EQ(pages, std::vector<Page>{Page::kDamage});
}

TEST(HudStyleFile, UserFile) {
    const struct {
        const char* name;
        const char* content;  // null: no file; "/": a folder of that name
        bool loaded;
        std::string warning;
    } cases[] = {
        {"missing", nullptr, false, ""},
        {"a folder", "/", false, ""},
        {"valid", "{ opacity: 40 }", true, ""},
        {"invalid", "{ opacity: 15 }", false,
         "content/hud/hud_style.json: opacity: must be 10, 20, 30, 40, 50, 60, 70, 80, 90 or 100 (percent); the "
         "file is not used"},
        {"not JSON5", "{ opacity: ", false, "content/hud/hud_style.json: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir home;
        if (c.content && std::string(c.content) == "/") {
            std::filesystem::create_directories(home.path() / "content/hud/hud_style.json");
        } else if (c.content) {
            home.write("content/hud/hud_style.json", c.content);
        }
        std::string warning = "old";
        const auto style = load_user_hud_style(home.dir(), warning);
        EXPECT_EQ(style.has_value(), c.loaded);
        if (c.loaded) {
            EXPECT_EQ(style->opacity, 40);
        }
        if (std::string(c.name) == "not JSON5") {
            EXPECT_TRUE(warning.starts_with(c.warning)) << warning;
            EXPECT_TRUE(warning.ends_with("; the file is not used")) << warning;
        } else {
            EXPECT_EQ(warning, c.warning);
        }
    }
}

TEST(HudStyleFile, SizeLimit) {
    test::TempDir home;
    std::string at_limit(kMaxStyleFileBytes, ' ');
    at_limit[0] = '{';
    at_limit[at_limit.size() - 1] = '}';
    const auto path = home.write("limit.json", at_limit);
    HudStyle style;
    std::string error;
    EXPECT_EQ(load_hud_style_file(path.string(), style, &error), LoadResult::loaded);
    const auto over = home.write("over.json", at_limit + " ");
    EXPECT_EQ(load_hud_style_file(over.string(), style, &error), LoadResult::unreadable);
    EXPECT_EQ(error, "is 4.0 MiB, larger than the 4 MiB limit for a mod's JSON file");
}

}  // namespace
}  // namespace voidhaul::hud_style
