// SPEECH.PAK: the clip table of any bytes; every duration is a finite number of seconds.
#include "sim/comms/data.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto table = voidhaul::sim::comms::speech_clip_table_from_pak(std::span<const std::uint8_t>(data, size));
    if (table.banks.size() > size / 4) __builtin_trap();
    for (const auto& bank : table.banks)
        for (const float seconds : bank)
            if (!std::isfinite(seconds) || seconds < 0.0f) __builtin_trap();
    return 0;
}
