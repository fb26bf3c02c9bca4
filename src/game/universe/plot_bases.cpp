#include "game/universe/plot_bases.h"

#include <algorithm>

#include "formats/missions/plotmsns.h"
#include "util/ascii.h"

namespace voidhaul::game {

namespace {

constexpr std::uint8_t kDeliverObjective = 0xD1;
constexpr const char* kStoryConversation = "a story conversation there (GAMEFLOW.IFF)";
constexpr const char* kEntryScript = "its entry script moves the plot (GAMEFLOW.IFF)";

void add_reason(std::vector<universe::PlotBase>& bases, std::uint8_t code, const std::string& sentence) {
    for (universe::PlotBase& base : bases) {
        if (base.code != code) continue;
        if (base.reasons.find(sentence) == std::string::npos) base.reasons += "; " + sentence;
        return;
    }
    bases.push_back({code, sentence});
}

}  // namespace

std::vector<std::pair<std::string, mission::Mission>> plot_missions(const std::vector<tre::Entry>& entries,
                                                                    const std::vector<unsigned char>& archive) {
    std::vector<std::pair<std::string, mission::Mission>> out;
    const tre::Entry* table = tre::find_entry(entries, "PLOTMSNS.IFF");
    if (table == nullptr) return out;
    for (const plotmsns::Entry& plot : plotmsns::parse_plotmsns(tre::extract(archive, *table))) {
        std::string name = ascii::upper(plot.name);
        const tre::Entry* file = tre::find_entry(entries, "\\MISSIONS\\" + name + ".IFF");
        if (file == nullptr) continue;
        if (std::optional<mission::Mission> read = mission::read_mission(tre::extract(archive, *file))) {
            out.emplace_back(std::move(name), std::move(*read));
        }
    }
    return out;
}

std::vector<universe::PlotBase> plot_bases(const std::vector<tre::Entry>& entries,
                                           const std::vector<unsigned char>& archive) {
    const auto missions = plot_missions(entries, archive);
    const tre::Entry* flow_entry = tre::find_entry(entries, "GAMEFLOW.IFF");
    if (flow_entry == nullptr) return plot_bases_from(missions, nullptr);
    const gameflow::GameFlow flow = gameflow::parse_gameflow(tre::extract(archive, *flow_entry));
    return plot_bases_from(missions, &flow);
}

std::vector<universe::PlotBase> plot_bases_from(const std::vector<std::pair<std::string, mission::Mission>>& missions,
                                                const gameflow::GameFlow* flow) {
    std::vector<universe::PlotBase> bases;
    for (const auto& [name, mission] : missions) {
        const std::string sentence = "the plot mission " + name + " delivers there";
        if (mission.cargo) add_reason(bases, mission.cargo->destination_base, sentence);
        for (const mission::ProgObjective& objective : mission.objectives) {
            if (objective.type == kDeliverObjective) add_reason(bases, objective.operand, sentence);
        }
    }
    if (flow != nullptr) {
        for (const gameflow::SpriteRule& rule : flow->sprite_rules) {
            if (!rule.requirements.empty()) add_reason(bases, rule.base, kStoryConversation);
        }
        for (const gameflow::BaseInfo& info : flow->bases) {
            // Effects are (code, value) pairs: a '$' or '*' in a value position is no code.
            for (std::size_t at = 0; at + 1 < info.effect.size(); at += 2) {
                if (info.effect[at] == '$' || info.effect[at] == '*') add_reason(bases, info.base, kEntryScript);
            }
        }
    }
    std::stable_sort(bases.begin(), bases.end(), [](const auto& a, const auto& b) { return a.code < b.code; });
    return bases;
}

}  // namespace voidhaul::game
