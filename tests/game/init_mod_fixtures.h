#pragma once

// The context an init mod is read against, built from the stock dealer vocabulary, and small
// helpers for JSON5 fixtures.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "game/fitting/dealer_items.h"
#include "game/new_game/init_mod_records.h"
#include "game/session/player_session.h"
#include "util/json5.h"

namespace voidhaul::test {

// The dealer rows of the stock game (the expansion's items only for the expansion), sold for
// every hull, and a few stock bases.
inline game::init_mods::InitModContext stock_init_context(bool expansion = false) {
    game::init_mods::InitModContext ctx;
    ctx.vf_game = expansion;
    for (const game::StockItem& item : game::kStockItems) {
        if (expansion || !item.expansion) ctx.dealer_rows.push_back({item.label, {true, true, true, true}});
    }
    ctx.bases = {{0, "New Veldane"}, {7, "Port Sable"}, {12, "Halden Yards"}};
    ctx.universe_bases = {"orin#dock"};
    return ctx;
}

// A new pilot on the seed's Dozeva: two lasers, no launcher.
inline game::PlayerSession template_pilot() {
    game::PlayerSession s;
    game::reset_to_new_character(s, {}, 0, "", "");
    s.credits = 2000;
    s.flown_ship.guns = {{5, 2, 0}, {5, 3, 0}};
    return s;
}

inline json::Value json5_of(std::string_view text) {
    std::string error;
    std::optional<json::Value> v = json5::parse(text, &error);
    EXPECT_TRUE(v) << error << " in " << text;
    return v ? std::move(*v) : json::Value();
}

// An object with the members in order, repeated names kept: what a document built without
// the JSON5 reader's check of repeated names holds.
inline json::Value object_of(std::initializer_list<std::pair<std::string_view, json::Value>> members) {
    json::Value v = json::Value::object();
    for (const auto& [name, value] : members) v.members.push_back(json::Member(name, value));
    return v;
}

}  // namespace voidhaul::test
