#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game_state_guard.h"
#include "mods/ship_cockpit_layout.h"
#include "screens/hud/layout.h"
#include "support/temp_dir.h"

namespace voidhaul::screens {
namespace {

void register_styled_hull(const std::string& key, std::size_t slot, std::optional<hud_style::HudStyle> style,
                          bool cockpit = true) {
    game::HullProfile p = test::mod_hull_on(1, key);
    auto data = std::make_shared<game::ModHull>(*p.mod_hull);
    if (cockpit) {
        auto own = std::make_shared<ship_mods::PlayerHullCockpit>();
        own->hud_style = std::move(style);
        data->cockpit = own;
    }
    p.mod_hull = data;
    p.cockpit_slot = slot;
    test::register_hull(std::move(p));
}

TEST(RegisteredGenericHudStyles, UserFileAndHullStyles) {
    const struct {
        const char* name;
        const char* user_file;  // null: none
        bool user_style;
        std::size_t warnings;
    } cases[] = {
        {"no user file", nullptr, false, 0},
        {"a valid user file", "{ opacity: 40 }", true, 0},
        {"an invalid user file", "{ opacity: 45 }", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::GameStateGuard guard;
        hud_style::HudStyle styled;
        styled.opacity = 90;
        register_styled_hull("mod/a", 4, styled);
        register_styled_hull("mod/b", 5, std::nullopt);
        register_styled_hull("mod/c", 6, std::nullopt, false);
        test::TempDir home;
        if (c.user_file) home.write("content/hud/hud_style.json", c.user_file);
        std::vector<std::string> warnings{"earlier"};
        const GenericHudStyles styles = registered_generic_hud_styles(home.dir(), warnings);
        EXPECT_EQ(styles.user_style.has_value(), c.user_style);
        EXPECT_EQ(warnings.size(), 1 + c.warnings);
        ASSERT_EQ(styles.hull_styles.size(), 1u);
        EXPECT_EQ(styles.hull_styles[0].cockpit_slot, 4u);
        EXPECT_EQ(styles.hull_styles[0].style.opacity, 90);
    }
}

}  // namespace
}  // namespace voidhaul::screens
