#include "game/universe/real_system_encounters.h"

#include <algorithm>
#include <limits>

#include "formats/missions/mission.h"
#include "formats/tables/sectors.h"
#include "formats/tables/sectors_queries.h"
#include "util/ascii.h"

namespace voidhaul::universe {

namespace {

// The nav number of the last nav point (in nav-number order) on the sphere tag.
std::int32_t nav_of_sphere(const std::vector<sectors::NavPoint>& navs, std::uint8_t sphere) {
    std::int32_t nav = 0;
    for (const auto& p : navs) {
        if (p.body_sphere == sphere) nav = p.nav_number;
    }
    return nav;
}

std::string tier_phrase(std::uint8_t tier) {
    if (tier == 1) return "turns hostile on spawn";
    return "sets tier " + std::to_string(tier) + " on spawn";
}

const char* script_phrase(ScriptKind kind) {
    switch (kind) {
        case ScriptKind::contraband_search: return "runs the contraband search";
        case ScriptKind::search_companion: return "attacks when a search finds contraband";
        case ScriptKind::respawn: return "respawns when destroyed";
        default: return "runs a script";
    }
}

const char* script_noun(ScriptKind kind, std::uint8_t tier) {
    switch (kind) {
        case ScriptKind::contraband_search: return "the contraband search";
        case ScriptKind::search_companion: return "a search companion";
        case ScriptKind::respawn: return "a respawn";
        case ScriptKind::tier_on_spawn: return tier == 1 ? "a hostile-on-spawn tier" : "a tier on spawn";
        default: return "a script";
    }
}

}  // namespace

bool RealStockRecord::scripted() const {
    return std::any_of(scripts.begin(), scripts.end(), [](ScriptKind k) { return k != ScriptKind::none; });
}

ScriptKind classify_stock_script(std::span<const std::uint8_t> prog, std::int16_t section, std::uint8_t* tier) {
    if (section < 0) return ScriptKind::none;
    const std::vector<std::size_t> starts = mission::prog_section_starts(prog);
    const auto index = static_cast<std::size_t>(section);
    if (index >= starts.size()) return ScriptKind::other_script;
    const std::size_t begin = starts[index];
    const std::size_t end = index + 1 < starts.size() ? starts[index + 1] : prog.size();
    const std::size_t length = end > begin ? end - begin : 0;
    const std::span<const std::uint8_t> bytes = prog.subspan(begin, length);

    if (length == 6 && bytes[0] == 0x92 && bytes[2] == 0x9A) return ScriptKind::respawn;
    if (length == 4 && bytes[0] == 0x94) {
        if (tier != nullptr) *tier = bytes[1];
        return ScriptKind::tier_on_spawn;
    }
    if (length <= 1) return ScriptKind::other_script;
    for (std::size_t at = 0; at + 2 <= length; at += 2) {
        if (bytes[at] == 0xB4) return ScriptKind::contraband_search;
    }
    if (length > 3 && bytes[0] == 0x11 && bytes[1] == 0x01 && bytes[2] == 0x30) {
        return bytes[3] == 0x01 ? ScriptKind::search_companion : ScriptKind::other_script;
    }
    return ScriptKind::other_script;
}

// WAND fields: threshold (roll), id (record number), variant (ship type), ship_class,
// formation (the count byte), cast_index, sphere, group (roll group), prog_sections[0..2]
// (on_create, on_tick, on_destroy).
std::vector<RealStockRecord> real_stock_records(const sectors::System& system) {
    const std::vector<sectors::NavPoint> navs = sectors::nav_points(system);

    std::vector<RealStockRecord> out;
    out.reserve(system.wanders.size());
    for (const sectors::WandRecord& p : system.wanders) {
        RealStockRecord r;
        r.record = p.id;
        r.sphere = p.sphere;
        r.count = p.formation;
        r.pilot_index = p.cast_index;
        r.ship = p.variant;
        r.ship_class = p.ship_class;
        r.nav = nav_of_sphere(navs, p.sphere);
        r.roll = p.threshold;

        std::vector<std::uint8_t> lower;
        for (const sectors::WandRecord& q : system.wanders) {
            if (q.sphere == p.sphere && q.group == p.group && q.threshold < p.threshold) lower.push_back(q.threshold);
        }
        std::sort(lower.begin(), lower.end());
        lower.erase(std::unique(lower.begin(), lower.end()), lower.end());
        r.bucket = static_cast<std::int32_t>(lower.size()) + 1;
        r.chance = lower.empty() ? r.roll : r.roll - lower.back();

        if (p.cast_index < system.cast.size()) r.pilot = system.cast[p.cast_index];

        for (std::size_t slot = 0; slot < 3; ++slot) {
            const std::int16_t section = p.prog_sections[slot];
            if (section < 0) continue;
            r.scripts[slot] = classify_stock_script(system.prog, section, slot == 0 ? &r.tier : nullptr);
            if (slot == 0 && r.scripts[0] != ScriptKind::tier_on_spawn) r.tier = 0;
        }

        for (const sectors::ScenRecord& scene : system.scenes) {
            if (std::find(scene.members.begin(), scene.members.end(), r.record) != scene.members.end()) {
                ++r.scene_groups;
            }
        }
        out.push_back(std::move(r));
    }
    return out;
}

std::string stock_script_text(const RealStockRecord& record) {
    std::string text;
    for (std::size_t slot = 0; slot < 3; ++slot) {
        const ScriptKind kind = record.scripts[slot];
        if (kind == ScriptKind::none) continue;
        if (!text.empty()) text += " and ";
        text += kind == ScriptKind::tier_on_spawn ? tier_phrase(record.tier) : std::string(script_phrase(kind));
        text += " (";
        text += kScriptSlotNames[slot];
        text += ")";
    }
    return text;
}

std::string stock_script_noun(const RealStockRecord& record) {
    std::string text;
    for (const ScriptKind kind : record.scripts) {
        if (kind == ScriptKind::none) continue;
        if (!text.empty()) text += " and ";
        text += script_noun(kind, record.tier);
    }
    return text;
}

std::string stock_record_squad_text(const RealStockRecord& record) {
    std::string text = std::to_string(record.count);
    text += ' ';
    text += record.ship.find('/') == std::string::npos ? ascii::upper(record.ship) : record.ship;
    text += '/';
    text += ascii::upper(record.ship_class);
    text += ' ';
    text += record.pilot.empty() ? std::string("(no pilot)") : record.pilot;
    return text;
}

}  // namespace voidhaul::universe
