// In-flight comm faces and voices from outside bytes: a u16 length and that many bytes of
// \MFDFACES.IFF, a u16 length and that many of \MFDFACE2.IFF, the rest SPEECH.PAK, laid into
// an archive image. Loading and asking for faces and clips must neither throw nor crash, and
// a face answered has frames.
#include "screens/comm_presentation_assets.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

std::span<const std::uint8_t> take_sized(std::span<const std::uint8_t>& rest) {
    if (rest.size() < 2) return {};
    const std::size_t n = std::min<std::size_t>(rest[0] | (rest[1] << 8), rest.size() - 2);
    const std::span<const std::uint8_t> part = rest.subspan(2, n);
    rest = rest.subspan(2 + n);
    return part;
}

void put_u32(std::vector<unsigned char>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// A TRE image: u32 count, u32 reserved, 74-byte records (flag, 65-byte path, u32 offset,
// u32 length), then the files.
std::vector<unsigned char> archive_of(const std::vector<std::pair<std::string, std::span<const std::uint8_t>>>& files) {
    std::vector<unsigned char> image(8 + 74 * files.size(), 0);
    put_u32(image, 0, static_cast<std::uint32_t>(files.size()));
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::size_t record = 8 + 74 * i;
        std::copy(files[i].first.begin(), files[i].first.end(), image.begin() + record + 1);
        put_u32(image, record + 66, static_cast<std::uint32_t>(image.size()));
        put_u32(image, record + 70, static_cast<std::uint32_t>(files[i].second.size()));
        image.insert(image.end(), files[i].second.begin(), files[i].second.end());
    }
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> rest(data, size);
    const auto table_1 = take_sized(rest);
    const auto table_2 = take_sized(rest);
    const std::vector<unsigned char> image =
        archive_of({{"\\MFDFACES.IFF", table_1}, {"\\MFDFACE2.IFF", table_2}, {"SPEECH.PAK", rest}});
    std::vector<voidhaul::tre::Entry> entries;
    try {
        entries = voidhaul::tre::read_entries(image);
    } catch (...) {
        return 0;
    }
    voidhaul::screens::CommPresentationAssets assets;
    assets.load(entries, image);
    for (const std::int32_t id : {-1, 0, 1, 2, 3, 299, 300, 301, 302, 999, 1000}) {
        const auto* frames = assets.face_frames(id);
        if (frames && frames->empty()) __builtin_trap();
        if (assets.face_frames(id) != frames) __builtin_trap();
    }
    for (const std::int8_t bank : {-2, -1, 0, 1, 2, 3})
        for (const std::int32_t slot : {-1, 0, 1, 2}) {
            const auto clip = assets.speech_clip(bank, slot);
            if (clip.rate == 0 && !clip.data.empty()) __builtin_trap();
        }
    return 0;
}
