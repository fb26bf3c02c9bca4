#pragma once

#include <string>
#include <utility>
#include <vector>

#include "fixtures/appearance_writer.h"
#include "fixtures/ship_type_writer.h"
#include "fixtures/tre_writer.h"
#include "formats/archive/tre.h"
#include "game/npc/hull_data.h"

// A small archive of ship types and appearances for the NPC hull tests.
namespace voidhaul::game::testing {

struct HullArchive {
    fixtures::TreWriter writer;
    std::vector<unsigned char> image;
    std::vector<tre::Entry> entries;
    std::vector<shields::ShieldTier> shield_tiers;
    std::vector<skeleton::Entry> skeletons;
    std::vector<energy::GeneratorComponent> components;

    // An appearance with `frames` views and the radius.
    HullArchive& appearance(const std::string& ship_class, std::size_t frames = 37, std::uint16_t radius = 40) {
        writer.add("DATA\\APPEARNC\\" + ship_class + ".IFF",
                   fixtures::ship_appearance_file({fixtures::iff_chunk("VSHP", fixtures::vshp_frames(frames)),
                                                   fixtures::bm3d_info(30, 30, 1, 60, radius)}));
        return *this;
    }
    HullArchive& type(const std::string& key, const fixtures::ShipTypeFixture& f) {
        writer.add("DATA\\TYPES\\" + key + ".IFF", fixtures::ship_type_file(f));
        return *this;
    }
    HullArchive& file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        writer.add(path, bytes);
        return *this;
    }
    NpcArchive build() {
        const std::vector<std::uint8_t> bytes = writer.build();
        image.assign(bytes.begin(), bytes.end());
        entries = tre::read_entries(image);
        return {&entries, &image};
    }
    NpcStockTables tables() const { return {&shield_tiers, &skeletons, &components}; }
};

}  // namespace voidhaul::game::testing
