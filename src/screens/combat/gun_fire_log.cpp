#include "screens/combat/gun_fire_log.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/logging/client_log.h"
#include "platform/logging/log_gates.h"
#include "screens/combat/weapon_fire.h"

namespace voidhaul::screens {

namespace {

struct GunLabel {
    const char* name = "?";
    std::int32_t cost = 0;
};

GunLabel label_of_catalogue(const std::vector<guns::GunType>& gun_types, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= gun_types.size()) return {};
    const guns::GunType& gun = gun_types[static_cast<std::size_t>(index)];
    return {gun.name.c_str(), gun.energy};
}

GunLabel label_of_slot(const std::vector<savegame::GunMount>& mounts, const std::vector<guns::GunType>& gun_types,
                       std::size_t slot) {
    if (slot >= mounts.size()) return {};
    return label_of_catalogue(gun_types, gun_catalog_index(mounts[slot].type));
}

std::int32_t hardpoint_of_slot(const std::vector<savegame::GunMount>& mounts, std::int32_t slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= mounts.size()) return -1;
    return mounts[static_cast<std::size_t>(slot)].hardpoint;
}

void append(std::string& text, const char* format, auto... args) {
    char part[256];
    const int n = std::snprintf(part, sizeof part, format, args...);
    if (n > 0) text.append(part, std::min(static_cast<std::size_t>(n), sizeof part - 1));
}

}  // namespace

GunRefusalLog& player_gun_refusal_log() {
    static GunRefusalLog log;
    return log;
}

void log_player_gun_fire(const sim::GunFireResult& fire, const std::vector<savegame::GunMount>& mounts,
                         const std::vector<guns::GunType>& gun_types, float pool_percent_before,
                         float pool_percent_after, float pool_capacity, std::uint64_t now_ns) {
    log_player_gun_fire(player_gun_refusal_log(), fire, mounts, gun_types, pool_percent_before, pool_percent_after,
                        pool_capacity, now_ns);
}

void log_player_gun_fire(GunRefusalLog& refusals, const sim::GunFireResult& fire,
                         const std::vector<savegame::GunMount>& mounts, const std::vector<guns::GunType>& gun_types,
                         float pool_percent_before, float pool_percent_after, float pool_capacity,
                         std::uint64_t now_ns) {
    const bool tracing = g_iLogLevel >= 2;
    const float capacity = pool_capacity > 1.0f ? pool_capacity : 1.0f;
    const float units_after = pool_percent_after / 100.0f * capacity;

    if (tracing && (fire.guns_fired > 0 || fire.jammed_mask != 0)) {
        std::string text;
        const std::int32_t shown = std::min(fire.guns_fired, sim::kMaxRecordedGuns);
        for (std::int32_t e = 0; e < shown; ++e) {
            const auto i = static_cast<std::size_t>(e);
            const GunLabel gun = label_of_catalogue(gun_types, fire.gun_types[i]);
            append(text, " [hp%d %s cost=%d]", hardpoint_of_slot(mounts, fire.mount_indices[i]), gun.name, gun.cost);
        }
        for (std::int32_t slot = 0; slot < 32; ++slot) {
            if (fire.jammed_mask & (1u << slot)) append(text, " [hp%d misfire]", hardpoint_of_slot(mounts, slot));
        }
        log_message(Trace, "weapon", "player guns fired=%d pool %.1f%% -> %.1f%% (%.2f -> %.2f units)%s",
                    fire.guns_fired, static_cast<double>(pool_percent_before), static_cast<double>(pool_percent_after),
                    static_cast<double>(pool_percent_before / 100.0f * capacity), static_cast<double>(units_after),
                    text.c_str());
    }

    for (std::size_t slot = 0; slot < 32; ++slot) {
        if (fire.no_energy_mask & (1u << slot)) ++refusals.count[slot];
        if (refusals.count[slot] < 1) continue;
        // A clock behind the last report (a restarted clock) counts as due.
        const std::uint64_t last = refusals.reported_ns[slot];
        if (now_ns >= last && now_ns - last < kGunRefusalReportNs) continue;
        if (tracing) {
            const GunLabel gun = label_of_slot(mounts, gun_types, slot);
            const std::int32_t count = refusals.count[slot];
            log_message(Trace, "weapon",
                        "player gun refused: energy hp%d %s cost=%d units, pool %.2f units (%.1f%%), %d refused %s "
                        "since last report",
                        hardpoint_of_slot(mounts, static_cast<std::int32_t>(slot)), gun.name, gun.cost,
                        static_cast<double>(units_after), static_cast<double>(pool_percent_after), count,
                        count == 1 ? "frame" : "frames");
        }
        refusals.count[slot] = 0;
        refusals.reported_ns[slot] = now_ns;
    }
}

}  // namespace voidhaul::screens
