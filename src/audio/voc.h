#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A decoded VOC sound of the stock data: 8-bit unsigned mono samples at one rate.
namespace voidhaul::voc {

struct Sample {
    std::string name;  // the archive entry it came from, for the log
    std::uint32_t rate = 0;
    std::vector<std::uint8_t> pcm;
};

}  // namespace voidhaul::voc
