#include "game/mod_records/mod_comm_media.h"

#include <utility>

namespace voidhaul::game {

std::vector<std::string> ModCommMedia::poll() { return std::exchange(failures, {}); }

const std::vector<shp::Image>* ModCommMedia::face_frames(std::int32_t face_id) const {
    const auto it = faces.find(face_id);
    if (it == faces.end() || it->second.empty()) return nullptr;
    return &it->second;
}

std::int32_t ModCommMedia::face_to_show(std::int32_t face_id) const {
    if (face_id < 1000) return face_id;
    const auto declared = declared_faces.find(face_id);
    if (face_frames(face_id)) return face_id;
    return declared == declared_faces.end() ? -1 : declared->second.fallback;
}

std::int32_t ModCommMedia::overlay_count(std::int32_t face_id) const {
    const auto declared = declared_faces.find(face_id);
    return declared == declared_faces.end() ? 0 : declared->second.overlay_count;
}

const voc::Sample* ModCommMedia::clip(std::int32_t bank, std::int32_t slot) const {
    const auto it = clips.find({bank, slot});
    return it == clips.end() ? nullptr : &it->second;
}

}  // namespace voidhaul::game
