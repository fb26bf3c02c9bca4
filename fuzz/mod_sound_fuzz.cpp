// Weapons-mod sounds: the whole input decoded as a WAV (through libsndfile, from memory) or a
// VOC file, and the half-volume twin made of what decodes.
#include "mods/media/mod_sound.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace {

namespace mod_media = voidhaul::mod_media;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto sample = mod_media::decode_sound(std::span<const std::uint8_t>(data, size), &error);
    if (!sample) {
        check(!error.empty());
        return 0;
    }
    check(sample->rate > 0 && !sample->data.empty() && sample->data.size() <= mod_media::kMaxSoundSamples);
    const auto half = mod_media::half_volume(*sample);
    check(half.rate == sample->rate && half.data.size() == sample->data.size());
    for (const std::uint8_t v : half.data) check(v >= 64 && v <= 191);
    return 0;
}
