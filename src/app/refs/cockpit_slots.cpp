#include <string>

#include "app/client_app.h"
#include "formats/archive/tre.h"
#include "formats/assets/cockpit_views.h"
#include "input/graphics_settings.h"
#include "platform/logging/client_log.h"
#include "render/rgba_image.h"
#include "render/upload_batch.h"
#include "screens/cockpit/flight_sync.h"
#include "screens/dialogue/flight_comm_page_hooks.h"
#include "screens/mfd/flight_step.h"
#include "screens/hud/layout.h"
#include "screens/hud/twins.h"
#include "screens/cockpit/mod_hull.h"

using namespace voidhaul;

// The cockpit slots of the flight: the four stock cockpits, the ships-mod hulls' cockpits and
// the generic HUD twins on the CPU side while the archive is read; their uploaded form, the
// radar art and the HUD's small textures in the uploads phase; the MFD step's hooks each frame.

namespace {

constexpr const char* kCockpitNames[] = {"CLUNKCK", "FIGHTCK", "MERCHCK", "TUGCK"};

std::vector<std::uint8_t> archive_file_bytes(const std::vector<unsigned char>& archive,
                                             const std::vector<tre::Entry>& entries, const std::string& name) {
    const tre::Entry* entry = tre::find_entry(entries, name);
    if (!entry) return {};
    return tre::extract(archive, *entry);
}

// The cover texture: fills gauge boxes and paints the gauge covers.
render::RgbaImage opaque_black_pixel() {
    render::RgbaImage image = render::blank_rgba(1, 1);
    image.pixels = {0, 0, 0, 255};
    return image;
}

}  // namespace

void ClientApp::load_cockpit_slots() {
    screens::CockpitFiles files;
    screens::CockpitFiles paks;
    for (std::size_t slot = 0; slot < files.size(); ++slot) {
        const std::string name = std::string("COCKPITS\\") + kCockpitNames[slot];
        files[slot] = archive_file_bytes(archive_bytes, archive_entries, name + ".IFF");
        paks[slot] = archive_file_bytes(archive_bytes, archive_entries, name + ".PAK");
    }
    flight_screen_art.cockpit_assets = screens::build_cockpit_assets(files, space_palette, paks);
    flight_screen_art.software_pages =
        cockpit::decode_software_pages(archive_file_bytes(archive_bytes, archive_entries, "COCKPITS\\SOFTWARE.IFF"));
    radar_types = screens::build_radar_type_cpu(archive_file_bytes(archive_bytes, archive_entries, "TARGETNG.IFF"));

    screens::add_mod_hull_cockpits(flight_screen_art.cockpit_assets, space_palette);
    std::vector<std::string> warnings;
    const screens::GenericHudStyles styles = screens::registered_generic_hud_styles(home_folder, warnings);
    for (const std::string& warning : warnings) screens::log_message(screens::Warning, "hud", "%s", warning.c_str());
    std::array<screens::RadarScopeRadii, screens::kRadarTypes> radii{};
    for (std::size_t t = 0; t < radii.size(); ++t)
        radii[t] = {radar_types.figure_0[t], radar_types.figure_1[t], radar_types.figure_2[t]};
    screens::add_generic_hud_twins(flight_screen_art.cockpit_assets, space_palette, flight_font, radii, styles);
}

void ClientApp::upload_flight_hud_art() {
    if (!gpu_device) return;
    release_cockpit_slots();
    cockpits_gpu = screens::upload_cockpit_gpu_list(gpu_device, flight_screen_art.cockpit_assets);

    screens::GpuUploadBatch batch = screens::begin_gpu_upload_batch(gpu_device);
    radar_art = screens::upload_radar_type_assets(gpu_device, batch, radar_types, space_palette, textures);
    cover_texture = screens::upload_texture_batched(gpu_device, batch, opaque_black_pixel());
    if (cover_texture) textures.push_back(cover_texture);
    flight_screen_art.black_texture = cover_texture;  // the gauge backdrops take the same black
    radar_nav_dot = screens::upload_texture_batched(gpu_device, batch, screens::radar_plus_picture({255, 255, 255}));
    if (radar_nav_dot) textures.push_back(radar_nav_dot);
    screens::end_gpu_upload_batch(gpu_device, batch);
}

// The slots' own textures; the radar art and the small textures go with `textures`.
void ClientApp::release_cockpit_slots() { screens::release_cockpit_gpu_list(gpu_device, cockpits_gpu); }

screens::FlightMfdStepHooks ClientApp::flight_mfd_step_hooks() {
    screens::FlightMfdStepHooks hooks;
    hooks.experience = g_iExperienceMode;
    hooks.flyby = flyby;
    hooks.layout_page_lists = [](const screens::GenericHudLayout& layout) { return layout.page_lists; };
    hooks.sync_cockpit_index = [](screens::FlightState& state, bool classic) {
        screens::flight_sync_cockpit_index(state, classic);
    };
    hooks.chase_entry_started = [this](std::int64_t from, std::int64_t to) {
        return screens::chase_entry_started(flight_screen_art.cockpit_assets, from, to);
    };
    hooks.chase_entry_ended = [this](std::int64_t from, std::int64_t to) {
        return screens::chase_entry_ended(flight_screen_art.cockpit_assets, from, to);
    };
    screens::CommMenuRefs menu;
    menu.world = &world;
    menu.comm_data = &comm_data;
    screens::CommPresentationRefs presentation;
    presentation.assets = &comm_presentation;
    screens::wire_flight_comm_pages(hooks, menu, presentation);
    hooks.plaque_assets = &pause_plaque_art;
    hooks.progress_plaque_flag = flight.mission_feedback;
    return hooks;
}
