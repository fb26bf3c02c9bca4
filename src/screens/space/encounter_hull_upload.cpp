#include "screens/space/encounter_hull_upload.h"

#include <exception>
#include <utility>

#include "platform/os/perf_scope.h"
#include "platform/sdl/clock.h"
#include "sim/log.h"
#include "sim/npc/ship.h"
#include "util/work_pool.h"

int g_iHullAtlas = 0;

namespace voidhaul::screens {

namespace {

std::string& driver_slot() {
    static std::string driver;
    return driver;
}

GpuDrawItem texture_item(gpu::Texture* texture, float width, float height, render::QuadTexRect rect) {
    GpuDrawItem item;
    item.texture = texture;
    item.width = width;
    item.height = height;
    item.tex_rect = rect;
    return item;
}

GpuDrawItem picture_item(gpu::Device* device, GpuUploadBatch& batch, const render::RgbaImage& picture,
                         std::vector<gpu::Texture*>& textures) {
    gpu::Texture* texture = upload_texture_batched(device, batch, picture);
    if (texture) textures.push_back(texture);
    return texture_item(texture, static_cast<float>(picture.width), static_cast<float>(picture.height), {});
}

EncounterHullGpu::FrameCentre centre_of(const HullFrameCentre& c) { return {c.x, c.y, c.has_pixels}; }

}  // namespace

const char* hull_atlas_setting_text(int mode) {
    if (mode == 1) return "On";
    if (mode == 2) return "Off";
    return "Auto";
}

const std::string& hull_atlas_gpu_driver() { return driver_slot(); }

void set_hull_atlas_gpu_driver(const char* driver) {
    driver_slot() = driver ? driver : "";
    const HullAtlasDecision decision = decide_hull_atlas(g_iHullAtlas, driver_slot());
    if (decision.pack)
        sim::log_message(sim::LogSeverity::kInfo, "render",
                         "hull atlas: %s on %s: ships mod hull pictures in atlas pages up to %d",
                         hull_atlas_setting_text(g_iHullAtlas), driver_slot().c_str(), decision.page);
    else
        sim::log_message(sim::LogSeverity::kInfo, "render", "hull atlas: %s: ships mod hull pictures one texture each",
                         hull_atlas_setting_text(g_iHullAtlas));
}

HullArtRequest hull_art_request(const EncounterArtSources& sources, const game::NpcHullStats& stats) {
    HullArtRequest request;
    const ship_mods::ShipVariant* variant = stats.variant;
    std::string name = stats.ship_class;
    if (variant && !variant->build_class.empty()) name = variant->build_class;
    if (sources.archive && sources.archive_bytes) {
        if (const tre::Entry* found = tre::find_entry(*sources.archive, "APPEARNC\\" + name + ".IFF")) {
            try {
                request.appearance = tre::extract(*sources.archive_bytes, *found);
            } catch (const std::exception&) {
                request.appearance.reset();
            }
        }
    }
    if (variant) {
        request.views = variant->views;
        request.burn = variant->burn;
        request.mfd_target = variant->mfd_target;
    }
    if (sources.palette) request.palette = *sources.palette;
    if (variant && (variant->views || variant->mfd_target)) {
        const HullAtlasDecision decision = decide_hull_atlas(g_iHullAtlas, hull_atlas_gpu_driver());
        request.pack_atlas = decision.pack;
        request.atlas_page = decision.page;
    }
    return request;
}

HullArtPrefetch::RequestFor pending_hull_requests(const EncounterShipAssets& assets,
                                                  const EncounterArtSources& sources) {
    return [&assets, sources](std::uint64_t i) -> std::optional<HullArtRequest> {
        if (i >= assets.hull_gpu.size() || !assets.hull_gpu[i].art_pending) return std::nullopt;
        return hull_art_request(sources, assets.hull_gpu[i].stats);
    };
}

std::unique_ptr<HullArtPrefetch> make_hull_art_prefetch() {
    return std::make_unique<HullArtPrefetch>(
        [](std::function<void()> job) { return work_pool::shared_pool().post(std::move(job)); },
        [](const HullArtRequest& request, const std::function<bool()>& cancelled) {
            return build_hull_art_cpu(request, cancelled);
        },
        kHullArtPrefetchBytes);
}

std::size_t hull_art_prefetch_id(const EncounterShipAssets& assets, std::size_t k) {
    if (k >= assets.hull_gpu.size()) return k;
    for (std::size_t i = 0; i < k; ++i)
        if (same_hull_art(assets.hull_gpu[i].stats, assets.hull_gpu[k].stats)) return i;
    return k;
}

bool copy_uploaded_hull_art(EncounterShipAssets& assets, std::size_t k) {
    if (k >= assets.hull_gpu.size()) return false;
    for (std::size_t i = 0; i < assets.hull_gpu.size(); ++i) {
        if (i == k || assets.hull_gpu[i].art_pending) continue;
        if (!same_hull_art(assets.hull_gpu[i].stats, assets.hull_gpu[k].stats)) continue;
        EncounterHullGpu copy = assets.hull_gpu[i];
        copy.stats = std::move(assets.hull_gpu[k].stats);
        copy.art_pending = false;
        assets.hull_gpu[k] = std::move(copy);
        return true;
    }
    return false;
}

void upload_encounter_hull_art(gpu::Device* device, GpuUploadBatch& batch, const EncounterArtSources& sources,
                               EncounterHullGpu& entry, std::vector<gpu::Texture*>& textures) {
    upload_hull_art(device, batch, build_hull_art_cpu(hull_art_request(sources, entry.stats), {}), entry, textures);
}

void upload_hull_art(gpu::Device* device, GpuUploadBatch& batch, HullArtCpu art, EncounterHullGpu& entry,
                     std::vector<gpu::Texture*>& textures) {
    for (const std::string& warning : take_hull_art_warnings(art))
        sim::log_message(sim::LogSeverity::kWarning, "mods", "ships: %s", warning.c_str());
    if (!art.has_sprites) return;
    entry.mfd_target = std::move(art.mfd_target);
    if (art.stock_geometry) {
        entry.stats.appearance_summary.frame_count = art.stock_geometry->frame_count;
        entry.stats.appearance_summary.pitch_step = art.stock_geometry->pitch_step;
        entry.stats.appearance_summary.yaw_step = art.stock_geometry->yaw_step;
        entry.stats.appearance_summary.layout = art.stock_geometry->layout;
    }
    upload_hull_sprite_set(device, batch, art.sprites, entry, textures);
}

void upload_hull_sprite_set(gpu::Device* device, GpuUploadBatch& batch, const HullSpriteSetCpu& set,
                            EncounterHullGpu& entry, std::vector<gpu::Texture*>& textures) {
    const std::size_t count = hull_sprite_set_image_count(set);
    std::vector<GpuDrawItem> items;
    items.reserve(count);
    if (set.atlas) {
        std::vector<gpu::Texture*> pages;
        for (const render::RgbaImage& page : set.atlas->pages) {
            gpu::Texture* texture = upload_texture_batched(device, batch, page);
            if (texture) textures.push_back(texture);
            pages.push_back(texture);
        }
        for (std::size_t i = 0; i < set.atlas->rects.size(); ++i) {
            const SpriteAtlasRect& r = set.atlas->rects[i];
            gpu::Texture* page = r.page >= 0 && static_cast<std::size_t>(r.page) < pages.size()
                                     ? pages[static_cast<std::size_t>(r.page)]
                                     : nullptr;
            if (page) {
                const SpriteAtlasUv uv = sprite_atlas_uv(*set.atlas, i);
                items.push_back(texture_item(page, static_cast<float>(r.width), static_cast<float>(r.height),
                                             {uv.left, uv.top, uv.right, uv.bottom}));
            } else {
                items.push_back(picture_item(device, batch, sprite_atlas_image(*set.atlas, i), textures));
            }
        }
    } else {
        for (const render::RgbaImage* picture : hull_sprite_set_images(set))
            items.push_back(picture_item(device, batch, *picture, textures));
    }
    if (items.size() != count) return;

    const std::size_t n = set.centres.size();
    for (std::size_t j = 0; j < n; ++j) {
        entry.frames.push_back(items[2 * j]);
        entry.mirrored.push_back(items[2 * j + 1]);
        entry.centres.push_back(centre_of(set.centres[j]));
    }
    if (n > 0) entry.flipped = items[2 * n];
    entry.max_width = std::max(entry.max_width, set.max_width);
    entry.max_height = std::max(entry.max_height, set.max_height);
    entry.burn_ramp = set.burn_ramp;
    const std::size_t b = n > 0 ? 2 * n + 1 : 0;
    const std::size_t m = set.burn_centres.size();
    for (std::size_t j = 0; j < m; ++j) {
        entry.burn_frames.push_back(items[b + 2 * j]);
        entry.burn_mirrored.push_back(items[b + 2 * j + 1]);
        entry.burn_centres.push_back(centre_of(set.burn_centres[j]));
    }
    if (m > 0) entry.burn_flipped = items[b + 2 * m];
}

void upload_shown_hull_art(gpu::Device* device, EncounterShipAssets& assets, const EncounterArtSources& sources,
                           const sim::World& world, const std::vector<std::int32_t>& needed) {
    upload_shown_hull_art(device, assets, sources, world, needed, platform::ticks_ns);
}

void upload_shown_hull_art(gpu::Device* device, EncounterShipAssets& assets, const EncounterArtSources& sources,
                           const sim::World& world, const std::vector<std::int32_t>& needed,
                           const std::function<std::uint64_t()>& now) {
    if (!device || !encounter_assets_in_step(assets)) return;
    static std::int32_t check_slot = -1;
    perf::Scope check(check_slot, "upload.hull_art_check");
    const auto pending = [&assets](std::int64_t i) {
        return i >= 0 && static_cast<std::size_t>(i) < assets.hull_gpu.size() &&
               assets.hull_gpu[static_cast<std::size_t>(i)].art_pending;
    };
    std::vector<std::uint64_t> shown;
    for (const std::int32_t i : needed)
        if (pending(i)) shown.push_back(static_cast<std::uint64_t>(i));
    for (const auto& object : world.objects) {
        if (!object || object->kind != sim::ObjectKind::kNpcShip) continue;
        const auto& ship = static_cast<const sim::NpcShip&>(*object);
        if (pending(ship.hull_index)) shown.push_back(static_cast<std::uint64_t>(ship.hull_index));
    }
    if (shown.empty() && (!assets.prefetch || assets.prefetch->idle())) return;

    static std::int32_t shown_slot = -1;
    perf::Scope timed(shown_slot, "upload.hull_art_shown");
    if (!assets.prefetch) assets.prefetch = make_hull_art_prefetch();
    HullArtPrefetch::ServeHooks hooks;
    hooks.wants = [&assets](std::uint64_t i) { return i < assets.hull_gpu.size() && assets.hull_gpu[i].art_pending; };
    hooks.reuse = [&assets](std::uint64_t i) { return copy_uploaded_hull_art(assets, i); };
    hooks.prefetch_key = [&assets](std::uint64_t i) -> std::optional<std::uint64_t> {
        return hull_art_prefetch_id(assets, i);
    };
    hooks.install = [&assets, device](std::uint64_t i, HullArtCpu&& art) {
        EncounterHullGpu& entry = assets.hull_gpu[i];
        entry.art_pending = false;
        GpuUploadBatch batch = begin_gpu_upload_batch(device);
        upload_hull_art(device, batch, std::move(art), entry, assets.textures);
        end_gpu_upload_batch(device, batch);
    };
    hooks.build_now = [&assets, &sources](std::uint64_t i) {
        return build_hull_art_cpu(hull_art_request(sources, assets.hull_gpu[i].stats), {});
    };
    hooks.now = now;
    assets.prefetch->serve(shown, hooks, kHullArtFrameBudgetNs, pending_hull_requests(assets, sources));
}

}  // namespace voidhaul::screens
