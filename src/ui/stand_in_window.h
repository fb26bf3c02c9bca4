#pragma once

#include <optional>
#include <utility>

// What the application sees of one toolkit window whose drawing is not built yet: whether it
// shows and the request it made. Such a window takes no event, so it can never hold the game.
namespace voidhaul::ui {

template <typename Request>
struct StandInWindow {
    bool visible = false;
    std::optional<Request> request;

    void open() { visible = true; }
    void close() { visible = false; }
    void post(Request r) { request = std::move(r); }
    std::optional<Request> take_request() { return std::exchange(request, std::nullopt); }
};

}  // namespace voidhaul::ui
