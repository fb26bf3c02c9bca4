// The MFD pages with pictures of their own: the examined target and the comm video.
#include <cmath>
#include <span>

#include "formats/texts/archive_text.h"
#include "formats/texts/i18n.h"
#include "render/cpu_image.h"
#include "screens/dialogue/comm_presentation_assets.h"
#include "screens/dialogue/comm_video.h"
#include "screens/space/encounter_ship_assets.h"
#include "screens/mfd/page_draw.h"
#include "screens/mfd/page_draw_art.h"
#include "screens/mfd/pages.h"
#include "screens/mfd/text_lines.h"
#include "screens/cockpit/radar_type_art.h"
#include "screens/space/system_bodies.h"
#include "screens/hud/target_phase_outline.h"
#include "screens/combat/target_selection.h"
#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"
#include "sim/world/flight_world.h"

namespace voidhaul::screens {

namespace {

constexpr std::uint8_t kPilotCatalogEntry = 41;
constexpr std::int32_t kCanisterArtCount = 11;

struct TargetFrame {
    MfdTargetPageLayout layout;
    std::int32_t x = 0;  // the picture centre, truncated
    std::int32_t y = 0;
};

render::PlacedImage as_placed(render::CpuDrawItem item) { return {std::move(item.image), item.x, item.y}; }

// Name, two blanks, whole units away and "m", centred by measure on the bottom line.
void target_line(const MfdPageContext& page, const TargetFrame& frame, const std::string& name,
                 const sim::GameObject& object) {
    const sim::GameObject* own = page.render.world ? page.render.world->player : nullptr;
    const auto metres = own ? static_cast<std::int64_t>(std::trunc(sim::distance(own->position, object.position))) : 0;
    const std::string text = name + "  " + std::to_string(metres) + "m";
    page.text(text, frame.layout.text_colour, page.measured_centred_left(text), float(page.box.y2) - 4.0f);
}

void no_target(const MfdPageContext& page, const TargetFrame& frame) {
    const std::string text = i18n::get("spaceflight_notarget", "NO TARGET");
    page.text(text, frame.layout.text_colour, page.measured_centred_left(text), float(page.box.y2) - 4.0f);
}

std::string unknown() { return i18n::get("spaceflight_unknowntarget", "Unknown"); }

const EncounterHullGpu* hull_art(const FlightRenderRefs& render, std::int32_t hull_index) {
    if (!render.encounter_ships || hull_index < 0) return nullptr;
    const std::vector<EncounterHullGpu>& hulls = render.encounter_ships->hull_gpu;
    return static_cast<std::size_t>(hull_index) < hulls.size() ? &hulls[static_cast<std::size_t>(hull_index)] : nullptr;
}

bool shield_overlay_shows(const sim::ShieldArmourState& d, std::size_t facing) {
    return d.has_shield != 0 && d.shield_damage_percent < 100.0f && (d.shield_levels <= 0 || d.shield_level > 0) &&
           d.shield[facing] > 0.0f;
}

void draw_ship(const MfdPageContext& page, const TargetFrame& frame, const sim::NpcShip& ship) {
    const EncounterHullGpu* hull = hull_art(page.render, ship.hull_index);
    const pal::Palette* palette = page.palette();
    if (hull && palette) {
        const std::vector<shp::Image>& frames = hull->mfd_target;
        const auto present = [&](std::size_t i) { return i < frames.size() && !frames[i].pixels.empty(); };
        const sim::ShieldArmourState& d = ship.defence;
        for (std::size_t f = 0; f < 4; ++f) {
            if (!present(f)) continue;
            const bool damaged = d.armour_capacity[f] > 0.0f && d.armour[f] < 0.75f * d.armour_capacity[f];
            page.picture(damaged ? as_placed(place_recoloured_mask(frames[f], frame.layout.damaged_colour, *palette,
                                                                   frame.x, frame.y))
                                 : render::place_image(frames[f], *palette, frame.x, frame.y));
        }
        for (std::size_t f = 0; f < 4; ++f) {
            const float cap = d.shield_capacity[f];
            static constexpr float kLevels[3] = {0.75f, 0.5f, 0.25f};
            for (std::size_t k = 0; k < 3; ++k) {
                const std::size_t i = 4 + 3 * f + k;
                if (!present(i) || (cap > 0.0f && d.shield[f] < kLevels[k] * cap)) continue;
                page.picture(render::place_image(frames[i], *palette, frame.x, frame.y));
            }
        }
        const render::CpuDrawItem* cockpit =
            page.render.cockpits ? mfd_cockpit_art(*page.render.cockpits, page.state) : nullptr;
        for (std::size_t f = 0; f < 4; ++f) {
            if (!shield_overlay_shows(d, f)) continue;
            const shp::Image layer = target_phase_layer(frames, static_cast<int>(f));
            const shp::Image clipped = clip_image_to_mfd_cutout(layer, frame.x, frame.y, page.box, cockpit);
            if (!clipped.pixels.empty()) page.picture(render::place_image(clipped, *palette, frame.x, frame.y));
        }
    }
    target_line(page, frame, target_readout_name(ship, hull), ship);
}

const MfdTargetPicture* ejected_picture(const FlightRenderRefs& render, const sim::EjectedPilot& object) {
    if (!object.is_canister) return render.pilot_picture;
    if (!render.canister_pictures || object.canister_class < 0 || object.canister_class >= kCanisterArtCount)
        return nullptr;
    const auto index = static_cast<std::size_t>(object.canister_class);
    return index < render.canister_pictures->size() ? &(*render.canister_pictures)[index] : nullptr;
}

void draw_ejected(const MfdPageContext& page, const TargetFrame& frame, const sim::EjectedPilot& object) {
    const MfdTargetPicture* picture = ejected_picture(page.render, object);
    if (picture && picture->present && page.palette()) {
        const shp::Image clipped = clip_image_to_box(picture->picture, frame.x, frame.y, page.box);
        if (!clipped.pixels.empty()) page.picture(render::place_image(clipped, *page.palette(), frame.x, frame.y));
    }
    std::string name;
    if (object.identified) {
        if (picture && !picture->display_name.empty()) {
            name = picture->display_name;
        } else {
            name = object.is_canister ? archive_text::commodity_name(object.code)
                                      : archive_text::catalog_name(kPilotCatalogEntry);
        }
    }
    target_line(page, frame, name.empty() ? unknown() : name, object);
}

void draw_body(const MfdPageContext& page, const TargetFrame& frame, const sim::NavigableBody& body) {
    const SystemSpaceBodies* bodies = page.render.space_bodies;
    if (bodies && body.body_index >= 0 && static_cast<std::size_t>(body.body_index) < bodies->bases.size() &&
        page.palette()) {
        const BaseBodyGpu& art = bodies->bases[static_cast<std::size_t>(body.body_index)];
        if (art.present && art.target_icon)
            page.picture(render::place_image(*art.target_icon, *page.palette(), frame.x, frame.y));
    }
    target_line(page, frame, body.identified && !body.name.empty() ? body.name : unknown(), body);
}

}  // namespace

void draw_target_page(const MfdPageContext& page) {
    TargetFrame frame;
    if (page.render.software_pages) frame.layout = mfd_target_page_layout(*page.render.software_pages);
    const float cx = (float(page.box.x1) + float(page.box.x2)) * 0.5f;
    const float cy = (float(page.box.y1) + float(page.box.y2)) * 0.5f - float(frame.layout.picture_shift);
    frame.x = static_cast<std::int32_t>(cx);
    frame.y = static_cast<std::int32_t>(cy);

    const sim::World* world = page.render.world;
    const std::int32_t id = page.state.target_id;
    if (!world || id == 0) return no_target(page, frame);
    if (const sim::NpcShip* ship = live_npc_target(*world, id)) return draw_ship(page, frame, *ship);
    if (const sim::GameObject* ejected = live_ejected_pilot_target(*world, id))
        return draw_ejected(page, frame, static_cast<const sim::EjectedPilot&>(*ejected));
    if (const sim::NavigableBody* body = live_navigable_body_target(*world, id)) return draw_body(page, frame, *body);
    no_target(page, frame);
}

void draw_comm_video_page(const MfdPageContext& page) {
    if (!page.palette()) return;
    const std::vector<shp::Image>* frames =
        page.render.comm_faces ? page.render.comm_faces->face_frames(page.state.comm_face_id) : nullptr;
    const CockpitHullAssets* cockpit = cockpit_in_slot(page.render.cockpits, page.state.cockpit_index);
    const bool backing = cockpit && cockpit->transparent;
    for (render::PlacedImage& image :
         comm_video_images(frames, page.state.comm_face_frame, page.box, *page.palette(), backing))
        page.picture(std::move(image));
}

}  // namespace voidhaul::screens
