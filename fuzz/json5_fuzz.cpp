// JSON5: any bytes give a value or an error; what was read is written as strict JSON that the
// strict reader accepts, equal to the value but for Infinity and NaN, which are written as null.
// The value read lives in its document's arena; changed the same way as a copy on the heap, it
// stays equal to that copy.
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

// Puts a copy of the last element of every array (as read) in front, gives every object a
// member holding a copy of the object as read, and makes every number's text longer. Copies
// as read keep the growth linear in the depth.
void grow(Value& v) {
    const Value before = v;
    for (auto& item : v.items) grow(item);
    for (auto& member : v.members) grow(member.second);
    if (!before.items.empty()) v.items.insert(v.items.begin(), before.items.back());
    if (v.kind == Value::Kind::Object) v.set("copy of the object as read", before);
    if (v.kind == Value::Kind::Number) v.text += "0000000";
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
    Value copy = *value;
    grow(*value);
    grow(copy);
    if (!(copy == *value)) std::abort();
    return 0;
}
