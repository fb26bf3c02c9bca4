#include "formats/assets/voc.h"

#include <algorithm>
#include <cstring>

namespace voidhaul::voc {

namespace {

constexpr char kMagic[] = "Creative Voice File\x1A";
constexpr std::size_t kMagicBytes = 20;

enum : std::uint8_t {
    kBlockEnd = 0,
    kBlockSound = 1,
    kBlockContinue = 2,
};

constexpr std::uint8_t kCodecPlain8 = 0;

}  // namespace

Sample decode(const std::vector<std::uint8_t>& bytes) {
    Sample out;
    if (bytes.size() < kMagicBytes + 2 || std::memcmp(bytes.data(), kMagic, kMagicBytes) != 0) return out;
    std::size_t at = static_cast<std::size_t>(bytes[20]) | (static_cast<std::size_t>(bytes[21]) << 8);
    if (at < kMagicBytes + 2) return out;
    bool have_rate = false;
    // Continuation blocks belong to the sound block before them; they count only after a
    // plain one.
    bool last_plain = false;
    std::vector<std::uint8_t> data;
    std::uint32_t rate = 0;
    while (at < bytes.size()) {
        const std::uint8_t type = bytes[at];
        if (type == kBlockEnd || bytes.size() - at < 4) break;
        const std::size_t declared = static_cast<std::size_t>(bytes[at + 1]) |
                                     (static_cast<std::size_t>(bytes[at + 2]) << 8) |
                                     (static_cast<std::size_t>(bytes[at + 3]) << 16);
        const std::size_t begin = at + 4;
        const std::size_t length = std::min(declared, bytes.size() - begin);
        if (type == kBlockSound) {
            if (length < 2) break;
            const std::uint8_t time_constant = bytes[begin];
            const std::uint8_t codec = bytes[begin + 1];
            if (!have_rate) {
                rate = 1'000'000u / (256u - time_constant);
                have_rate = true;
            }
            last_plain = codec == kCodecPlain8;
            if (last_plain) data.insert(data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(begin + 2),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(begin + length));
        } else if (type == kBlockContinue) {
            if (last_plain) data.insert(data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(begin),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(begin + length));
        }
        if (length < declared) break;
        at = begin + length;
    }
    if (!have_rate) return out;
    out.rate = rate;
    out.data = std::move(data);
    return out;
}

float duration_s(const Sample& sample) {
    if (sample.rate == 0) return 0.0f;
    return static_cast<float>(sample.data.size()) / static_cast<float>(sample.rate);
}

}  // namespace voidhaul::voc
