#include <algorithm>

#include "game/mod_records/mod_fields.h"
#include "mods/hud_style_file.h"
#include "mods/hud_style_values.h"

namespace voidhaul::hud_style {
namespace {

using mod_fields::fail;
using mod_fields::join;

bool read_colour(const json::Value& value, const std::string& path, std::optional<std::uint8_t>& out,
                 std::string* error) {
    std::int32_t n = 0;
    if (!read_int(value, path, 0, 255, n, error)) return false;
    out = static_cast<std::uint8_t>(n);
    return true;
}

bool read_whole(const json::Value& value, const std::string& path, std::int32_t min, std::int32_t max,
                std::optional<std::int32_t>& out, std::string* error) {
    std::int32_t n = 0;
    if (!read_int(value, path, min, max, n, error)) return false;
    out = n;
    return true;
}

// Reads each listed key that is present, in the listed order.
template <typename Read>
bool read_keys(const json::Value& value, const std::string& path, std::initializer_list<std::string_view> keys,
               Read&& read) {
    for (std::string_view key : keys) {
        const json::Value* v = value.find(key);
        if (v && !read(key, *v, join(path, key))) return false;
    }
    return true;
}

// An object of the listed keys only (its shape names them, "{ box, show }"), then each listed
// key that is present read in the listed order; "anchor" is left to the anchor reader.
template <typename Read>
bool read_fields(const json::Value& value, const std::string& path, std::initializer_list<std::string_view> keys,
                 std::string* error, Read&& read) {
    std::string shape;
    for (std::string_view key : keys) shape += (shape.empty() ? "{ " : ", ") + std::string(key);
    if (!read_object(value, path, shape + " }", keys, error)) return false;
    return read_keys(value, path, keys, [&](std::string_view key, const json::Value& v, const std::string& at) {
        return key == "anchor" || read(key, v, at);
    });
}

std::string page_names_text(bool allow_shields) {
    std::string text;
    const std::size_t first = allow_shields ? 0 : 1;
    for (std::size_t i = first; i < kPageNames.size(); ++i) {
        if (i > first) text += i + 1 == kPageNames.size() ? " or " : ", ";
        text += "'" + std::string(kPageNames[i]) + "'";
    }
    return text;
}

bool read_mfd(const json::Value& value, const std::string& path, bool chase, MfdStyle& mfd, std::string* error) {
    return read_fields(value, path, {"box", "pages", "anchor"}, error, [&](std::string_view key, const json::Value& v, const std::string& at) {
        if (key == "box") return read_box(v, at, 65, 57, mfd.box, error);
        if (chase) {
            return fail(error, at,
                        "not allowed in the chase member: the chase HUD keeps the generic HUD's MFD pages, so they "
                        "stay the same over the switch");
        }
        std::vector<Page> pages;
        if (!read_page_list(v, at, true, pages, error)) return false;
        mfd.pages = std::move(pages);
        return true;
    });
}

bool read_bar(const json::Value& value, const std::string& path, BarStyle& bar, std::string* error) {
    return read_fields(value, path, {"box", "colours", "segments", "show", "anchor"}, error,
                       [&](std::string_view key, const json::Value& v, const std::string& at) {
                           if (key == "box") return read_box(v, at, 1, 1, bar.box, error);
                           if (key == "segments") return read_whole(v, at, 1, 64, bar.segments, error);
                           if (key == "show") return read_bool(v, at, bar.show, error);
                           if (v.kind != json::Value::Kind::Array || v.items.size() != 2) {
                               return fail(error, at, "expected two palette indices [top, bottom]");
                           }
                           std::optional<std::uint8_t> top, bottom;
                           if (!read_colour(v.items[0], at + "[0]", top, error)) return false;
                           if (!read_colour(v.items[1], at + "[1]", bottom, error)) return false;
                           bar.top_colour = top;
                           bar.bottom_colour = bottom;
                           return true;
                       });
}

bool read_light(const json::Value& value, const std::string& path, LightStyle& light, std::string* error) {
    return read_fields(value, path, {"point", "colour", "show", "anchor"}, error,
                       [&](std::string_view key, const json::Value& v, const std::string& at) {
                           if (key == "point") return read_point(v, at, 0, 319, 0, 199, light.point, error);
                           if (key == "colour") return read_colour(v, at, light.colour, error);
                           return read_bool(v, at, light.show, error);
                       });
}

bool read_chase_part(std::string_view part, const json::Value& value, const std::string& path, ChaseStyle& chase,
                     std::string* error) {
    if (part == "compact_shields") {
        auto& c = chase.compact_shields;
        return read_fields(value, path, {"box", "scale", "show", "anchor"}, error, [&](std::string_view key, const json::Value& v, const std::string& at) {
            if (key == "box") return read_box(v, at, 1, 1, c.box, error);
            if (key == "scale") return read_whole(v, at, 40, 100, c.scale, error);
            return read_bool(v, at, c.show, error);
        });
    }
    if (part == "target_label") {
        auto& t = chase.target_label;
        return read_fields(value, path, {"offset", "show"}, error, [&](std::string_view key, const json::Value& v, const std::string& at) {
            if (key == "offset") return read_point(v, at, -100, 100, -100, 100, t.offset, error);
            return read_bool(v, at, t.show, error);
        });
    }
    if (part == "weapons_readout") {
        auto& w = chase.weapons_readout;
        return read_fields(value, path, {"point", "show", "anchor"}, error, [&](std::string_view key, const json::Value& v, const std::string& at) {
            if (key == "point") return read_point(v, at, 0, 319, 4, 199, w.point, error);
            return read_bool(v, at, w.show, error);
        });
    }
    if (part == "offscreen_arrow") {
        auto& o = chase.offscreen_arrow;
        return read_fields(value, path, {"show", "colour"}, error, [&](std::string_view key, const json::Value& v, const std::string& at) {
            if (key == "show") return read_bool(v, at, o.show, error);
            return read_colour(v, at, o.colour, error);
        });
    }
    return true;
}

bool read_shared_part(std::string_view part, const json::Value& value, const std::string& path, bool chase,
                      HudStyle& style, std::string* error) {
    if (part == "left_mfd") return read_mfd(value, path, chase, style.left_mfd, error);
    if (part == "right_mfd") return read_mfd(value, path, chase, style.right_mfd, error);
    if (part == "fuel") return read_bar(value, path, style.fuel, error);
    if (part == "energy") return read_bar(value, path, style.energy, error);
    if (part == "autopilot") return read_light(value, path, style.autopilot, error);
    if (part == "lock") return read_light(value, path, style.lock, error);
    if (part == "radar") {
        auto& r = style.radar;
        return read_fields(value, path, {"center", "colour", "spoke_colour", "show", "anchor"}, error,
                           [&](std::string_view key, const json::Value& v, const std::string& at) {
                               if (key == "center") return read_point(v, at, 16, 303, 16, 183, r.centre, error);
                               if (key == "colour") return read_colour(v, at, r.colour, error);
                               if (key == "spoke_colour") return read_colour(v, at, r.spoke_colour, error);
                               return read_bool(v, at, r.show, error);
                           });
    }
    if (part == "lights") {
        return read_fields(value, path, {"unlit_colour", "unlit_opacity"}, error,
                           [&](std::string_view key, const json::Value& v, const std::string& at) {
                               if (key == "unlit_colour") return read_colour(v, at, style.unlit_colour, error);
                               std::optional<std::int32_t> opacity;
                               if (!read_opacity(v, at, opacity, error)) return false;
                               style.unlit_opacity = static_cast<std::uint8_t>(*opacity);
                               return true;
                           });
    }
    if (part == "speed_labels") {
        auto& s = style.speed_labels;
        return read_fields(value, path, {"set", "kps", "show_words", "show", "anchor"}, error,
                           [&](std::string_view key, const json::Value& v, const std::string& at) {
                               if (key == "set") return read_point(v, at, 0, 319, 4, 199, s.set, error);
                               if (key == "kps") return read_point(v, at, 0, 319, 4, 199, s.kps, error);
                               if (key == "show_words") return read_bool(v, at, s.show_words, error);
                               return read_bool(v, at, s.show, error);
                           });
    }
    if (part == "crosshair") {
        if (!read_object(value, path, "{ arm, gap, colour }", {"arm", "gap", "colour"}, error)) return false;
        CrosshairStyle& c = style.crosshair ? *style.crosshair : style.crosshair.emplace();
        return read_keys(value, path, {"arm", "gap", "colour"},
                         [&](std::string_view key, const json::Value& v, const std::string& at) {
                             if (key == "arm") return read_whole(v, at, 1, 40, c.arm, error);
                             if (key == "gap") return read_whole(v, at, 0, 40, c.gap, error);
                             return read_colour(v, at, c.colour, error);
                         });
    }
    if (part == "nav_marker") {
        auto& n = style.nav_marker;
        return read_fields(value, path, {"colour", "show"}, error, [&](std::string_view key, const json::Value& v, const std::string& at) {
            if (key == "colour") return read_colour(v, at, n.colour, error);
            return read_bool(v, at, n.show, error);
        });
    }
    if (part == "shields") {
        auto& s = style.shields;
        return read_fields(value, path, {"shield_colour", "armour_colour", "tick_colour"}, error,
                           [&](std::string_view key, const json::Value& v, const std::string& at) {
                               if (key == "shield_colour") return read_colour(v, at, s.shield_colour, error);
                               if (key == "armour_colour") return read_colour(v, at, s.armour_colour, error);
                               return read_colour(v, at, s.tick_colour, error);
                           });
    }
    return true;
}

bool read_anchor(const json::Value& part, const std::string& path, std::size_t index, HudStyle& style,
                 std::string* error) {
    const json::Value* anchor = part.kind == json::Value::Kind::Object ? part.find("anchor") : nullptr;
    if (!anchor) return true;
    const json::Text* word = anchor->as_string();
    const std::string at = join(path, "anchor");
    if (!word) return fail(error, at, "must be 'left', 'centre' or 'right'");
    if (word->view() == "centre") {
        style.anchors[index] = 0;
    } else if (word->view() == "left") {
        style.anchors[index] = 1;
    } else if (word->view() == "right") {
        style.anchors[index] = 2;
    } else {
        return fail(error, at, "must be 'left', 'centre' or 'right'");
    }
    return true;
}

}  // namespace

std::optional<Page> page_named(std::string_view name) {
    for (std::size_t i = 0; i < kPageNames.size(); ++i) {
        if (kPageNames[i] == name) return static_cast<Page>(i);
    }
    return std::nullopt;
}

std::optional<std::size_t> anchor_part_named(std::string_view name) {
    static constexpr std::string_view kParts[] = {"left_mfd",  "right_mfd", "fuel",         "energy",          "radar",
                                                  "autopilot", "lock",      "speed_labels", "compact_shields", "weapons_readout"};
    for (std::size_t i = 0; i < std::size(kParts); ++i) {
        if (kParts[i] == name) return i;
    }
    return std::nullopt;
}

bool read_page_list(const json::Value& value, const std::string& path, bool allow_shields, std::vector<Page>& out,
                    std::string* error) {
    const std::string names = page_names_text(allow_shields);
    if (value.kind != json::Value::Kind::Array || value.items.empty()) {
        return fail(error, path, "expected a list of at least one page (" + names + ")");
    }
    std::vector<Page> pages;
    for (std::size_t i = 0; i < value.items.size(); ++i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        const json::Text* text = value.items[i].as_string();
        const std::optional<Page> page = text ? page_named(text->view()) : std::nullopt;
        if (!page) return fail(error, at, "must be one of " + names);
        if (*page == Page::kShields && !allow_shields) return fail(error, at, "'shields' is the generic HUD's own page");
        if (std::find(pages.begin(), pages.end(), *page) != pages.end()) {
            return fail(error, at, "'" + text->str() + "' is already in the list");
        }
        pages.push_back(*page);
    }
    out = std::move(pages);
    return true;
}

bool read_parts(const json::Value& value, const std::string& path, ChaseStyle* chase, HudStyle& style,
                std::string* error) {
    if (value.kind != json::Value::Kind::Object) {
        return fail(error, path, "expected an object { left_mfd, right_mfd, fuel, ... }");
    }
    if (!chase) {
        if (value.find("weapons_readout")) {
            return fail(error, join(path, "weapons_readout"),
                        "not in this version: the guns and missiles are shown on the Weapons page of the right MFD (G "
                        "or W)");
        }
        if (!mod_fields::only_keys(value,
                                   {"left_mfd", "right_mfd", "fuel", "energy", "radar", "autopilot", "lock", "lights",
                                    "speed_labels", "crosshair", "nav_marker", "shields"},
                                   path, error)) {
            return false;
        }
    } else if (!mod_fields::only_keys(value,
                                      {"left_mfd", "right_mfd", "fuel", "energy", "radar", "autopilot", "lock", "lights",
                                       "speed_labels", "crosshair", "nav_marker", "shields", "compact_shields",
                                       "target_label", "weapons_readout", "offscreen_arrow"},
                                      path, error)) {
        return false;
    }
    for (const json::Member& member : value.members) {
        const std::string_view key = member.first.view();
        const std::string at = join(path, key);
        if (!read_shared_part(key, member.second, at, chase != nullptr, style, error)) return false;
        if (chase && !read_chase_part(key, member.second, at, *chase, error)) return false;
        if (const auto index = anchor_part_named(key)) {
            if (!read_anchor(member.second, at, *index, style, error)) return false;
        }
    }
    if (style.left_mfd.pages && style.right_mfd.pages) {
        const auto& left = *style.left_mfd.pages;
        const auto& right = *style.right_mfd.pages;
        for (std::size_t i = 0; i < right.size(); ++i) {
            if (std::find(left.begin(), left.end(), right[i]) == left.end()) continue;
            return fail(error, join(path, "right_mfd.pages") + "[" + std::to_string(i) + "]",
                        "'" + std::string(kPageNames[static_cast<std::size_t>(right[i])]) +
                            "' is also on the left MFD (a page is on one MFD)");
        }
    }
    return true;
}

}  // namespace voidhaul::hud_style
