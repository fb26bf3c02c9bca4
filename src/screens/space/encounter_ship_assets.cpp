#include "screens/space/encounter_ship_assets.h"

#include <utility>

#include "formats/assets/appearance.h"
#include "game/npc/sprite_set_source.h"
#include "screens/space/encounter_hull_upload.h"
#include "sim/log.h"
#include "sim/values/rng.h"
#include "util/control_escape.h"

namespace voidhaul::screens {

namespace {

constexpr std::size_t kStockViewFrames = 37;
constexpr std::size_t kMaxNetworkNameLength = 64;

game::NpcArchive npc_archive(const EncounterArtSources& s) { return {s.archive, s.archive_bytes}; }

bool has_own_pictures(const game::NpcHullStats& stats) {
    return stats.variant && (stats.variant->views || stats.variant->mfd_target);
}

EncounterHullGpu entry_for(const game::NpcHullStats& stats) {
    EncounterHullGpu entry;
    entry.stats = stats;
    return entry;
}

void queue_background_build(EncounterShipAssets& assets, const EncounterArtSources& sources, std::size_t k) {
    if (hull_art_prefetch_id(assets, k) != k) return;
    if (!assets.prefetch) assets.prefetch = make_hull_art_prefetch();
    assets.prefetch->add(k);
    assets.prefetch->pump(pending_hull_requests(assets, sources));
}

int last_stock_entry_of_class(const EncounterShipAssets& assets, std::string_view ship_class) {
    for (std::size_t i = assets.hull_gpu.size(); i-- > 0;) {
        const game::NpcHullStats& s = assets.hull_gpu[i].stats;
        if (!s.variant && game::same_ship_class(s.ship_class, ship_class)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

void release_encounter_ship_textures(gpu::Device* device, EncounterShipAssets& assets) {
    assets.prefetch.reset();
    for (gpu::Texture* texture : assets.textures) gpu::release_texture(device, texture);
    assets = EncounterShipAssets{};
}

bool same_hull_art(const game::NpcHullStats& a, const game::NpcHullStats& b) { return game::same_sprite_sets(a, b); }

bool plausible_network_hull_name(std::string_view name, bool key) {
    if (name.empty() || name.size() > kMaxNetworkNameLength) return false;
    int slashes = 0;
    for (const char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7E || c == '\\') return false;
        if (c == '/' && (!key || ++slashes > 1)) return false;
    }
    return !(name == "." || name == "..");
}

EncounterShipAssets rebuild_encounter_ships(gpu::Device* device, const EncounterArtSources& sources,
                                            const sectors::System& system, const ship_mods::ShipMods* ship_mods,
                                            const std::vector<game::MissionHull>& mission_hulls) {
    EncounterShipAssets assets;
    assets.hull_set = game::load_npc_hull_set(npc_archive(sources), system, sources.tables, sim::global_rng(), ship_mods);
    for (const game::MissionHull& hull : mission_hulls)
        game::ensure_npc_hull(assets.hull_set, npc_archive(sources), hull.hull_class, hull.hull_variant, sources.tables,
                              sim::global_rng(), false);
    if (assets.hull_set.hulls.empty()) return assets;

    {
        LazyGpuUploadBatch batch(device);
        for (const game::NpcHullStats& stats : assets.hull_set.hulls) {
            EncounterHullGpu entry = entry_for(stats);
            if (has_own_pictures(stats)) {
                entry.art_pending = true;
            } else if (device) {
                upload_encounter_hull_art(device, batch.open(), sources, entry, assets.textures);
            }
            assets.hull_gpu.push_back(std::move(entry));
        }
    }
    for (std::size_t i = 0; i < assets.hull_gpu.size(); ++i) {
        if (!assets.hull_gpu[i].art_pending || hull_art_prefetch_id(assets, i) != i) continue;
        if (!assets.prefetch) assets.prefetch = make_hull_art_prefetch();
        assets.prefetch->add(i);
    }
    if (assets.prefetch) assets.prefetch->pump(pending_hull_requests(assets, sources));
    return assets;
}

int ensure_encounter_hull(gpu::Device* device, EncounterShipAssets& assets, const EncounterArtSources& sources,
                          std::string_view ship_class, std::string_view ship_key, bool stock, bool defer_art) {
    if (!device || !encounter_assets_in_step(assets))
        return stock ? game::stock_hull_index(assets.hull_set, ship_class, ship_key)
                     : game::hull_index_for_type(assets.hull_set.hulls, ship_class, ship_key);
    const std::size_t n = assets.hull_set.hulls.size();
    const int index = game::ensure_npc_hull(assets.hull_set, npc_archive(sources), ship_class, ship_key,
                                            sources.tables, sim::global_rng(), stock);
    if (index < 0 || static_cast<std::size_t>(index) < n) return index;

    const game::NpcHullStats& stats = assets.hull_set.hulls.back();
    const int twin = game::sprite_set_source_index(assets.hull_gpu, n, stats);
    if (twin >= 0) {
        EncounterHullGpu copy = assets.hull_gpu[static_cast<std::size_t>(twin)];
        copy.stats = stats;
        assets.hull_gpu.push_back(std::move(copy));
    } else if (defer_art && has_own_pictures(stats)) {
        EncounterHullGpu entry = entry_for(stats);
        entry.art_pending = true;
        assets.hull_gpu.push_back(std::move(entry));
        queue_background_build(assets, sources, assets.hull_gpu.size() - 1);
    } else {
        EncounterHullGpu entry = entry_for(stats);
        GpuUploadBatch batch = begin_gpu_upload_batch(device);
        upload_encounter_hull_art(device, batch, sources, entry, assets.textures);
        end_gpu_upload_batch(device, batch);
        assets.hull_gpu.push_back(std::move(entry));
    }
    return index;
}

int load_network_hull_appearance(gpu::Device* device, EncounterShipAssets& assets,
                                 const EncounterArtSources& sources, std::string_view ship_class) {
    if (!device || ship_class.empty()) return -1;
    if (!plausible_network_hull_name(ship_class, false)) {
        sim::log_message(sim::LogSeverity::kWarning, "net", "server hull class %s refused: not a class name",
                         text::escape_controls(ship_class).c_str());
        return -1;
    }
    const int known = last_stock_entry_of_class(assets, ship_class);
    if (known >= 0) return known;
    if (!encounter_assets_in_step(assets) || !sources.archive || !sources.archive_bytes || !sources.palette) return -1;
    const tre::Entry* found = tre::find_entry(*sources.archive, "APPEARNC\\" + std::string(ship_class) + ".IFF");
    if (!found) return -1;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = tre::extract(*sources.archive_bytes, *found);
    } catch (const std::exception&) {
        return -1;
    }
    const appearance::ShipAppearance parsed = appearance::parse_ship_appearance(bytes);
    if (parsed.frames.size() != kStockViewFrames) return -1;

    game::NpcHullStats stats;
    stats.ship_class = std::string(ship_class);
    stats.display_name = game::ship_display_name(ship_class);
    stats.appearance_summary = parsed.geometry;
    stats.radius = static_cast<float>(parsed.geometry.radius);
    EncounterHullGpu entry = entry_for(stats);
    entry.mfd_target = appearance::parse_mfd_target_frames(bytes);
    const HullSpriteSetCpu set =
        make_hull_sprite_set(parsed.frames, appearance::parse_afterburner_frames(bytes), *sources.palette);
    GpuUploadBatch batch = begin_gpu_upload_batch(device);
    upload_hull_sprite_set(device, batch, set, entry, assets.textures);
    end_gpu_upload_batch(device, batch);
    assets.hull_set.hulls.push_back(std::move(stats));
    assets.hull_gpu.push_back(std::move(entry));
    return static_cast<int>(assets.hull_gpu.size() - 1);
}

int load_remote_npc_appearance(gpu::Device* device, EncounterShipAssets& assets, const EncounterArtSources& sources,
                               std::string_view ship_class, std::string_view ship_key) {
    if (!plausible_network_hull_name(ship_class, false) ||
        (!ship_key.empty() && !plausible_network_hull_name(ship_key, true))) {
        sim::log_message(sim::LogSeverity::kWarning, "net", "server NPC %s (%s): not a ship key and class; not drawn",
                         text::escape_controls(ship_key).c_str(), text::escape_controls(ship_class).c_str());
        return -1;
    }
    const bool own = game::remote_npc_uses_own_hull(assets.hull_set, ship_class, ship_key);
    if (own) {
        const int index = ensure_encounter_hull(device, assets, sources, ship_class, ship_key, false, true);
        if (index >= 0) return index;
    }
    if (ship_key.find('/') != std::string_view::npos && !own)
        sim::log_message(sim::LogSeverity::kWarning, "net",
                         "server NPC %s (%s): this client's ships mods hold no such ship under that class; drawn by "
                         "its class alone",
                         std::string(ship_key).c_str(), std::string(ship_class).c_str());
    const int known = last_stock_entry_of_class(assets, ship_class);
    if (known >= 0) return known;
    return load_network_hull_appearance(device, assets, sources, ship_class);
}

int appearance_index_for_class(const EncounterShipAssets& assets, std::string_view ship_class) {
    return last_stock_entry_of_class(assets, ship_class);
}

}  // namespace voidhaul::screens
