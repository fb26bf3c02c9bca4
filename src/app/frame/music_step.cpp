#include "app/frame/music_step.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "screens/flight/landing_requests.h"
#include "sim/npc/ship.h"

namespace voidhaul::app {

audio::CombatMusicInputs combat_music_inputs(const sim::World& world, const screens::FlightState& flight,
                                             bool death_showing) {
    audio::CombatMusicInputs inputs;
    inputs.flying = flight.player_killed != 1 && world.player && !death_showing;
    if (!world.player || flight.server_authoritative) return inputs;
    const sim::Vector3& player = world.player->position;
    float nearest = std::numeric_limits<float>::max();
    for (const std::unique_ptr<sim::GameObject>& object : world.objects) {
        const sim::NpcShip* ship = sim::as_npc(object.get());
        if (!ship || !ship->alive || ship->destroyed || ship->player_owned || ship->relation.tier >= 2) continue;
        ++inputs.hostiles;
        const double dx = ship->position.x - player.x, dy = ship->position.y - player.y,
                     dz = ship->position.z - player.z;
        nearest = std::min(nearest, static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz)));
    }
    if (inputs.hostiles > 0) inputs.nearest = nearest > 32767.0f ? 32767 : static_cast<std::int32_t>(nearest);
    return inputs;
}

bool landing_clearance_counts_for_music(const screens::FlightState& flight, std::int32_t base_record,
                                        const std::function<bool(std::int32_t)>& landing_movie_has_own_track) {
    for (const game::HostedBase& hosted : flight.hosted_bases)
        if (base_record >= 0 && hosted.record_index == static_cast<std::uint64_t>(base_record)) return false;
    if (base_record < 0 || !landing_movie_has_own_track) return true;
    return !landing_movie_has_own_track(base_record);
}

bool combat_music_landing_event(const MusicLandingFacts& facts) {
    if (facts.landing_midgame) return true;
    if (!facts.classic && facts.hail_to_land) return facts.clearance;
    return facts.nearest_base_distance < 5000.0f;
}

void run_music_step(MusicStepContext& c) {
    if (!audio::playing_combat_track()) return;
    const std::uint64_t previous = c.clock.previous_ns.value_or(c.now_ns);
    // A clock that went back (a repeated deterministic run restarts its frame clock) steps 0.
    const std::uint64_t step_ns = c.now_ns > previous ? c.now_ns - previous : 0;
    c.clock.previous_ns = c.now_ns;

    const audio::CombatMusicInputs inputs = combat_music_inputs(c.world, c.flight, c.death_showing);
    MusicLandingFacts landing = c.landing;
    if (!landing.landing_midgame && !landing.classic && landing.hail_to_land) {
        const auto& own_track = c.landing_movie_has_own_track;
        const screens::FlightState& flight = c.flight;
        landing.clearance = screens::flight_landing_cleared(
            flight, [&](std::int32_t record) { return landing_clearance_counts_for_music(flight, record, own_track); });
    }
    if (combat_music_landing_event(landing)) audio::combat_music::event_flags()[audio::combat_music::kEventLanding] = 1;
    if (!c.midgame_freezes_clock) audio::combat_music_update(static_cast<float>(step_ns / 1e9), inputs);
}

}  // namespace voidhaul::app
