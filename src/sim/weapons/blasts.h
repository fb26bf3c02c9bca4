#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sim/weapons/friendly_fire.h"
#include "sim/weapons/projectile.h"
#include "sim/weapons/shot_contacts.h"

// Warhead blasts, beam steps, and the bookkeeping that keeps a multi-pellet shot from
// counting more than once.
namespace voidhaul::sim {

// Which objects each recent gun shot's blasts (or direct hits) have reached: a ship takes
// at most one blast of a shot, however many of its pellets go off.
struct ShotBlastMemo {
    struct Entry {
        std::uint8_t used = 0;
        std::uint32_t shooter_id = 0;
        std::uint32_t shot_sequence = 0;
        std::uint8_t mount = 0;
        std::uint64_t fired_ns = 0;
        std::uint64_t expires_ns = 0;
        std::uint64_t stamp = 0;
        std::uint8_t count = 0;
        std::array<std::uint32_t, 16> ids{};
    };
    std::array<Entry, 64> entries{};
    std::uint64_t next_stamp = 0;

    // The round's entry, 64 when none.
    std::size_t find(const Projectile& round) const;
    bool reached(const Projectile& round, std::uint32_t id) const;
    // Takes an entry for the round's shot when it has none (a free or run-out one, else the
    // oldest), then notes the id unless it is there or the entry holds 16.
    void record(const Projectile& round, std::uint32_t id, std::uint64_t now_ns);
};

// The last 32 multi-pellet shots shown, so that a shot shows one impact.
struct ShotImpactThrottle {
    struct Entry {
        std::uint64_t key = 0;  // shooter in the low half, shot sequence in the high half
        std::uint8_t mount = 0;
        std::uint64_t fired_ns = 0;
    };
    std::array<Entry, 32> entries{};
    std::uint64_t next = 0;
    std::uint64_t count = 0;

    bool presents(const Projectile& round, std::int32_t pellets);
};

struct BeamStep {
    std::uint32_t shooter_id = 0;
    std::uint8_t shooter_is_player = 0;
    Vector3 origin;
    Vector3 direction;  // unit
    float range = 0.0f;
    float radius = 0.0f;
    float damage = 0.0f;
    std::int32_t gun = -1;
    guns::DamageProfile profile;
};

struct BeamStepResult {
    std::uint8_t hit = 0;
    float length = 0.0f;
    Vector3 end;
    std::uint32_t target_id = 0;
};

// The blast damage at distance l (beyond the target's radius) from the centre.
float blast_falloff(float base, float distance, float radius, std::uint8_t falloff);

// May this blast or fuse reach the target.
bool warhead_reaches(const CombatTarget& target, const CombatResolveContext& context, const NpcRelations& relations,
                     const ShotSource& source, const CombatParty& shooter, const guns::Warhead& warhead,
                     const char* label);

// A warhead's blast at `point`, `t` seconds into the step: every ship, then every shootable
// round, within its radius.
void apply_blast(World& world, ProjectilePool& pool, const CombatResolveContext& context, NpcRelations& relations,
                 const WeaponCatalogs& catalogs, const Projectile& round, float t, std::int32_t slot,
                 const ShotSource& source, const CombatParty& shooter, const guns::Warhead& warhead,
                 const Vector3& point, std::uint32_t struck_id, ShotBlastMemo* memo,
                 std::vector<CombatEvent>& events, const KillHandler& on_kill);

BeamStepResult resolve_beam_step(World& world, const CombatResolveContext& context, NpcRelations& relations,
                                 const BeamStep& beam, std::vector<CombatEvent>& events, const KillHandler& on_kill);

}  // namespace voidhaul::sim
