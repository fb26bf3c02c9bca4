#pragma once

#include <cstdint>
#include <limits>

#include "net/client/flight_trace.h"
#include "render/gpu/gpu.h"
#include "render/crt_filter.h"
#include "render/scene_draw.h"

// The draw phase's decisions over plain data, and the last pass of the post chain.
namespace voidhaul::app {

// The CRT filter needs at least two window pixels a line of the 400-line picture: a letterbox
// of 800 pixels or more; below that the canvas is blitted.
bool use_crt_filter(std::int32_t crt_mode, std::int32_t letterbox_height);

// What the scene pass draws for the current screen, first rule that applies.
enum class SceneContent : std::uint8_t {
    IntroMovie,
    JoystickCalibration,
    TitleOverlays,
    MissionComputerItem,
    OptionsOverlays,
    ShipDealer,
    CommodityExchange,
    GuildBoard,
    MissionTerminal,
    SoftwareBooth,
    FlightView,
    LaunchPad,
    Nothing,  // a modal midgame presents over the flight or launch-pad scene
};

// Screen indices; -1 for a screen start-up did not make.
struct ScreenIndices {
    std::int32_t title = 0;
    std::int32_t mission_computer = 11;
    std::int32_t options = -1;
    std::int32_t flight = -1;
    std::int32_t dealer = -1;
    std::int32_t exchange = -1;
    std::int32_t merchants_guild = -1;
    std::int32_t mercenaries_guild = -1;
    std::int32_t terminal = -1;
    std::int32_t booth = -1;
};

struct SceneContentInputs {
    std::int32_t screen = 0;
    ScreenIndices indices;
    bool intro_playing = false;
    bool joystick_calibration = false;  // runs and its screen assets exist
    bool mission_computer_item = false;  // an item is highlighted and the computer's assets exist
    bool options_assets = false;
    bool flight_sequence = false;  // a fly-by, the jump sequence or the death sequence
    bool modal_midgame = false;
};
SceneContent scene_content(const SceneContentInputs& in);

// The extra canvas columns shown on each side of the central 320 (0 up to the x offset).
struct ClipInsetInputs {
    std::int32_t x_offset = 0;      // (canvas width - 320) / 2
    bool narrow = false;            // canvas of at most 320 columns, or Classic
    bool classic = false;
    bool flight_screen = false;
    bool modal_midgame = false;
    bool conversation = false;
    bool intro_playing = false;
    bool external_camera = false;   // an F8/F9 or other external camera is up
    bool flight_sequence = false;   // fly-by, jump sequence or death sequence
    bool cockpit_full_width = false;
    bool generic_hud_chosen = false;
    std::int32_t cockpit_art_width = 320;
    bool cockpit_sides_open = false;  // "CockpitSides" "Open"
    // Other screens.
    bool joystick_calibration = false;
    bool screen_known = true;  // the screen index is inside the screen list
    std::int32_t screen_inset = 0;  // the screen record's wide-canvas inset
};
std::int32_t scene_clip_inset(const ClipInsetInputs& in);

// The FPS window: the first frame only starts it; afterwards, once it is more than 0.5 s old,
// the rate and the frame time are worked out, the texts made and the window restarted.
struct FpsWindow {
    bool started = false;
    std::uint64_t start_ns = 0;
    std::uint32_t frames = 0;
    bool valid = false;
    double fps = 0;
    double frame_ms = 0;
    char fps_text[16] = {};
    char ms_text[16] = {};
};
// True when new texts were made.
bool fps_window_step(FpsWindow& window, std::uint64_t now_ns);

// The screen last entered, noted by the after-flight step with the start of that frame; the
// draw logs each newly entered screen once, with the time to its first presented frame.
inline constexpr std::int32_t kNoScreen = std::numeric_limits<std::int32_t>::min();
struct ScreenEntryNote {
    std::int32_t screen = kNoScreen;
    std::uint64_t frame_start_ns = 0;
};
// True when the noted screen differs from the one logged last (which it then becomes);
// ms is the time from that frame's start to now (0 when the clock went back).
bool screen_entry_due(const ScreenEntryNote& note, std::int32_t& logged_screen, std::uint64_t now_ns, double& ms);

// Once per run: true the first time only.
bool first_time(bool& done);

// The times of a presented frame for the flight trace's last row, from its real-clock stamps:
// the present in seconds and, in milliseconds, frame start to the end of the after-flight step
// (update), from there to the acquired image (wait) and from there to now (render); a stamp
// that went back gives 0 for its span. The counts are left for the caller.
client::FlightTraceFrameCost frame_cost_times(std::uint64_t frame_start_ns, std::uint64_t update_end_ns,
                                              std::uint64_t acquired_ns, std::uint64_t now_ns);

struct FinalPass {
    gpu::CommandBuffer* command_buffer = nullptr;
    gpu::Texture* source = nullptr;  // the canvas after xBRZ and image adjustments
    std::uint32_t source_width = 0;
    std::uint32_t source_height = 0;
    gpu::Texture* target = nullptr;  // the swapchain image
    screens::LetterboxRect letterbox;
    render::CrtFilter* crt = nullptr;
    std::int32_t crt_mode = 0;
    gpu::Filter blit_filter = gpu::Filter::Nearest;
};
// The canvas into the letterbox of the target, through the CRT filter when it applies and
// exists, else by a blit that paints the bars black. True when the CRT filter drew.
bool present_canvas(const FinalPass& pass);

}  // namespace voidhaul::app
