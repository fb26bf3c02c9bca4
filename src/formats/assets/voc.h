#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Creative VOC sounds of the stock data: 8-bit unsigned mono samples at one rate.
namespace voidhaul::voc {

struct Sample {
    std::string name;  // the archive entry it came from, for the log
    std::uint32_t rate = 0;  // samples a second; 0 for an empty or unsupported file
    std::vector<std::uint8_t> data;
};

// Reads the header ("Creative Voice File", 0x1A, header size) and the blocks after it: the
// rate is 1 000 000 / (256 - time constant) of the first sound block, the data the samples
// of every uncompressed sound block and its continuations. A block cut short by the end of
// the file gives what is there. Anything else unreadable gives rate 0 and no data.
Sample decode(const std::vector<std::uint8_t>& bytes);

// Samples divided by the rate; 0 when the rate is 0.
float duration_s(const Sample& sample);

}  // namespace voidhaul::voc
