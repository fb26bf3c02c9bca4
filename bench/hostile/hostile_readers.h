#pragma once

#include "hostile/hostile_inputs.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace voidhaul::hostile {

// One reader of stock files. IFF readers name their top FORM type and the tags they know, and
// get every IFF shape; the others name the inputs made for them (see make_special).
struct Reader {
    std::string name;
    std::string root;
    std::vector<std::string> tags;
    std::vector<std::string> special;
    // Runs the reader; returns a number taken from the result so it is not optimised away.
    std::function<std::size_t(const Bytes&)> run;
};

const std::vector<Reader>& readers();

// The named non-IFF input of `size` bytes.
Bytes make_special(const std::string& name, std::size_t size);
std::vector<std::string> special_names();
// The fixed-size inputs of a few kilobytes (the reproducers' shapes), held to tighter limits:
// a small input must give small work.
bool is_small_input(const std::string& name);
inline constexpr double kSmallInputLimitMs = 1000;
inline constexpr double kSmallInputLimitMb = 64;

}  // namespace voidhaul::hostile
