#include "game/saves/session_save.h"

#include "formats/saves/savegame_bases.h"
#include "formats/saves/savegame_layout.h"
#include "formats/saves/savegame_ship_state.h"
#include "game/fitting/hull_profile.h"
#include "game/session/player_session.h"
#include "game/saves/ship_section.h"
#include "game/saves/side_mission_save.h"
#include "sim/log.h"

#include <limits>

namespace voidhaul::game {

namespace {

constexpr std::uint8_t kIlvennaStatusCode = 59;
constexpr std::uint8_t kIlvennaFlagCode = 60;
constexpr std::size_t kScannerMarker = 8;
constexpr std::uint8_t kScannerFitted = 3;

// The template's ship record, as the base whose pad bytes the new record keeps.
std::optional<std::vector<std::uint8_t>> template_ship_record(std::span<const std::uint8_t> bytes) {
    const auto chunks = savegame::split_save_chunks(bytes);
    if (!chunks) return std::nullopt;
    const auto missions = savegame::save_chunk_layout(*chunks);
    if (!missions) return std::nullopt;
    const std::vector<std::uint8_t>& record = (*chunks)[2 * *missions + 6];
    if (record.empty()) return std::nullopt;
    return record;
}

// The field holds 16 bits, read back as a signed number.
std::uint32_t missions_to_date_field(std::int32_t missions) {
    if (missions < std::numeric_limits<std::int16_t>::min() || missions > std::numeric_limits<std::int16_t>::max()) {
        sim::log_message(sim::LogSeverity::kWarning, "save", "missions to date %d stored as %d: the field has 16 bits",
                         missions, static_cast<int>(static_cast<std::int16_t>(missions & 0xFFFF)));
    }
    return static_cast<std::uint32_t>(missions) & 0xFFFFu;
}

}  // namespace

std::optional<std::uint16_t> hull_code(savegame::HullClass hull_class) {
    const HullProfile* profile = hull_profile(hull_class);
    if (!profile || profile->save_code < 0) return std::nullopt;
    return static_cast<std::uint16_t>(profile->save_code);
}

savegame::SaveWriteFields save_fields_from_session(const PlayerSession& s, bool expansion) {
    const std::optional<PlayerSession> t = template_view(s.save_template);
    savegame::SaveWriteFields f;
    if (!t || t->pilot_name != s.pilot_name) f.pilot_name = s.pilot_name;
    if (!t || t->callsign != s.callsign) f.callsign = s.callsign;
    if (!t || t->flown_ship.hull != s.flown_ship.hull) f.hull_word = hull_code(s.flown_ship.hull);

    const bool ilvenna = savegame::is_ilvenna_base_code(s.base, expansion);
    f.docked_base = ilvenna ? kIlvennaStatusCode : s.base;
    if (!t || t->base != s.base) f.story_base_code = ilvenna ? kIlvennaFlagCode : s.base;

    if (s.missions_to_date) f.missions_to_date = missions_to_date_field(*s.missions_to_date);
    if (!t || t->pilot_record_flag != s.pilot_record_flag) f.drone_ambush_off = s.pilot_record_flag;
    if (!t || t->mercenaries_guild != s.mercenaries_guild || t->merchants_guild != s.merchants_guild) {
        f.guild_memberships =
            static_cast<std::uint16_t>((s.mercenaries_guild ? 1 : 0) | (s.merchants_guild ? 0x100 : 0));
    }
    if (s.plot_mission && (!t || t->plot_mission != s.plot_mission)) f.plot_mission = s.plot_mission;

    const std::vector<std::string> names = side_mission_save_names(s);
    std::vector<savegame::SideMissionChunk> carried;
    for (std::size_t i = 0; i < s.side_missions.size(); ++i) {
        const SideMission& m = s.side_missions[i];
        if (!is_sidecar_mission(m)) carried.push_back({names[i], side_mission_blob(m)});
    }
    f.carried_missions = std::move(carried);

    f.reputation = s.faction_standing;
    f.kills = s.faction_kills;
    if (!t || t->rumour_brushed_off != s.rumour_brushed_off) f.rumour_brushed_off = s.rumour_brushed_off;
    if (!s.mission_flags.empty()) f.mission_flags = s.mission_flags;
    if (!t || t->route_legs != s.route_legs) f.route_legs = s.route_legs;

    if (const auto state = ship_state_for_save(s, s.save_template)) {
        const auto base = template_ship_record(s.save_template);
        f.ship_record = savegame::write_ship_state(*state, base ? &*base : nullptr);
    }
    return f;
}

std::optional<std::vector<std::uint8_t>> build_session_save(const PlayerSession& session, bool expansion) {
    if (session.save_template.empty()) return std::nullopt;
    const savegame::SaveWriteFields fields = save_fields_from_session(session, expansion);
    if (!fields.ship_record) return std::nullopt;
    return savegame::build_save_from_template(session.save_template, fields);
}

void adopt_written_save(PlayerSession& session, std::span<const std::uint8_t> written) {
    session.save_template.assign(written.begin(), written.end());
    session.template_ship_id = session.flown_ship.id;
    auto chunks = savegame::split_save_chunks(written);
    if (!chunks || chunks->empty() || chunks->front().size() <= kScannerMarker) return;
    chunks->front()[kScannerMarker] = session.flown_ship.scanner ? kScannerFitted : 0;
    if (auto joined = savegame::join_save_chunks(*chunks)) session.save_template = std::move(*joined);
}

void seed_new_pilot_from_template(PlayerSession& session, std::span<const std::uint8_t> template_bytes) {
    session.save_template.assign(template_bytes.begin(), template_bytes.end());
    session.template_ship_id = 0;
    if (template_bytes.empty()) return;
    session.template_ship_id = session.flown_ship.id;
    session.route_legs = savegame::read_vorrakin_route_remaining_legs(template_bytes);
    session.route_waypoints_left = savegame::read_vorrakin_route_waypoints_remaining(template_bytes);
}

}  // namespace voidhaul::game
