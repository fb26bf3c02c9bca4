#include "game/mod_comm_media.h"

namespace voidhaul::game {

const std::vector<shp::Image>* ModCommMedia::face_frames(std::int32_t face_id) const {
    const auto it = faces.find(face_id);
    if (it == faces.end() || it->second.empty()) return nullptr;
    return &it->second;
}

const voc::Sample* ModCommMedia::clip(std::int32_t bank, std::int32_t slot) const {
    const auto it = clips.find({bank, slot});
    return it == clips.end() ? nullptr : &it->second;
}

}  // namespace voidhaul::game
