#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "formats/assets/shp.h"

// One ships-mod frame set ("art.views", "art.burn", "art.mfd_target"): pictures a ships mod
// names, decoded into indexed frames once, on first use, from whichever thread asks first.
namespace voidhaul::ship_mods {

class ShipFrameSet {
public:
    using Frames = std::vector<shp::Image>;
    // Turns the set's pictures into frames, appending a line to `warnings` for each picture it
    // could not use. The ships-mod reader supplies it.
    using Decoder = std::function<Frames(std::vector<std::string>& warnings)>;

    ShipFrameSet(std::string name, Decoder decoder) : name(std::move(name)), decoder_(std::move(decoder)) {}

    std::string name;  // prefixes the set's warnings

    // The decoded frames, empty when nothing could be decoded; the decoder runs at most once.
    // Safe from any thread. An exception of the decoder propagates and the next call tries
    // again.
    std::shared_ptr<const Frames> decode() const;
    // The warnings gathered so far, each handed out once.
    std::vector<std::string> take_warnings() const;

private:
    Decoder decoder_;
    mutable std::mutex mutex_;
    mutable std::shared_ptr<const Frames> frames_;
    mutable std::vector<std::string> warnings_;
};

}  // namespace voidhaul::ship_mods
