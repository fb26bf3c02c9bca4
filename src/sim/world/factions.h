#pragma once

#include <array>
#include <span>
#include <cstdint>
#include <vector>

// The factions of the flight world, how their ships regard each other, and how a
// non-player ship regards a player.
namespace voidhaul::sim {

struct NpcShip;

using Faction = std::uint8_t;
enum : Faction {
    kFactionUnknown = 0,
    kFactionCoalition = 1,
    kFactionVorrakin = 2,
    kFactionMilitia = 3,
    kFactionPirate = 4,
    kFactionPurist = 5,
    kFactionMerchant = 6,
    kFactionBountyHunter = 7,
    kFactionQuennariDrone = 8,
    kFactionQuennariScout = 9,
};

inline constexpr std::array<const char*, 10> kFactionNames{
    "Unknown", "Coalition", "Vorrakin",     "Militia",       "Pirate",
    "Purist",  "Merchant",  "BountyHunter", "QuennariDrone", "QuennariScout"};
// "?" above 9.
const char* faction_name(Faction faction);

// The faction's row and column in the relation matrix; -1 for faction 0 and above 9.
int faction_matrix_index(Faction faction);

// Row: the ship that judges; column: the ship judged; by matrix index. 8 means not hostile.
extern const std::array<std::array<std::uint8_t, 9>, 9> kFactionRelationMatrix;

using AiPilotSkill = std::uint8_t;
using AiPilotMorale = std::uint8_t;
inline constexpr std::array<const char*, 3> kSkillNames{"Novice", "Pro", "Ace"};
inline constexpr std::array<const char*, 3> kMoraleNames{"Timid", "Confident", "Fanatical"};

// Disposition tiers 0-4: 0 and 1 hostile, 2 neutral, 3 and 4 friendly.
inline constexpr std::array<std::int16_t, 5> kDispositionTierScalar{-102, -51, 0, 51, 103};
std::uint8_t tier_for_attitude(int attitude);

// How one ship regards one player.
struct NpcPlayerRelation {
    std::uint8_t tier = 2;
    std::int16_t attitude = 0;  // -128..127
    std::uint8_t marked = 0;    // the player's fire struck the ship since the marks were cleared
    std::uint8_t player_hits = 0;

    bool operator==(const NpcPlayerRelation&) const = default;
};

// The player's faction standings: nine standings by faction matrix index (Merchant,
// BountyHunter, Coalition, Vorrakin, Militia, Pirate, QuennariDrone, QuennariScout, Purist),
// then nine kill tallies.
struct PlayerFactionState {
    std::array<std::int16_t, 18> counters{};

    std::span<std::int16_t, 9> standing() { return std::span(counters).first<9>(); }
    std::span<const std::int16_t, 9> standing() const { return std::span(counters).first<9>(); }
    std::span<std::int16_t, 9> kills() { return std::span(counters).last<9>(); }
    std::span<const std::int16_t, 9> kills() const { return std::span(counters).last<9>(); }

    bool operator==(const PlayerFactionState&) const = default;
};

// Writes the tier and the attitude that stands for it.
void force_tier(NpcPlayerRelation& relation, std::uint8_t tier);

// The relation store: one implementation per program.
class NpcRelations {
public:
    virtual ~NpcRelations() = default;
    virtual NpcPlayerRelation relation(const NpcShip& ship, std::uint32_t player) const = 0;
    virtual NpcPlayerRelation* relation_for_write(NpcShip& ship, std::uint32_t player) = 0;
    virtual void marked_players(const NpcShip& ship, std::vector<std::uint32_t>& out) const = 0;
    virtual bool any_player_marked(const NpcShip& ship) const = 0;
    virtual void clear_marks(NpcShip& ship) = 0;
};

// Single play: the record lives in the ship and the player argument is ignored.
class LocalPlayerRelations final : public NpcRelations {
public:
    NpcPlayerRelation relation(const NpcShip& ship, std::uint32_t player) const override;
    NpcPlayerRelation* relation_for_write(NpcShip& ship, std::uint32_t player) override;
    void marked_players(const NpcShip& ship, std::vector<std::uint32_t>& out) const override;
    bool any_player_marked(const NpcShip& ship) const override;
    void clear_marks(NpcShip& ship) override;
};

LocalPlayerRelations& local_player_relations();

std::uint8_t relation_tier(const NpcRelations& relations, const NpcShip& ship, std::uint32_t player);

// The tier by the faction matrix alone: 4 for one matrix index, 2 when [a][b] is 8, else 0;
// 2 when either faction has no index.
std::uint8_t faction_tier(Faction a, Faction b);

// The tier with which ship `a` regards ship `b`, owned ships through their owners.
std::uint8_t npc_disposition_tier(const NpcRelations& relations, const NpcShip& a, const NpcShip& b);

}  // namespace voidhaul::sim
