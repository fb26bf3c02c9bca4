#include "screens/flight/screen_prepare.h"

#include <string>
#include <vector>

#include "game/fitting/hull_profile.h"
#include "game/mod_records/mod_hull.h"
#include "screens/space/encounter_hull_upload.h"
#include "screens/contexts.h"

namespace voidhaul::screens {

namespace {

// The encounter appearance that shows the loadout's hull: a ships-mod hull with art of its
// own through the application's ensure-hull call, uploaded at once; any other hull by its
// class, loaded from the stock archive when the system's hulls lack it. -1 when none.
std::int32_t own_ship_appearance(const SceneDrawContext& ctx, const EncounterArtSources& sources,
                                 EncounterShipAssets& ships, const game::ShipLoadout& loadout,
                                 const sim::World& world) {
    const game::HullProfile* profile = game::hull_profile_of(loadout);
    if (!profile) return -1;
    const std::string class_name = profile->mod_hull && !profile->mod_hull->ship_class.empty()
                                       ? profile->mod_hull->ship_class
                                       : std::string(profile->appearance ? profile->appearance : "");
    if (profile->mod_hull && !profile->player_hulls_mark) {
        if (!ctx.encounter_hull) return -1;
        const std::int32_t index = ctx.encounter_hull(class_name, profile->key ? profile->key : "");
        if (index >= 0) upload_shown_hull_art(ctx.device, ships, sources, world, {index});
        return index;
    }
    const int known = appearance_index_for_class(ships, class_name);
    if (known >= 0) return known;
    return load_network_hull_appearance(ctx.device, ships, sources, class_name);
}

}  // namespace

std::int32_t prepare_flight_screen_art(const SceneDrawContext& ctx, const EncounterArtSources& sources) {
    upload_shown_hull_art(ctx.device, ctx.encounter_ships, sources, ctx.world, {});
    if (ctx.flight.external_camera.mode == 0) return -1;
    return own_ship_appearance(ctx, sources, ctx.encounter_ships, ctx.session.flown_ship, ctx.world);
}

}  // namespace voidhaul::screens
