#pragma once

#include <optional>
#include <string>

#include "platform/sdl/events.h"

// The pilot portrait picker.
namespace voidhaul::ui {

struct PortraitRequest {
    std::string path;  // the picture chosen
};

void portrait_picker_open();
void portrait_picker_close();
bool portrait_picker_visible();
bool portrait_picker_handle_event(const platform::sdl::Event& event);
void portrait_picker_post_request(const PortraitRequest& request);
std::optional<PortraitRequest> portrait_picker_take_request();

}  // namespace voidhaul::ui
