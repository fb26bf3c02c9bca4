#include "game/fleet/pilot_callsigns.h"

#include "game/fleet/callsigns_catalog.h"
#include "platform/os/small_file.h"
#include "util/json5.h"

namespace voidhaul::game {

namespace {

constexpr std::size_t kMaxFileBytes = 1024 * 1024;

std::vector<std::string>& list_in_effect() {
    static std::vector<std::string> list = [] {
        std::string error;
        return parse_pilot_callsigns(default_callsigns_json(), error).value_or(std::vector<std::string>{});
    }();
    return list;
}

}  // namespace

std::optional<std::vector<std::string>> parse_pilot_callsigns(std::string_view text, std::string& error) {
    const std::optional<json::Value> document = json5::parse(text, &error);
    if (!document) return std::nullopt;
    if (document->kind != json::Value::Kind::Array) {
        error = "not an array of callsigns";
        return std::nullopt;
    }
    if (document->items.size() > kMaxPilotCallsigns) {
        error = "more than " + std::to_string(kMaxPilotCallsigns) + " callsigns";
        return std::nullopt;
    }
    std::vector<std::string> out;
    for (std::size_t i = 0; i < document->items.size(); ++i) {
        const json::Text* name = document->items[i].as_string();
        if (!name || name->empty() || name->size() > kMaxPilotCallsignBytes) {
            error = "[" + std::to_string(i) + "]: not a callsign of 1 to " + std::to_string(kMaxPilotCallsignBytes) +
                    " bytes";
            return std::nullopt;
        }
        out.emplace_back(name->view());
    }
    return out;
}

bool load_pilot_callsigns(const std::string& path, std::string& error) {
    const platform::SmallFile file = platform::read_small_file(path, kMaxFileBytes);
    if (file.status != platform::SmallFileStatus::kRead) {
        error = file.error.empty() ? "could not be read" : file.error;
        return false;
    }
    std::optional<std::vector<std::string>> parsed = parse_pilot_callsigns(file.text, error);
    if (!parsed) return false;
    list_in_effect() = std::move(*parsed);
    return true;
}

const std::vector<std::string>& pilot_callsigns() { return list_in_effect(); }

}  // namespace voidhaul::game
