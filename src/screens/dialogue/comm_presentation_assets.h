#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "formats/archive/pak.h"
#include "formats/archive/tre.h"
#include "formats/assets/shp.h"
#include "formats/assets/voc.h"
#include "formats/tables/aids.h"
#include "game/mod_records/mod_comm_media.h"

// The faces and voice banks of the in-flight comms, loaded once from the stock archive.
// Face ids: 0-299 the first stock table, 300-999 the second (record id - 300), 1000 and up
// mod faces.
namespace voidhaul::screens {

struct CommPresentationAssets {
    game::ModCommMedia mod_comm_media;
    std::vector<aids::MfdFaceRecord> face_table_1;  // \MFDFACES.IFF
    std::vector<aids::MfdFaceRecord> face_table_2;  // \MFDFACE2.IFF
    // Decoded stock faces; a face whose shape does not decode is kept as an empty list.
    std::map<std::int32_t, std::vector<shp::Image>> frame_cache;
    std::vector<std::uint8_t> speech_archive;  // SPEECH.PAK
    std::vector<pak::Entry> voice_banks;       // each a PAK of VOC clips

    // (Re)loads the stock faces and voice banks; missing or unreadable files leave them empty.
    void load(const std::vector<tre::Entry>& entries, const std::vector<unsigned char>& archive);
    // The voice clip of a bank (-1 none, 0 and up a stock bank, -2 and below a mod voice) and
    // slot; an empty sample when there is none or it cannot be read.
    voc::Sample speech_clip(std::int8_t bank, std::int32_t slot) const;
    // The frames of a face, a stock face decoded on first use; null when it has none.
    const std::vector<shp::Image>* face_frames(std::int32_t face_id);
};

}  // namespace voidhaul::screens
