#pragma once

// Small stock archives for the plot-base and plot-mission tests: PLOTMSNS.IFF, mission files
// under \MISSIONS\ and GAMEFLOW.IFF, written with the fixture writers.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/mission_writer.h"
#include "fixtures/plot_table_writer.h"
#include "fixtures/tre_writer.h"
#include "formats/archive/tre.h"

namespace voidhaul::test {

struct TestArchive {
    std::vector<unsigned char> image;
    std::vector<tre::Entry> entries;
};

inline TestArchive read_archive(const fixtures::TreWriter& writer) {
    TestArchive archive;
    const std::vector<std::uint8_t> bytes = writer.build();
    archive.image.assign(bytes.begin(), bytes.end());
    archive.entries = tre::read_entries(archive.image);
    return archive;
}

inline std::vector<std::uint8_t> plot_table(const std::vector<std::string>& names) {
    fixtures::PlotTableSpec spec;
    for (const std::string& name : names) spec.records.push_back({name});
    return fixtures::write_plot_table(spec);
}

// A mission delivering to `cargo_base` (when given) with objectives 0xD1 to `deliver_bases`,
// participants and scenes in the given systems.
inline fixtures::MissionSpec plot_mission(std::optional<std::uint8_t> cargo_base,
                                          const std::vector<std::uint8_t>& deliver_bases = {},
                                          const std::vector<std::uint8_t>& participant_systems = {},
                                          const std::vector<std::uint8_t>& scene_systems = {}) {
    fixtures::MissionSpec spec;
    if (cargo_base) spec.cargo = std::array<std::uint8_t, 3>{*cargo_base, 1, 1};
    spec.script = true;
    spec.cast = {"PLAYER"};
    for (const std::uint8_t base : deliver_bases) spec.prog.insert(spec.prog.end(), {0xD1, base});
    spec.prog.insert(spec.prog.end(), {0, 0});
    fixtures::MissionParticipant player;
    player.cast_index = 0;
    player.objective_section = 0;
    player.system = 255;
    spec.participants.push_back(player);
    for (const std::uint8_t system : participant_systems) {
        fixtures::MissionParticipant p;
        p.system = system;
        spec.participants.push_back(p);
    }
    for (const std::uint8_t system : scene_systems) {
        fixtures::MissionScene scene;
        scene.system = system;
        spec.scenes.push_back(scene);
    }
    return spec;
}

}  // namespace voidhaul::test
