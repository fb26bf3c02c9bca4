#include "game/bases/comm_caption_name.h"

namespace voidhaul::game {
namespace {

const std::string* name_in(const std::map<std::int32_t, std::string>* names, std::int32_t id) {
    if (names == nullptr) return nullptr;
    const auto it = names->find(id);
    return it == names->end() ? nullptr : &it->second;
}

}  // namespace

const std::string* comm_base_name(std::int32_t base_id, const std::map<std::int32_t, std::string>* first_names,
                                  const std::map<std::int32_t, std::string>* second_names, bool classic) {
    if (const std::string* first = name_in(first_names, base_id)) return first;
    return classic ? nullptr : name_in(second_names, base_id);
}

std::string comm_caption_name(sim::comms::SpeakerKind kind, std::int32_t speaker_id,
                              const std::map<std::int32_t, std::string>* first_names,
                              const std::map<std::int32_t, std::string>* second_names,
                              const std::string& fallback, bool classic) {
    std::string name = fallback;
    if (kind == sim::comms::SpeakerKind::kBase) {
        if (const std::string* base = comm_base_name(speaker_id, first_names, second_names, classic)) name = *base;
    }
    if (classic || name.size() <= 18) return name;
    constexpr std::size_t kLimit = 18 - 3;
    name.resize(kLimit);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name + "...";
}

}  // namespace voidhaul::game
