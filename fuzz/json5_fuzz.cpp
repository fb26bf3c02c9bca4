// JSON5: any bytes give a value or an error; what was read is written as strict JSON that the
// strict reader accepts, equal to the value but for Infinity and NaN, which are written as null.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "util/json.h"
#include "util/json5.h"

namespace {

using voidhaul::json::Value;

void null_non_finite(Value& v) {
    if (voidhaul::json5::is_non_finite(v)) v = Value{};
    for (auto& item : v.items) null_non_finite(item);
    for (auto& member : v.members) null_non_finite(member.second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voidhaul;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto value = json5::parse(text, &error);
    if (!value) {
        if (error.empty()) std::abort();
        return 0;
    }
    const auto strict = json::parse(json::serialize(*value), &error);
    if (!strict) std::abort();
    null_non_finite(*value);
    if (!(*strict == *value)) std::abort();
    return 0;
}
