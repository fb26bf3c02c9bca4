#include "game/session/guild_office.h"

#include "formats/archive/chunk_reader.h"
#include "game/economy/hold_cargo.h"
#include "game/fitting/hull_profile.h"
#include "game/session/player_session.h"
#include "game/saves/side_mission_save.h"

#include <algorithm>
#include <cstdint>

namespace voidhaul::game {

namespace {

constexpr std::uint64_t kTableStart = 12;  // after the FORM header and its type
constexpr std::int64_t kMissionsWrap = 10000;

bool& membership(PlayerSession& session, Guild guild) {
    return guild == Guild::merchants ? session.merchants_guild : session.mercenaries_guild;
}

// The name of one table entry: the CONV chunk at offset + 4, its text cut at the first zero.
std::string conversation_at(std::span<const std::uint8_t> d, std::uint32_t offset) {
    ByteCursor cur = ByteCursor(d).from(std::size_t{offset} + 4);
    iff::ChunkHeader conv;
    // Most entries of a hostile table point at no CONV: turn those away on the tag alone.
    if (!cur.starts_with("CONV") || !iff::read_chunk_header(cur, conv)) return {};
    const std::uint64_t scan = std::min<std::uint64_t>({conv.size, cur.remaining(), kMaxGuildConversationName});
    return cur.fixed_text(static_cast<std::size_t>(scan)).value_or(std::string());
}

}  // namespace

std::uint32_t guild_fee(Guild guild) { return guild == Guild::merchants ? kMerchantsGuildFee : kMercenariesGuildFee; }

std::uint8_t is_guild_member(const PlayerSession& session, Guild guild) {
    return (guild == Guild::merchants ? session.merchants_guild : session.mercenaries_guild) ? 1 : 0;
}

std::optional<std::size_t> guild_office_entry(Guild guild, const PlayerSession& session, std::size_t entry_count,
                                              int roll) {
    if (is_guild_member(session, guild) != 0) {
        if (entry_count <= 2) return std::nullopt;
        std::int64_t k = 1;
        if (session.missions_to_date) {
            const std::int64_t fifths = *session.missions_to_date / 5;
            k = fifths < 10 ? fifths + 1 : 10;
        }
        if (k <= 0) return std::nullopt;
        const std::uint64_t f = static_cast<std::uint64_t>(k) * (entry_count - 2);
        if (f <= 9) return std::nullopt;
        const auto span = static_cast<std::int64_t>(std::min<std::uint64_t>(f / 10, INT64_MAX));
        std::int64_t rolled = roll % span;
        if (rolled < 0) rolled += span;
        const std::uint64_t entry = static_cast<std::uint64_t>(rolled) + 2;
        if (entry >= entry_count) return std::nullopt;
        return static_cast<std::size_t>(entry);
    }
    if (entry_count <= 1) return std::nullopt;
    return session.credits && *session.credits >= guild_fee(guild) ? 1 : 0;
}

void apply_guild_office_answer(PlayerSession& session, Guild guild, bool answer) {
    if (!answer) return;
    membership(session, guild) = true;
    const std::uint32_t fee = guild_fee(guild);
    const std::uint32_t credits = session.credits.value_or(0);
    session.credits = credits >= fee ? credits - fee : 0;
}

std::vector<std::string> parse_guild_info_table(std::span<const std::uint8_t> bytes) {
    std::vector<std::string> names;
    if (bytes.size() < kTableStart) return names;
    for (const iff::Chunk& chunk : iff::iter_chunks(bytes, kTableStart, bytes.size())) {
        if (chunk.tag != "TABL") continue;
        if (chunk.data_size < 4) return names;
        ByteCursor offsets(iff::payload_of(bytes, chunk));
        names.reserve(offsets.remaining() / 4);
        while (offsets.remaining() >= 4) names.push_back(conversation_at(bytes, offsets.u32_le().value_or(0)));
        return names;
    }
    return names;
}

misntext::DifficultyPilot difficulty_pilot(const PlayerSession& session) {
    misntext::DifficultyPilot pilot;
    pilot.credits = session.credits.value_or(0);
    pilot.missions_to_date = session.missions_to_date.value_or(0);
    const HullProfile* hull = hull_profile_of(session.flown_ship);
    pilot.hull_class = hull && hull->save_code >= 0 ? static_cast<std::uint8_t>(hull->save_code) : 0;
    return pilot;
}

misntext::MissionFileContext mission_file_context(const PlayerSession& session,
                                                  const misntext::MissionUniverse& universe,
                                                  misntext::NavPointClaims& claims,
                                                  const std::vector<std::string>& extra_names, bool expansion) {
    return {&universe, &claims, &extra_names, expansion, difficulty_pilot(session)};
}

const char* accept_result_label(AcceptResult result) {
    switch (result) {
    case AcceptResult::accepted: return "accepted";
    case AcceptResult::refused: return "refused: three missions are carried";
    case AcceptResult::nothing_built: return "no mission was built";
    }
    return "unknown";
}

AcceptResult accept_side_mission(PlayerSession& session, const SideMissionBuilder& builder) {
    if (session.side_missions.size() >= kMaxCarriedSideMissions) return AcceptResult::refused;
    const std::optional<std::int32_t> kept = session.missions_to_date;
    const std::int64_t counted = kept ? std::int64_t{*kept} + 1 : 1;
    session.missions_to_date = static_cast<std::int32_t>(counted >= kMissionsWrap ? 1 : counted);
    std::optional<SideMission> built = builder(session);
    if (!built) {
        session.missions_to_date = kept;
        return AcceptResult::nothing_built;
    }
    session.side_missions.push_back(std::move(*built));
    for (SideMission& side : session.side_missions) {
        if (side.cargo_loaded || !side.mission.cargo) continue;
        deposit_mission_cargo(session, *side.mission.cargo, nullptr);
        side.cargo_loaded = true;
    }
    return AcceptResult::accepted;
}

}  // namespace voidhaul::game
