#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "formats/assets/shp.h"
#include "formats/assets/voc.h"

// Comm faces and voices that mods supply, kept once their background load has finished:
// faces by face id (1000 and up), voice clips by voice bank (-2 and below) and slot.
namespace voidhaul::game {

struct ModCommMedia {
    // A mod face as declared: the stock face shown until it has loaded, and its number of talk
    // pictures (counted from the declaration, loaded or not).
    struct FaceInfo {
        std::int32_t fallback = -1;
        std::int32_t overlay_count = 0;
    };

    std::map<std::int32_t, FaceInfo> declared_faces;
    std::map<std::int32_t, std::vector<shp::Image>> faces;
    std::map<std::pair<std::int32_t, std::int32_t>, voc::Sample> clips;
    // One line for each background load that failed and has not been polled yet.
    std::vector<std::string> failures;

    // Takes the failure lines gathered since the last call; empty when nothing failed.
    std::vector<std::string> poll();

    // The frames of a loaded mod face; null until it has loaded or when it has none.
    const std::vector<shp::Image>* face_frames(std::int32_t face_id) const;
    // Ids below 1000 unchanged; a mod face itself once loaded, else its fallback; -1 for an
    // undeclared mod face.
    std::int32_t face_to_show(std::int32_t face_id) const;
    // Talk pictures of a declared mod face; 0 otherwise.
    std::int32_t overlay_count(std::int32_t face_id) const;
    // The voice clip of a mod voice; null until it has loaded.
    const voc::Sample* clip(std::int32_t bank, std::int32_t slot) const;
};

}  // namespace voidhaul::game
