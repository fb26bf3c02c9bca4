#include "screens/cockpit/hull_gpu_assets.h"

#include "render/upload_batch.h"

namespace voidhaul::screens {

namespace {

struct Uploader {
    gpu::Device* device;
    GpuUploadBatch& batch;
    TextureOwnerList& owner;

    std::optional<GpuDrawItem> one(const render::CpuDrawItem& item) {
        if (item.image.width <= 0 || item.image.height <= 0) return std::nullopt;
        GpuDrawItem gpu_item = upload_gpu_draw_item(device, batch, owner, item);
        if (!gpu_item.texture) return std::nullopt;
        return gpu_item;
    }
    std::optional<GpuDrawItem> one(const std::optional<render::CpuDrawItem>& item) {
        return item ? one(*item) : std::nullopt;
    }
    template <std::size_t N>
    void each(const std::array<std::optional<render::CpuDrawItem>, N>& in, std::array<std::optional<GpuDrawItem>, N>& out) {
        for (std::size_t i = 0; i < N; ++i) out[i] = one(in[i]);
    }
    // A list keeps its indexes: a picture that fails to upload leaves an item without texture.
    void list(const std::vector<render::CpuDrawItem>& in, std::vector<GpuDrawItem>& out) {
        for (const render::CpuDrawItem& item : in) out.push_back(one(item).value_or(GpuDrawItem{}));
    }
};

}  // namespace

CockpitHullGpuAssets upload_cockpit_hull_gpu_assets(gpu::Device* device, const CockpitHullAssets& cockpit) {
    CockpitHullGpuAssets out;
    GpuUploadBatch batch = begin_gpu_upload_batch(device);
    Uploader up{device, batch, out.textures};
    for (std::size_t slot = 0; slot < cockpit.views.size(); ++slot) {
        const std::optional<CockpitViewAssets>& view = cockpit.views[slot];
        if (view) out.views[slot] = up.one(view->hd_picture ? *view->hd_picture : view->picture);
    }
    out.shield_background = up.one(cockpit.shield_background);
    up.list(cockpit.shield_frames, out.shield_frames);
    up.each(cockpit.energy_pictures, out.energy_pictures);
    out.fuel_picture = up.one(cockpit.fuel_picture);
    out.shield_spent = up.one(cockpit.shield_spent_picture);
    up.each(cockpit.energy_spent_pictures, out.energy_spent);
    out.fuel_spent = up.one(cockpit.fuel_spent_picture);
    out.lock_light = up.one(cockpit.lock_light);
    out.crosshair = up.one(cockpit.crosshair);
    out.nav_marker = up.one(cockpit.nav_marker);
    up.each(cockpit.autopilot_frames, out.autopilot_frames);
    up.list(cockpit.damage_decals, out.damage_decals);
    for (const CockpitLitPicture& lit : cockpit.lit_pictures)
        out.lit_pictures.push_back(up.one(lit.picture).value_or(GpuDrawItem{}));
    up.each(cockpit.twin_lock_lights, out.twin_lock_lights);
    up.each(cockpit.twin_radar_scopes, out.twin_radar_scopes);
    if (const std::optional<GpuDrawItem> atlas = up.one(cockpit.twin_palette_atlas)) {
        out.palette_atlas = atlas->texture;
        out.palette_atlas_width = float(cockpit.twin_palette_atlas->image.width);
        out.palette_atlas_height = float(cockpit.twin_palette_atlas->image.height);
    }
    out.itts_crosshair = up.one(cockpit.itts_crosshair);
    end_gpu_upload_batch(device, batch);
    return out;
}

std::vector<std::optional<CockpitHullGpuAssets>> upload_cockpit_gpu_list(
    gpu::Device* device, const std::vector<std::optional<CockpitHullAssets>>& cockpits) {
    std::vector<std::optional<CockpitHullGpuAssets>> out(cockpits.size());
    for (std::size_t slot = 0; slot < cockpits.size(); ++slot)
        if (cockpits[slot]) out[slot] = upload_cockpit_hull_gpu_assets(device, *cockpits[slot]);
    return out;
}

void release_cockpit_gpu_list(gpu::Device* device, std::vector<std::optional<CockpitHullGpuAssets>>& list) {
    for (std::optional<CockpitHullGpuAssets>& entry : list)
        if (entry) release_owned_textures(device, entry->textures);
    list.clear();
}

}  // namespace voidhaul::screens
