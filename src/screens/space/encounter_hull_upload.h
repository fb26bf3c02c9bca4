#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/upload_batch.h"
#include "screens/space/encounter_ship_assets.h"
#include "screens/space/hull_art_cpu.h"
#include "screens/space/hull_art_prefetch.h"
#include "sim/world/flight_world.h"

// The "HullAtlas" setting: 0 Auto, 1 On, 2 Off.
extern int g_iHullAtlas;

// Encounter hulls turned into GPU pictures: the build request, the upload into an entry's
// picture fields, and the per-frame install of deferred ships-mod art within a time budget.
namespace voidhaul::screens {

inline constexpr std::uint64_t kHullArtFrameBudgetNs = 8'000'000;
inline constexpr std::uint64_t kHullArtPrefetchBytes = 64ull << 20;

// Stores the device's driver name (null as empty) and logs the atlas decision.
void set_hull_atlas_gpu_driver(const char* driver);
const std::string& hull_atlas_gpu_driver();
// "On", "Off" or "Auto".
const char* hull_atlas_setting_text(int mode);

HullArtRequest hull_art_request(const EncounterArtSources& sources, const game::NpcHullStats& stats);
HullArtPrefetch::RequestFor pending_hull_requests(const EncounterShipAssets& assets,
                                                  const EncounterArtSources& sources);
std::unique_ptr<HullArtPrefetch> make_hull_art_prefetch();

// The first index below k with entry k's art, else k.
std::size_t hull_art_prefetch_id(const EncounterShipAssets& assets, std::size_t k);
// Gives entry k the pictures of an uploaded twin; false when there is none.
bool copy_uploaded_hull_art(EncounterShipAssets& assets, std::size_t k);

void upload_encounter_hull_art(gpu::Device* device, GpuUploadBatch& batch, const EncounterArtSources& sources,
                               EncounterHullGpu& entry, std::vector<gpu::Texture*>& textures);
void upload_hull_art(gpu::Device* device, GpuUploadBatch& batch, HullArtCpu art, EncounterHullGpu& entry,
                     std::vector<gpu::Texture*>& textures);
void upload_hull_sprite_set(gpu::Device* device, GpuUploadBatch& batch, const HullSpriteSetCpu& set,
                            EncounterHullGpu& entry, std::vector<gpu::Texture*>& textures);

// Installs deferred pictures of the hulls the caller needs and of the NPC ships in the world.
// Runs only between render passes: uploads need a copy pass of their own.
void upload_shown_hull_art(gpu::Device* device, EncounterShipAssets& assets, const EncounterArtSources& sources,
                           const sim::World& world, const std::vector<std::int32_t>& needed);
// The same with the clock the budget is measured on (tests).
void upload_shown_hull_art(gpu::Device* device, EncounterShipAssets& assets, const EncounterArtSources& sources,
                           const sim::World& world, const std::vector<std::int32_t>& needed,
                           const std::function<std::uint64_t()>& now);

}  // namespace voidhaul::screens
