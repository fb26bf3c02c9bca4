#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "audio/combat_music.h"
#include "screens/flight/state.h"
#include "sim/world/flight_world.h"

// The combat music's share of a client frame: the hostile ships about, the landing event and
// the sequencer's step. Main thread.
namespace voidhaul::app {

// Live NPC ships, not destroyed, not the player's own, hostile and fighting: their count and
// the nearest one's distance (whole units, 32767 when none or farther). None in a session the
// server runs; none without a player object.
audio::CombatMusicInputs combat_music_inputs(const sim::World& world, const screens::FlightState& flight,
                                             bool death_showing);

// Whether a base's landing clearance counts for the music: not a base a ship or mod hosts,
// and not one whose landing movie brings its own track.
bool landing_clearance_counts_for_music(const screens::FlightState& flight, std::int32_t base_record,
                                        const std::function<bool(std::int32_t)>& landing_movie_has_own_track);

struct MusicLandingFacts {
    bool landing_midgame = false;  // a modal midgame of the landing kind presents
    bool classic = false;
    bool hail_to_land = false;
    bool clearance = false;  // a base in flight has cleared the landing
    float nearest_base_distance = 0.0f;
};
bool combat_music_landing_event(const MusicLandingFacts& facts);

// The time of the previous step: the first call only takes the time.
struct MusicStepClock {
    std::optional<std::uint64_t> previous_ns;
};

struct MusicStepContext {
    const screens::FlightState& flight;
    const sim::World& world;
    MusicStepClock& clock;
    std::uint64_t now_ns = 0;  // the fixed frame clock when it runs, else the real clock
    bool death_showing = false;
    bool midgame_freezes_clock = false;
    MusicLandingFacts landing;  // its clearance is asked of flight_landing_cleared by the step
    std::function<bool(std::int32_t)> landing_movie_has_own_track;
};

// Does nothing while no combat track plays (no step is taken either).
void run_music_step(MusicStepContext& c);

}  // namespace voidhaul::app
