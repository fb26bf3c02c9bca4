#include "platform/sdl/events.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace voidhaul::platform::sdl {
namespace {

// SDL's event queue without a display: pushed SDL2 events come out as our records.
class SdlEvents : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }

    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
};

TEST_F(SdlEvents, TranslatedOnceWithSdl3Meanings) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = 3;
    e.key.state = SDL_PRESSED;
    e.key.repeat = 1;
    e.key.keysym.scancode = SDL_SCANCODE_A;
    e.key.keysym.sym = SDLK_a;
    push(e);

    e = {};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "\xC3\xA9");
    push(e);

    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    e.wheel.preciseY = 1.5f;
    push(e);

    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 400;
    e.window.data2 = 300;
    push(e);

    e = {};
    e.type = SDL_USEREVENT;  // no meaning here: dropped
    push(e);

    e = {};
    e.type = SDL_QUIT;
    push(e);

    std::vector<Event> out;
    poll_events(out);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].type, EventType::KeyDown);
    EXPECT_EQ(out[0].window_id, 3u);
    EXPECT_EQ(out[0].key.keyboard_id, 0u);
    EXPECT_EQ(out[0].key.scancode, SDL_SCANCODE_A);
    EXPECT_TRUE(out[0].key.down);
    EXPECT_TRUE(out[0].key.repeat);
    EXPECT_EQ(out[1].type, EventType::TextInput);
    EXPECT_STREQ(out[1].text, "\xC3\xA9");
    EXPECT_EQ(out[2].type, EventType::MouseWheel);
    EXPECT_FLOAT_EQ(out[2].mouse.wheel_y, -1.5f);  // flipped: positive is away from the user
    EXPECT_EQ(out[3].type, EventType::WindowResized);
    EXPECT_EQ(out[3].data1, 400);
    EXPECT_EQ(out[3].data2, 300);
    EXPECT_EQ(out[4].type, EventType::Quit);

    out.clear();
    poll_events(out);  // each SDL event is read once
    EXPECT_TRUE(out.empty());
}

TEST_F(SdlEvents, DevicesTouchesAndWindowStatesKeepTheirIds) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = SDL_TOUCH_MOUSEID;
    push(e);
    e = {};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.which = 2;
    e.jaxis.axis = 1;
    e.jaxis.value = -20000;
    push(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 9;
    e.tfinger.x = 0.25f;
    push(e);
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SHOWN;
    push(e);
    post_event(virtual_key_event(5, true, 0));

    std::vector<Event> out;
    poll_events(out);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].type, EventType::MouseMotion);
    EXPECT_EQ(out[0].mouse.which, kTouchMouseId);
    EXPECT_EQ(out[1].type, EventType::JoystickAxisMotion);
    EXPECT_EQ(out[1].gamepad.which, 2);
    EXPECT_EQ(out[1].gamepad.axis, 1);
    EXPECT_EQ(out[1].gamepad.value, -20000);
    EXPECT_EQ(out[2].type, EventType::FingerDown);
    EXPECT_EQ(out[2].finger.touch_id, 9);
    EXPECT_FLOAT_EQ(out[2].finger.x, 0.25f);
    EXPECT_EQ(out[3].type, EventType::WindowShown);
    // Posted virtual events come after SDL's own, once.
    EXPECT_EQ(out[4].key.keyboard_id, kVirtualKeyboardId);
    out.clear();
    poll_events(out);
    EXPECT_TRUE(out.empty());
}

TEST(VirtualKeys, CarryTheActionUnderTheVirtualKeyboard) {
    const Event down = virtual_key_event(17, true, 1234);
    EXPECT_EQ(down.type, EventType::KeyDown);
    EXPECT_EQ(down.key.keyboard_id, kVirtualKeyboardId);
    EXPECT_EQ(down.key.raw, 17);
    EXPECT_EQ(down.timestamp_ns, 1234u);
    EXPECT_EQ(virtual_key_event(17, false, 0).type, EventType::KeyUp);
}

}  // namespace
}  // namespace voidhaul::platform::sdl
