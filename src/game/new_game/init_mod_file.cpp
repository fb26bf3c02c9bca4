#include "game/new_game/init_mod_file.h"

#include "game/fitting/hull_profile.h"
#include "game/new_game/init_mod_reader.h"
#include "game/new_game/init_mod_start.h"
#include "game/new_game/init_ship_fit.h"
#include "game/mod_records/mod_fields.h"
#include "game/session/player_session.h"
#include "game/fitting/ship_launchers.h"
#include "util/json5.h"

#include <algorithm>
#include <utility>

namespace voidhaul::game::init_mods {

namespace {

using Kind = json::Value::Kind;

constexpr std::int64_t kMaxKills = 32767;

constexpr std::string_view kQuadrants[] = {"Cressmere", "Tavonne", "Quillan", "Morwen"};

bool read_start(const SectionReader& r, const json::Value& v, const std::string& path, InitStart& start,
                std::string& error) {
    InitStartBase base;
    if (v.kind == Kind::Number) {
        std::int64_t code = 0;
        if (!read_int_in(v, path, 0, 255, code, error)) return false;
        base.label = "#" + std::to_string(code);
        base.code = static_cast<std::int32_t>(code);
        if (r.resolve) {
            const auto it = std::find_if(r.ctx.bases.begin(), r.ctx.bases.end(),
                                         [&](const InitBase& b) { return b.code == code; });
            if (it == r.ctx.bases.end()) {
                return mod_fields::fail(error, path,
                                        "no base with code " + std::to_string(code) + " in " + r.game_name());
            }
            base.code = it->code;
        }
        start.start_base = std::move(base);
        return true;
    }
    const json::Text* text = v.as_string();
    if (!text) {
        return mod_fields::fail(error, path, "expected a base name, a base code or \"<system key>#<nav key>\"");
    }
    const std::string s = text->str();
    const std::size_t hash = s.find('#');
    base.label = s;
    if (hash == std::string::npos) {
        if (s.empty()) return mod_fields::fail(error, path, "expected a base name");
        if (r.resolve) {
            const InitBase* match = nullptr;
            for (const InitBase& b : r.ctx.bases) {
                if (b.name == s) match = &b;
            }
            if (!match) {
                return mod_fields::fail(error, path,
                                        "no base named \"" + s + "\" in " + r.game_name() +
                                            " (names are BASES.IFF's, exact letter case)");
            }
            base.code = match->code;
        }
        start.start_base = std::move(base);
        return true;
    }
    if (hash == 0 || hash + 1 == s.size()) {
        return mod_fields::fail(error, path, "expected \"<system key>#<nav key>\" for an Dodi Duririru base");
    }
    base.universe_key = s;
    if (r.resolve && std::find(r.ctx.universe_bases.begin(), r.ctx.universe_bases.end(), s) == r.ctx.universe_bases.end()) {
        r.notes.push_back(path + ": no Dodi Duririru base \"" + s +
                          "\" is loaded (a base or station of content/mods/universe/navpoints.json or the built-in "
                          "content); a New Game starts at the seed's base");
    }
    start.start_base = std::move(base);
    return true;
}

bool read_quadrant_maps(const json::Value& v, const std::string& path, InitStart& start, std::string& error) {
    if (v.kind == Kind::String && v.text == "all") {
        start.quadrant_maps = 0x0F;
        return true;
    }
    if (v.kind != Kind::Array) return mod_fields::fail(error, path, "expected \"all\" or a list of quadrant names");
    std::uint8_t bits = 0;
    for (std::size_t i = 0; i < v.items.size(); ++i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        const json::Text* name = v.items[i].as_string();
        if (!name) return mod_fields::fail(error, at, "expected a quadrant name");
        const auto q = std::find(std::begin(kQuadrants), std::end(kQuadrants), name->view());
        if (q == std::end(kQuadrants)) return mod_fields::fail(error, at, "unknown quadrant (Cressmere, Tavonne, Quillan, Morwen)");
        const auto bit = static_cast<std::uint8_t>(1u << (q - std::begin(kQuadrants)));
        if (bits & bit) return mod_fields::fail(error, at, "listed twice");
        bits |= bit;
    }
    start.quadrant_maps = bits;
    return true;
}

bool read_pair(const json::Value& v, const std::string& path, std::string_view first, std::string_view second,
               std::string& error) {
    return expect_object(v, path, error) && mod_fields::only_keys(v, {first, second}, path, error);
}

bool read_section(const SectionReader& r, const json::Value& section, InitStart& start, std::string& error) {
    const std::string& key = r.game_key;
    if (!expect_object(section, key, error)) return false;
    if (!mod_fields::only_keys(section,
                               {"start", "credits", "reputation", "kills", "pilot", "guilds", "quadrant_maps", "ship"},
                               key, error)) {
        return false;
    }
    const auto at = [&](std::string_view k) { return mod_fields::join(key, k); };
    if (const json::Value* v = section.find("start"); v && !read_start(r, *v, at("start"), start, error)) return false;
    if (const json::Value* v = section.find("credits")) {
        std::int64_t credits = 0;
        if (!read_int_in(*v, at("credits"), 0, 2147483647, credits, error)) return false;
        start.credits = static_cast<std::int32_t>(credits);
    }
    if (const json::Value* v = section.find("reputation");
        v && !r.read_factions(*v, at("reputation"), -128, 127, start.reputation, error)) {
        return false;
    }
    if (const json::Value* v = section.find("kills")) {
        if (!r.read_factions(*v, at("kills"), 0, kMaxKills, start.kills, error)) return false;
        std::int64_t total = 0;
        for (const auto& k : start.kills) total += k.value_or(0);
        // Kept, not mended: the stock game adds the tallies in 16 bits and saves rely on it.
        if (total > kMaxKills) {
            r.notes.push_back(at("kills") +
                              ": more than 32767 kills in all; the original adds them in 16 bits, so the total wraps "
                              "negative and no NPC pilot is raised to a better skill by it");
        }
    }
    if (const json::Value* v = section.find("pilot")) {
        const std::string p = at("pilot");
        if (!read_pair(*v, p, "name", "callsign", error)) return false;
        if (const json::Value* n = v->find("name"); n && !r.read_name(*n, mod_fields::join(p, "name"), 17, start.pilot_name, error)) {
            return false;
        }
        if (const json::Value* c = v->find("callsign");
            c && !r.read_name(*c, mod_fields::join(p, "callsign"), 14, start.callsign, error)) {
            return false;
        }
    }
    if (const json::Value* v = section.find("guilds")) {
        const std::string g = at("guilds");
        if (!read_pair(*v, g, "mercenaries", "merchants", error)) return false;
        const std::pair<std::string_view, std::optional<bool>*> flags[] = {
            {"mercenaries", &start.mercenaries_guild}, {"merchants", &start.merchants_guild}};
        for (const auto& [name, out] : flags) {
            const json::Value* f = v->find(name);
            bool flag = false;
            if (!f) continue;
            if (!read_bool(*f, mod_fields::join(g, name), flag, error)) return false;
            *out = flag;
        }
    }
    if (const json::Value* v = section.find("quadrant_maps");
        v && !read_quadrant_maps(*v, at("quadrant_maps"), start, error)) {
        return false;
    }
    if (const json::Value* v = section.find("ship"); v && !r.read_ship(*v, at("ship"), start.ship, error, false)) {
        return false;
    }
    return true;
}

// The start applied to a copy of the template session and checked there.
bool try_start(const SectionReader& r, const InitStart& start, std::string& error) {
    PlayerSession copy = *r.ctx.template_session;
    InitApplyEnv env;
    env.weapon_mods_on = true;
    env.open_universe = true;
    const std::vector<std::string>& universe_bases = r.ctx.universe_bases;
    env.resolve_base = [&universe_bases](const std::string& key) -> std::optional<std::uint8_t> {
        if (std::find(universe_bases.begin(), universe_bases.end(), key) == universe_bases.end()) return std::nullopt;
        return 0;
    };
    for (const std::string& note : apply_new_game_init(copy, start, env)) {
        if (!note.starts_with("start:")) r.notes.push_back(r.game_key + "." + note);
    }
    return check_pilot(copy, start.ship, r.ctx, owned_hull_profile(copy.flown_ship),
                       mod_fields::join(r.game_key, "ship"), launcher_rules_in_effect(), r.notes, error);
}

}  // namespace

bool parse_init_mod(std::string_view text, const InitModContext& ctx, InitStart& start,
                    std::vector<std::string>& warnings, std::string& error) {
    std::string parse_error;
    const std::optional<json::Value> root = json5::parse(text, &parse_error);
    if (!root) return mod_fields::fail(error, "(file)", "not valid JSON5: " + parse_error);
    if (root->kind != Kind::Object) {
        return mod_fields::fail(error, "(file)", "expected an object { tessarine: {...}, vow_fire: {...} }");
    }
    if (!mod_fields::only_keys(*root, {"tessarine", "vow_fire"}, "", error)) return false;
    const std::string_view loaded = ctx.vf_game ? "vow_fire" : "tessarine";
    for (const std::string_view key : {std::string_view("tessarine"), std::string_view("vow_fire")}) {
        const json::Value* section = root->find(key);
        if (!section) continue;
        const SectionReader reader{ctx, key == loaded, std::string(key), warnings, false};
        InitStart read;
        if (!read_section(reader, *section, read, error)) return false;
        if (!reader.resolve) continue;
        if (ctx.template_session && !try_start(reader, read, error)) return false;
        start = std::move(read);
    }
    return true;
}

std::vector<ModSource> read_init_mod_sources(const std::vector<mod_loader::LayerEntry>& entries,
                                             std::vector<std::string>* errors) {
    std::vector<ModSource> sources;
    for (const mod_loader::LayerEntry& entry : entries) {
        if (entry.folder.empty()) {
            if (errors) errors->push_back(entry.warning);
            continue;
        }
        ModSource source;
        source.mod_name = entry.name;
        mod_loader::read_layer_file(entry.folder, mod_loader::init_rules().file, source.text, source.error);
        if (!source.error.empty()) source.text.clear();
        sources.push_back(std::move(source));
    }
    return sources;
}

std::vector<ModSource> read_init_mod_sources(const std::string& folder, std::vector<std::string>* errors) {
    return read_init_mod_sources(mod_loader::scan_layer_folder(folder, mod_loader::init_rules()), errors);
}

InitMods build_init_mods(const InitModContext& ctx, const std::vector<ModSource>& sources) {
    InitMods out;
    for (const ModSource& source : sources) {
        const std::string label = source.mod_name + "/init.json: ";
        ModReport report;
        report.mod_name = source.mod_name;
        if (!source.error.empty()) {
            report.failed = true;
            report.error = label + source.error;
            out.reports.push_back(std::move(report));
            continue;
        }
        InitStart start;
        std::vector<std::string> warnings;
        std::string error;
        if (parse_init_mod(source.text, ctx, start, warnings, error)) {
            out.mods.push_back({source.mod_name, std::move(start)});
        } else {
            report.failed = true;
            report.error = label + error;
        }
        for (const std::string& w : warnings) report.lines.push_back(label + w);
        out.reports.push_back(std::move(report));
    }
    return out;
}

InitMods load_init_mods(const std::vector<mod_loader::LayerEntry>& entries, const InitModContext& ctx) {
    std::vector<std::string> errors;
    const std::vector<ModSource> sources = read_init_mod_sources(entries, &errors);
    InitMods mods = build_init_mods(ctx, sources);
    mods.layer_errors.insert(mods.layer_errors.begin(), errors.begin(), errors.end());
    return mods;
}

InitMods load_init_mods(const std::string& folder, const InitModContext& ctx) {
    return load_init_mods(mod_loader::scan_layer_folder(folder, mod_loader::init_rules()), ctx);
}

}  // namespace voidhaul::game::init_mods
