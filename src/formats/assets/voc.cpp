#include "formats/assets/voc.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "util/byte_cursor.h"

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
    ByteCursor file(bytes);
    if (!file.starts_with(std::string_view(kMagic, kMagicBytes)) || !file.skip(kMagicBytes)) return out;
    const std::optional<std::uint16_t> first_block = file.u16_le();
    if (!first_block || *first_block < kMagicBytes + 2) return out;
    ByteCursor blocks = file.from(*first_block);
    bool have_rate = false;
    // Continuation blocks belong to the sound block before them; they count only after a
    // plain one.
    bool last_plain = false;
    std::vector<std::uint8_t> data;
    std::uint32_t rate = 0;
    while (blocks.remaining() > 0) {
        const std::uint8_t type = *blocks.u8();
        if (type == kBlockEnd) break;
        const std::optional<std::uint32_t> declared = blocks.u24_le();
        if (!declared) break;
        const std::size_t length = std::min<std::size_t>(*declared, blocks.remaining());
        ByteCursor body = blocks.sub(length);
        if (type == kBlockSound) {
            const std::optional<std::uint8_t> time_constant = body.u8();
            const std::optional<std::uint8_t> codec = body.u8();
            if (!time_constant || !codec) break;
            if (!have_rate) {
                rate = 1'000'000u / (256u - *time_constant);
                have_rate = true;
            }
            last_plain = *codec == kCodecPlain8;
            if (last_plain) data.insert(data.end(), body.rest().begin(), body.rest().end());
        } else if (type == kBlockContinue) {
            if (last_plain) data.insert(data.end(), body.rest().begin(), body.rest().end());
        }
        if (length < *declared) break;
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
