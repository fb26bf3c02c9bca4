#include "game/mod_comm_media.h"

namespace voidhaul::game {

const std::vector<shp::Image>* ModCommMedia::face_frames(std::int32_t face_id) const {
    const auto it = faces.find(face_id);
    if (it == faces.end() || it->second.empty()) return nullptr;
    return &it->second;
}

}  // namespace voidhaul::game
