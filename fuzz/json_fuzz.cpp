// Strict JSON: any bytes give a value or an error, and a value that was read, written and read
// again is the same value and writes the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "util/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voidhaul;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto value = json::parse(text, &error);
    if (!value) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string written = json::serialize(*value);
    const auto again = json::parse(written, &error);
    if (!again || !(*again == *value)) std::abort();
    if (json::serialize(*again) != written) std::abort();
    return 0;
}
