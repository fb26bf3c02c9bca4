#include "game/mod_records/ship_frame_set.h"

namespace voidhaul::ship_mods {

std::shared_ptr<const ShipFrameSet::Frames> ShipFrameSet::decode() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!frames_) {
        std::vector<std::string> warnings;
        Frames frames = decoder_ ? decoder_(warnings) : Frames{};
        frames_ = std::make_shared<const Frames>(std::move(frames));
        for (std::string& w : warnings) warnings_.push_back(std::move(w));
    }
    return frames_;
}

std::vector<std::string> ShipFrameSet::take_warnings() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    out.swap(warnings_);
    return out;
}

}  // namespace voidhaul::ship_mods
