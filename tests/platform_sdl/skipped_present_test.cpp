#include "platform/sdl/skipped_present.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace voidhaul {
namespace {

TEST(SkippedPresent, AnEventEndsTheWaitAndStaysQueued) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_FALSE(screens::wait_after_skipped_present());
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    EXPECT_TRUE(screens::wait_after_skipped_present());
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_USEREVENT, SDL_USEREVENT), 1);
    SDL_Quit();
}

}  // namespace
}  // namespace voidhaul
