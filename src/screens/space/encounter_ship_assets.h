#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/archive/tre.h"
#include "formats/assets/pal.h"
#include "formats/assets/shp.h"
#include "game/missions/ships.h"
#include "game/npc/hull_data.h"
#include "game/mod_records/ship_mods.h"
#include "render/gpu/gpu.h"
#include "render/scene_draw.h"
#include "screens/space/hull_art_prefetch.h"

namespace voidhaul::screens {

// The GPU art of one encounter hull. Copies share the textures; the record that uploaded
// them lists them and its owner releases them.
struct EncounterHullGpu {
    struct FrameCentre {
        float x = 0;  // the hotspot, on the ship's centre, in picture pixels
        float y = 0;
        bool has_pixels = false;
    };

    // The class, ships-mod variant, display name, view geometry and size (`radius`, the
    // geometry's distance offset) are the art's; the rest are the simulation's.
    game::NpcHullStats stats;
    std::vector<GpuDrawItem> frames;  // one a view frame, in the view set's order
    std::vector<GpuDrawItem> mirrored;
    GpuDrawItem flipped;  // the last view upside down, for views from the opposite pole
    std::vector<FrameCentre> centres;
    std::int32_t max_width = 0;
    std::int32_t max_height = 0;
    std::vector<GpuDrawItem> burn_frames;  // empty: the hull has no flame
    std::vector<GpuDrawItem> burn_mirrored;
    std::vector<FrameCentre> burn_centres;
    GpuDrawItem burn_flipped;
    std::int32_t burn_ramp = 0;
    std::vector<shp::Image> mfd_target;
    bool art_pending = false;  // a placeholder until its pictures are installed
    // How the view-object display frames the hull: picture size in pixels and its centre.
    std::array<std::int32_t, 2> view_object_size{};
    std::array<float, 2> view_object_centre{};
};

// The NPC hulls of the current star system: the simulation's hull set and, entry for entry
// beside its hull list, their art; an NPC ship's hull index selects both. Entries are only
// appended, so an index stays valid until the next rebuild. The owner releases `textures`
// on the device before it rebuilds or drops the record.
struct EncounterShipAssets {
    game::NpcHullSet hull_set;
    std::vector<EncounterHullGpu> hull_gpu;
    std::vector<gpu::Texture*> textures;  // every texture uploaded for any entry, each once
    // Declared last so that it is destroyed first and its background build stops before the
    // entries go.
    std::unique_ptr<HullArtPrefetch> prefetch;

    EncounterShipAssets() = default;
    EncounterShipAssets(EncounterShipAssets&&) = default;
    EncounterShipAssets& operator=(EncounterShipAssets&&) = default;
    EncounterShipAssets(const EncounterShipAssets&) = delete;
    EncounterShipAssets& operator=(const EncounterShipAssets&) = delete;
};

// The art list runs entry for entry beside the hull set's list.
inline bool encounter_assets_in_step(const EncounterShipAssets& a) { return a.hull_set.hulls.size() == a.hull_gpu.size(); }

// What rebuilding and growing the record reads besides the device.
struct EncounterArtSources {
    const std::vector<tre::Entry>* archive = nullptr;
    const std::vector<std::uint8_t>* archive_bytes = nullptr;
    const std::array<pal::Color, 256>* palette = nullptr;
    game::NpcStockTables tables;
};

// Stops the background builder, releases every texture of the record and leaves it empty;
// before a rebuild for another system.
void release_encounter_ship_textures(gpu::Device* device, EncounterShipAssets& assets);

// Same pictures: equal classes ignoring letter case and the same ships-mod frame sets.
bool same_hull_art(const game::NpcHullStats& a, const game::NpcHullStats& b);

EncounterShipAssets rebuild_encounter_ships(gpu::Device* device, const EncounterArtSources& sources,
                                            const sectors::System& system, const ship_mods::ShipMods* ship_mods,
                                            const std::vector<game::MissionHull>& mission_hulls);

// The hull index, or negative when the class has no hull. Without a device, or with the two
// lists out of step, only looks the hull up.
int ensure_encounter_hull(gpu::Device* device, EncounterShipAssets& assets, const EncounterArtSources& sources,
                          std::string_view ship_class, std::string_view ship_key, bool stock, bool defer_art);

// For a class a server names: the stock appearance found by the class alone; -1 when none.
int load_network_hull_appearance(gpu::Device* device, EncounterShipAssets& assets,
                                 const EncounterArtSources& sources, std::string_view ship_class);
int load_remote_npc_appearance(gpu::Device* device, EncounterShipAssets& assets, const EncounterArtSources& sources,
                               std::string_view ship_class, std::string_view ship_key);
// The last entry without a ships-mod variant of that class; -1 when none.
int appearance_index_for_class(const EncounterShipAssets& assets, std::string_view ship_class);

// Whether a class name or ship key a server sent may be looked up: 1 to 64 printable ASCII
// characters, no path separator but the one `/` of a ships-mod key.
bool plausible_network_hull_name(std::string_view name, bool key);

}  // namespace voidhaul::screens
