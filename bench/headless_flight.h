#pragma once

// A headless client on the flight screen with NPC ships about the player, a combat track
// playing and the flight trace on without a file, and one frame's update phases in the
// client's order: the set-up the flight frame benchmarks share.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/headless_app.h"
#include "audio/combat_music.h"
#include "platform/sdl/clock.h"
#include "sim/npc/ship.h"

namespace voidhaul::bench {

inline constexpr std::uint64_t kFrameNs = 16'666'667;
inline constexpr std::int32_t kFlightScreen = 7;

inline void put_in_flight_with_ships(ClientApp& app, int ships) {
    ResetGameClock();
    app.flight_screen = kFlightScreen;
    app.current_screen = kFlightScreen;
    app.world.player = &app.world.add(std::make_unique<sim::GameObject>());
    for (int i = 0; i < ships; ++i) {
        auto npc = std::make_unique<sim::NpcShip>();
        npc->position = {static_cast<float>(i * 300 - 3000), 0.0f, static_cast<float>(1000 + i * 150)};
        npc->relation.tier = static_cast<std::uint8_t>(i % 3);
        app.world.add(std::move(npc));
    }
    app.flight.shields.armour_capacity = {100, 100, 100, 100};
    app.flight.shields.armour = {100, 100, 100, 100};
    app.flight_trace.enabled = true;
    app.flight_trace.log_callback = [](const char*) {};
    audio::combat_music_record().playing = true;
}

// Puts back what the set-up changed outside the application.
inline void leave_flight() {
    platform::set_fixed_frame_clock(std::nullopt);
    audio::combat_music_record() = {};
}

// The flight step, the network and iteration step, the combat music step and the after-flight
// step of one frame, the clock advanced by a 60 fps frame first.
inline void run_update_phases(test::HeadlessApp& h, std::uint64_t& now, app::FrameLocals& locals) {
    now += kFrameNs;
    platform::set_fixed_frame_clock(now);
    UpdateGameClock();
    locals.frame_texts.bind();
    locals.mission_lookup.bind([](const std::string&) { return std::optional<mission::Mission>(); });
    h.app.flight_step(*h.args, locals);
    h.app.net_and_iteration_step(*h.args, locals);
    h.app.music_step(*h.args, locals);
    h.app.after_flight_step(*h.args, locals);
}

}  // namespace voidhaul::bench
