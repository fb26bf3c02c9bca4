#include "mods/media/mod_sound.h"

#include "mods/media/mod_media.h"
#include "platform/os/mod_limits.h"
#include "util/byte_cursor.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace voidhaul::mod_media {

namespace {

constexpr std::string_view kVocSignature = "Creative Voice File\x1a";
constexpr sf_count_t kChunkFrames = 4096;
constexpr int kMaxChannels = 64;

std::optional<voc::Sample> fail(std::string* error, const char* text) {
    if (error) *error = text;
    return std::nullopt;
}

// libsndfile reads through these from the bytes in memory.
struct MemoryFile {
    std::span<const std::uint8_t> bytes;
    sf_count_t position = 0;
};

sf_count_t mem_length(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t mem_seek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t size = static_cast<sf_count_t>(f->bytes.size());
    sf_count_t base = 0;
    if (whence == SEEK_CUR) base = f->position;
    if (whence == SEEK_END) base = size;
    // Out-of-range targets are clamped, so a damaged header cannot overflow the position.
    if (offset < -base) offset = -base;
    if (offset > size - base) offset = size - base;
    f->position = base + offset;
    return f->position;
}

sf_count_t mem_read(void* out, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t left = static_cast<sf_count_t>(f->bytes.size()) - f->position;
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, left);
    if (n > 0) std::memcpy(out, f->bytes.data() + f->position, static_cast<std::size_t>(n));
    f->position += n;
    return n;
}

sf_count_t mem_write(const void*, sf_count_t, void*) { return 0; }

sf_count_t mem_tell(void* user) { return static_cast<MemoryFile*>(user)->position; }

std::optional<voc::Sample> decode_wav(std::span<const std::uint8_t> bytes, std::string* error) {
    // Only a RIFF WAVE reaches libsndfile: its MPEG, FLAC and Ogg decoders have no business
    // with a mod's sound file.
    const ByteCursor header(bytes);
    if (!header.starts_with("RIFF") || !header.from(8).starts_with("WAVE")) {
        return fail(error, "not a decodable WAV or VOC sound");
    }
    SF_VIRTUAL_IO io{mem_length, mem_seek, mem_read, mem_write, mem_tell};
    MemoryFile file{bytes, 0};
    SF_INFO info{};
    SNDFILE* raw = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!raw) return fail(error, "not a decodable WAV or VOC sound");
    const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> sound(raw, sf_close);
    const int type = info.format & SF_FORMAT_TYPEMASK;
    if (type != SF_FORMAT_WAV && type != SF_FORMAT_WAVEX) return fail(error, "not a decodable WAV or VOC sound");
    if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate < 1) {
        return fail(error, "not a decodable WAV or VOC sound");
    }
    voc::Sample out;
    out.rate = static_cast<std::uint32_t>(info.samplerate);
    // The header's frame count is not trusted: the samples grow with what is really read.
    std::vector<short> chunk(static_cast<std::size_t>(kChunkFrames) * static_cast<std::size_t>(info.channels));
    for (;;) {
        const sf_count_t frames = sf_readf_short(sound.get(), chunk.data(), kChunkFrames);
        if (frames <= 0) break;
        if (out.data.size() + static_cast<std::uint64_t>(frames) > kMaxSoundSamples) {
            return fail(error, "sound is longer than the limit of 8388608 samples");
        }
        for (sf_count_t f = 0; f < frames; ++f) {
            std::int32_t sum = 0;
            for (int c = 0; c < info.channels; ++c) sum += chunk[static_cast<std::size_t>(f * info.channels + c)];
            const std::int32_t mono = sum / info.channels;
            out.data.push_back(static_cast<std::uint8_t>((mono >> 8) + 128));
        }
    }
    if (out.data.empty()) return fail(error, "not a decodable WAV or VOC sound (no samples)");
    return out;
}

}  // namespace

std::optional<voc::Sample> decode_sound(std::span<const std::uint8_t> bytes, std::string* error) {
    if (ByteCursor(bytes).starts_with(kVocSignature)) {
        voc::Sample sample = voc::decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        if (sample.rate == 0 || sample.data.empty()) return fail(error, "not a decodable WAV or VOC sound");
        if (sample.data.size() > kMaxSoundSamples) return fail(error, "sound is longer than the limit of 8388608 samples");
        return sample;
    }
    return decode_wav(bytes, error);
}

std::optional<voc::Sample> load_sound_file(const std::string& path, std::string* error) {
    std::vector<std::uint8_t> bytes;
    if (!mod_limits::read_limited(path, kMaxMediaFileBytes, "a mod's image or sound file", bytes, error)) {
        return std::nullopt;
    }
    std::optional<voc::Sample> sample = decode_sound(bytes, error);
    if (sample) sample->name = path;
    return sample;
}

voc::Sample half_volume(const voc::Sample& sample) {
    voc::Sample out = sample;
    for (std::uint8_t& v : out.data) v = static_cast<std::uint8_t>(128 + (std::int32_t{v} - 128) / 2);
    return out;
}

}  // namespace voidhaul::mod_media
