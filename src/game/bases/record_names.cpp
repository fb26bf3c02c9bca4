#include "game/bases/record_names.h"

#include "formats/texts/archive_text.h"
#include "game/universe/mod_base.h"
#include "game/mod_records/weapon_defs.h"

namespace voidhaul::game {

std::map<int, std::string> base_record_names(const JumpRegistry& registry, unsigned int system,
                                             const std::vector<sectors::BaseRecord>& records, bool expansion) {
    std::map<int, std::string> out;
    const bool built = registry.engine_built(system) != nullptr;
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::string name;
        if (built) {
            if (auto p = mod_base_at(registry, system, base_record_position(records[i]), {})) name = std::move(p->name);
        } else {
            name = archive_text::base_name(records[i].code, expansion);
        }
        if (!name.empty()) out[static_cast<int>(i)] = std::move(name);
    }
    return out;
}

std::map<int, std::string> mod_base_comm_names(const JumpRegistry& registry, unsigned int system,
                                               const std::vector<sectors::BaseRecord>& records,
                                               std::string_view language) {
    std::map<int, std::string> out;
    if (registry.engine_built(system) == nullptr) return out;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto p = mod_base_at(registry, system, base_record_position(records[i]), {});
        if (!p) continue;
        std::string name = weapons_mods::display_name(p->comm_name, language);
        if (!name.empty()) out[static_cast<int>(i)] = std::move(name);
    }
    return out;
}

}  // namespace voidhaul::game
