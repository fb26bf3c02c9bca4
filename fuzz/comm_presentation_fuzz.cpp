// In-flight comm faces and voices from outside bytes: a u16 length and that many bytes of
// \MFDFACES.IFF, a u16 length and that many of \MFDFACE2.IFF, the rest SPEECH.PAK, laid into
// an archive image. Loading and asking for faces and clips must neither throw nor crash, and
// a face answered has frames.
#include "screens/dialogue/comm_presentation_assets.h"

#include "fuzz_archive.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> rest(data, size);
    const auto table_1 = take_sized(rest);
    const auto table_2 = take_sized(rest);
    const std::vector<unsigned char> image = voidhaul::fuzzing::archive_of({
        {"\\MFDFACES.IFF", {table_1.begin(), table_1.end()}},
        {"\\MFDFACE2.IFF", {table_2.begin(), table_2.end()}},
        {"SPEECH.PAK", {rest.begin(), rest.end()}},
    });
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
