#include "screens/dialogue/comm_presentation_assets.h"

#include <exception>
#include <optional>

#include "platform/logging/client_log.h"

namespace voidhaul::screens {
namespace {

// An entry that is missing or cannot be extracted counts as absent.
std::optional<std::vector<unsigned char>> archive_file(const std::vector<tre::Entry>& entries,
                                                       const std::vector<unsigned char>& archive, const char* name) {
    const tre::Entry* entry = tre::find_entry(entries, name);
    if (!entry) return std::nullopt;
    try {
        return tre::extract(archive, *entry);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

void CommPresentationAssets::load(const std::vector<tre::Entry>& entries, const std::vector<unsigned char>& archive) {
    face_table_1.clear();
    face_table_2.clear();
    frame_cache.clear();
    speech_archive.clear();
    voice_banks.clear();
    if (const auto bytes = archive_file(entries, archive, "\\MFDFACES.IFF")) face_table_1 = aids::parse_mfd_face_table(*bytes);
    if (const auto bytes = archive_file(entries, archive, "\\MFDFACE2.IFF")) face_table_2 = aids::parse_mfd_face_table(*bytes);
    if (auto bytes = archive_file(entries, archive, "SPEECH.PAK")) {
        speech_archive = std::move(*bytes);
        try {
            voice_banks = pak::parse(speech_archive);
        } catch (const std::exception&) {
            voice_banks.clear();
        }
    }
    log_message(Info, "comms", "in-flight faces: %zu + %zu records, SPEECH.PAK: %zu voice banks", face_table_1.size(),
                face_table_2.size(), voice_banks.size());
}

voc::Sample CommPresentationAssets::speech_clip(std::int8_t bank, std::int32_t slot) const {
    if (bank <= -2) {
        const voc::Sample* clip = mod_comm_media.clip(bank, slot);
        if (!clip) return {};
        voc::Sample copy;
        copy.rate = clip->rate;
        copy.data = clip->data;
        return copy;
    }
    // A bank byte of 255 is -1: no voice.
    const std::size_t index = static_cast<std::uint8_t>(bank);
    if (index >= voice_banks.size() || slot < 0) return {};
    try {
        const std::vector<std::uint8_t> bank_bytes = pak::extract(speech_archive, voice_banks[index]);
        const std::vector<pak::Entry> clips = pak::parse(bank_bytes);
        if (static_cast<std::size_t>(slot) >= clips.size()) return {};
        return voc::decode(pak::extract(bank_bytes, clips[static_cast<std::size_t>(slot)]));
    } catch (const std::exception&) {
        return {};
    }
}

const std::vector<shp::Image>* CommPresentationAssets::face_frames(std::int32_t face_id) {
    if (face_id < 0) return nullptr;
    if (face_id >= 1000) return mod_comm_media.face_frames(face_id);
    auto cached = frame_cache.find(face_id);
    if (cached == frame_cache.end()) {
        const std::vector<aids::MfdFaceRecord>& table = face_id < 300 ? face_table_1 : face_table_2;
        const std::size_t index = static_cast<std::size_t>(face_id < 300 ? face_id : face_id - 300);
        std::vector<shp::Image> frames;
        if (index < table.size() && !table[index].shape.empty()) frames = shp::parse_shp(table[index].shape);
        cached = frame_cache.emplace(face_id, std::move(frames)).first;
    }
    return cached->second.empty() ? nullptr : &cached->second;
}

}  // namespace voidhaul::screens
