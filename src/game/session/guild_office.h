#pragma once

#include "formats/missions/misntext_context.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The Merchants' and Mercenaries' Guild offices: membership, the conversation an office
// plays, joining and its fee, the guild information tables (MRCHINFO.IFF, MERCINFO.IFF), the
// pilot figures that set mission difficulty, and taking a side mission from any board.
namespace voidhaul::game {

struct PlayerSession;
struct SideMission;

// 1 the Merchants' Guild; any other value the Mercenaries' Guild.
enum class Guild : std::uint8_t { mercenaries = 0, merchants = 1 };

inline constexpr std::uint32_t kMerchantsGuildFee = 1000;
inline constexpr std::uint32_t kMercenariesGuildFee = 5000;

std::uint32_t guild_fee(Guild guild);

// The membership byte; non-zero: a member.
std::uint8_t is_guild_member(const PlayerSession& session, Guild guild);

// Entries 0 and 1 of a table are the non-member texts (1 when the pilot can pay the fee),
// entries from 2 on the member texts: one more for every 5 missions flown, all of them from
// 45 on, picked by the roll (0..32767). Nothing when the table has too few entries.
std::optional<std::size_t> guild_office_entry(Guild guild, const PlayerSession& session, std::size_t entry_count,
                                              int roll);

// Yes: the pilot joins and pays the fee, or what credits there are.
void apply_guild_office_answer(PlayerSession& session, Guild guild, bool answer);

// A conversation name at most this long is kept of each entry.
inline constexpr std::size_t kMaxGuildConversationName = 255;

// FORM header, then chunks; the first TABL holds u32 little-endian file offsets. At offset + 4
// of each: "CONV", u32 big-endian length, the conversation name (cut at its first zero byte).
// One text per entry, empty for an entry that does not lead to a CONV chunk in the file.
std::vector<std::string> parse_guild_info_table(std::span<const std::uint8_t> bytes);

misntext::DifficultyPilot difficulty_pilot(const PlayerSession& session);
misntext::MissionFileContext mission_file_context(const PlayerSession& session,
                                                  const misntext::MissionUniverse& universe,
                                                  misntext::NavPointClaims& claims,
                                                  const std::vector<std::string>& extra_names, bool expansion);

enum class AcceptResult : int { accepted = 0, refused = 1, nothing_built = 2 };
const char* accept_result_label(AcceptResult result);

// Builds a side mission for the session (which already counts it in its missions to date).
using SideMissionBuilder = std::function<std::optional<SideMission>(const PlayerSession&)>;

// Refused while three missions are carried; the counter goes up by one, wrapping from 9999
// to 1, and comes back when nothing is built. On acceptance the cargo of every carried
// mission not yet handed over is put into the hold. The builder is required.
AcceptResult accept_side_mission(PlayerSession& session, const SideMissionBuilder& builder);

}  // namespace voidhaul::game
