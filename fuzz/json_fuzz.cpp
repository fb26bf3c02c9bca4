// Strict JSON: any bytes give a value or an error, and a value that was read, written and read
// again is the same value and writes the same text. The value read lives in its document's
// arena; changed the same way as a copy on the heap, it stays equal to that copy.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "util/json.h"

namespace {

using voidhaul::json::Value;

// Moves the first element and the first member of every container to its end, and doubles
// every string.
void rotate(Value& v) {
    for (auto& item : v.items) rotate(item);
    for (auto& member : v.members) rotate(member.second);
    if (!v.items.empty()) {
        Value first = std::move(v.items.front());
        v.items.erase(v.items.begin());
        v.items.push_back(std::move(first));
    }
    if (!v.members.empty()) {
        auto first = std::move(v.members.front());
        v.members.erase(v.members.begin());
        v.members.push_back(std::move(first));
    }
    if (v.kind == Value::Kind::String) v.text.append(v.text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voidhaul;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto value = json::parse(text, &error);
    if (!value) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string written = json::serialize(*value);
    const auto again = json::parse(written, &error);
    if (!again || !(*again == *value)) std::abort();
    if (json::serialize(*again) != written) std::abort();
    Value copy = *value;
    rotate(*value);
    rotate(copy);
    if (!(copy == *value) || json::serialize(copy) != json::serialize(*value)) std::abort();
    return 0;
}
