#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "render/cpu_screen.h"
#include "net/client/flight_trace.h"
#include "render/scene_draw.h"
#include "formats/assets/appearance_view.h"
#include "game/mod_records/ship_mods.h"
#include "screens/space/encounter_ship_assets.h"
#include "screens/cockpit/plaque_text.h"
#include "sim/world/game_object.h"

// Small records the screens and the application share. The art records stand in for the
// start-up art of their subsystems, which fills them.
namespace voidhaul::screens {

// A key or mouse button that ended one screen and must not act on the next.
struct HeldOverInput {
    std::int32_t scancode = -1;  // -1: none
    std::uint32_t buttons = 0;   // bit n-1 for button n
};

// A click on an animated sprite that waits for the sprite's animation before it acts.
struct PendingSpriteClick {
    bool pending = false;
    std::int32_t screen = -1;
    std::uint64_t sprite = 0;       // index of the animated sprite on the screen
    std::uint64_t started_ns = 0;   // game clock when the click was taken
    ClickRegion region;             // the clicked region, acted on when the animation ends
};

// Pictures with a clickable rectangle in canvas units: the title screen's notice and the
// options screen's settings link.
struct TitleNotice {
    std::vector<GpuDrawItem> pictures;
    float x = 0, y = 0, width = 0, height = 0;
};

// Whether a canvas point lies in the notice's rectangle, edges included, and it has pictures.
bool title_notice_hit(const TitleNotice& notice, float x, float y);

enum class ModalMidgameKind : std::int32_t { none = 0, jump = 1, launch = 2, landing = 3, script = 4 };

struct PausePlaqueState {
    bool shown = false;
    PlaqueText plaque;  // built while paused; its textures are this record's
};
struct FlightArt {};
using client::FlightTrace;
// The player's own hull while an external view shows it.
struct OwnHullSprite {
    const sim::GameObject* ship = nullptr;
    std::int32_t hull = -1;
    bool afterburner = false;
    float throttle = 0.0f;
    appearance::VshpBandMemory* band_memory = nullptr;  // null: no frame is held
    float hold_margin = 0.0f;                           // degrees a held frame is kept
};
// The launch pad's picture of the player's hull, when one other than the stock hull's applies.
struct PadHullPictureState {
    bool uploaded = false;
    GpuDrawItem picture;
};
// The launch-pad pictures of the four stock hull classes of one screen, by stock slot.
struct GpuPadShips {
    std::array<GpuDrawItem, 4> pictures{};
};
// A bar figure, the fixer or a patron, standing on one screen.
struct BarFixerFigureGpu {
    std::int32_t screen = -1;
    bool shown = false;
    GpuDrawItem item;
};
struct LandingGreetingState {};

// The ship picture of a landing or take-off movie.
struct TransitionShipRequest {
    std::int32_t hull = 0;
};
struct TransitionShipArt {
    gpu::Texture* texture = nullptr;
};

}  // namespace voidhaul::screens
