#include "screens/flight/keys.h"

#include "screens/cockpit/flight_sync.h"
#include "screens/hud/twins.h"

#include <algorithm>
#include <vector>

#include "formats/texts/i18n.h"
#include "input/flight_settings.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "screens/cameras/view_rules.h"
#include "screens/cameras/flight.h"
#include "screens/combat/gun_groups.h"
#include "screens/combat/player_ordnance_launch.h"
#include "screens/mfd/pages.h"
#include "screens/combat/scanner_condition.h"
#include "screens/combat/target_selection.h"
#include "screens/combat/weapon_selection.h"
#include "sim/log.h"

namespace voidhaul::screens {

namespace {

using input::ActionId;

constexpr std::uint32_t kCycleLeftKey = '[';
constexpr std::uint32_t kCycleRightKey = ']';
constexpr int kFirstTurretView = 4;

bool action_in(ActionId action, ActionId first, ActionId last) {
    return static_cast<std::uint16_t>(action) >= static_cast<std::uint16_t>(first) &&
           static_cast<std::uint16_t>(action) <= static_cast<std::uint16_t>(last);
}

// Enhanced and Modern: an action of the flight screen's own groups owns the key, so its raw
// letter is no MFD page key.
bool claimed_action(ActionId a) {
    using G = input::ActionGroup;
    if (action_in(a, ActionId::NavMapWalkUp, ActionId::NavMapWalkRight)) return false;
    switch (a) {
        case ActionId::CutsceneAbort:
        case ActionId::MissionComputer:
        case ActionId::ControlsSettings:
        case ActionId::FleetSelector:
        case ActionId::NotificationCenter:
        case ActionId::ModShipDealer:
        case ActionId::CrtToggle:
        case ActionId::ClickRegionOverlay:
            return false;
        case ActionId::NavMap:
        case ActionId::NavPlotMissionRoute:
        case ActionId::Options:
            return true;
        default:
            break;
    }
    switch (input::action_group(a)) {
        case G::Flight:
        case G::Weapons:
        case G::TargetingMfd:
        case G::Views:
        case G::Chat:
        case G::System:
        case G::Developer:
            return true;
        default:
            return false;
    }
}

struct Press {
    const platform::sdl::Event& event;
    bool is(ActionId a) const { return input::key_event_is(a, event); }
    bool any(ActionId first, ActionId last) const {
        for (auto i = static_cast<std::uint16_t>(first); i <= static_cast<std::uint16_t>(last); ++i)
            if (is(static_cast<ActionId>(i))) return true;
        return false;
    }
    // The index of the first matching action of the run, or -1.
    int index_in(ActionId first, ActionId last) const {
        for (auto i = static_cast<std::uint16_t>(first); i <= static_cast<std::uint16_t>(last); ++i)
            if (is(static_cast<ActionId>(i))) return i - static_cast<std::uint16_t>(first);
        return -1;
    }
    bool claimed() const {
        for (std::uint16_t i = 0; i < input::kActionCount; ++i)
            if (claimed_action(static_cast<ActionId>(i)) && is(static_cast<ActionId>(i))) return true;
        return false;
    }
};

bool page_letter(std::uint32_t key) {
    for (const char c : {'a', 'c', 'd', 'e', 'g', 'm', 'r', 'v', 'w'})
        if (key == static_cast<std::uint32_t>(c)) return true;
    return false;
}

void show_plaque(FlightState& state, std::string text) {
    state.cockpit_plaque_text = std::move(text);
    state.cockpit_plaque_timer = kCockpitPlaqueSeconds;
}

void set_cockpit_view(FlightState& state, FlightCameraView view) {
    state.camera_view = view;
    state.external_camera.mode = 0;
    state.external_camera.mode = 0;
    flight_reset_external_look(state);
}

std::vector<bool> turret_seats(const FlightState& state) {
    return std::vector<bool>(static_cast<std::size_t>(std::clamp<std::int64_t>(state.turret_seat_count, 0, 8)), true);
}

// Step 8: true when the press was a view or camera key and the handling ends.
bool handle_view_key(const Press& press, FlightState& state, const sim::World& world, bool classic) {
    const std::array<bool, 2> seats{state.turret_seat_count > 0, state.turret_seat_count > 1};
    const ActionId cockpit_keys[] = {ActionId::ViewFront, ActionId::ViewLeft, ActionId::ViewRight, ActionId::ViewBack};
    for (int i = 0; i < 4; ++i) {
        if (!press.is(cockpit_keys[i])) continue;
        if (const auto view = cockpit_view_for_fkey(i + 1, seats)) set_cockpit_view(state, *view);
        return true;
    }
    for (const ActionId key : {ActionId::ViewTurret1, ActionId::ViewTurret2}) {
        if (!press.is(key)) continue;
        const bool first = key == ActionId::ViewTurret1;
        if (state.turret_seat_count <= 2) {
            if (const auto view = cockpit_view_for_fkey(first ? 5 : 6, seats)) set_cockpit_view(state, *view);
        } else if (const auto view = flight_cycle_turret_seat(state.camera_view, turret_seats(state), first)) {
            if (*view >= kFirstTurretView) show_plaque(state, turret_seat_plaque(*view - kFirstTurretView));
            set_cockpit_view(state, *view);
        }
        return true;
    }
    if (press.is(ActionId::ViewMissileCamera)) {
        bool& on = state.external_camera.missile_camera_on;
        on = !on;
        show_plaque(state, on ? i18n::get("spaceflight_missilecameraon", "Missile Camera On")
                              : i18n::get("spaceflight_missilecameraoff", "Missile Camera Off"));
        return true;
    }
    if (press.is(ActionId::ViewChase)) {
        if (world.player != nullptr) flight_set_chase_camera(state, *world.player);
        return true;
    }
    if (press.is(ActionId::ViewTheater)) {
        if (world.player != nullptr) flight_set_theater_camera(state, world.player->position);
        return true;
    }
    if (press.is(ActionId::ViewThirdPerson) && !classic && g_bThirdPersonView) {
        if (state.external_camera.mode == 4) {
            flight_leave_external_camera(state);
            state.camera_view = 0;
        } else if (world.player != nullptr) {
            flight_enter_third_person(state, *world.player);
        }
        return true;
    }
    return false;
}

const std::vector<savegame::GunMount>& guns_of(const FlightPlayerRefs& player) {
    static const std::vector<savegame::GunMount> none;
    return player.guns ? *player.guns : none;
}

template <class T>
const std::vector<T>& or_empty(const std::vector<T>* list) {
    static const std::vector<T> none;
    return list ? *list : none;
}

bool cargo_holds_category(const FlightPlayerRefs& player, int category) {
    for (const savegame::CargoEntry& entry : or_empty(player.cargo))
        if (entry.category == category) return true;
    return false;
}

}  // namespace

FlightKeyHooks& flight_key_hooks() {
    static FlightKeyHooks hooks;
    return hooks;
}

void flight_step_shield_level(sim::ShieldArmourState& shields, bool up) {
    const std::int32_t count = shields.shield_levels;
    if (count <= 0) return;
    const std::int32_t old_level = std::clamp(shields.shield_level, 0, count);
    std::int32_t level = old_level;
    if (up) {
        if (level < count) ++level;
    } else {
        level = level > 0 ? level - 1 : count;
    }
    shields.shield_level = level;
    if (level == 0) shields.shield.fill(0.0f);
    if (level == old_level) return;
    const float damage = shields.shield_damage_percent;
    float cap = 0.0f;
    if (damage < 100.0f) {
        cap = shields.shield_capacity[0];
        if (damage > 0.0f) cap = cap * (100.0f - damage) / 100.0f;
        if (level < count) cap = cap * static_cast<float>(level) / static_cast<float>(count);
    }
    sim::log_message(sim::LogSeverity::kInfo, "shield", "level %s: %d -> %d (cap %.0f per facing)",
                     level > old_level ? "raised" : "lowered", old_level, level, static_cast<double>(cap));
}

void flight_release_mouse_grab(FlightState& state) {
    if (!state.mouse_grabbed) return;
    if (const auto& hook = flight_key_hooks().set_mouse_grab) hook(false, 0.0f, 0.0f);
    state.mouse_grabbed = false;
    state.mouse_steer_active = false;
    state.mouse_recentre_frames = 0;
}

void flight_window_mouse_grab(platform::sdl::Window* window, bool on, float x_fraction, float y_fraction) {
    if (window == nullptr) return;
    platform::sdl::window_set_mouse_grab(window, on);
    platform::sdl::show_cursor(!on);
    if (!on) return;
    int width = 0;
    int height = 0;
    platform::sdl::window_size(window, &width, &height);
    platform::sdl::window_warp_mouse(window, x_fraction * static_cast<float>(width),
                                     y_fraction * static_cast<float>(height));
}

const voc::Sample* flight_handle_key(const platform::sdl::Event& event, FlightState& state,
                                     const FlightPlayerRefs& player, const FlightRenderRefs& render,
                                     const sim::World& world) {
    const Press press{event};
    const bool classic = g_iExperienceMode == 0;
    const FlightKeyHooks& hooks = flight_key_hooks();

    // 1. A throttle key re-arms the throttle lever.
    if (press.any(ActionId::ThrottleUp, ActionId::ThrottleFull)) state.lever_overridden = true;

    // 2-3. MFD page keys.
    const std::uint32_t own_key =
        static_cast<std::uint32_t>(input::key_event_keycode(input::active_bindings(), event));
    std::vector<std::uint32_t> candidates;
    auto add_candidate = [&candidates](std::uint32_t key) {
        if (std::find(candidates.begin(), candidates.end(), key) == candidates.end()) candidates.push_back(key);
    };
    if (!classic) {
        for (const mfd::PageKeyAction& entry : mfd::kPageKeyActions)
            if (press.is(entry.action)) add_candidate(entry.letter);
        if (own_key != 0 && !page_letter(own_key) && !press.claimed()) add_candidate(own_key);
    } else if (own_key != 0) {
        add_candidate(own_key);
    }
    const mfd::Selector& selector = state.mfd_state.selector;
    int page_entry = mfd::kNoPage;
    std::uint32_t page_candidate = 0;
    for (const std::uint32_t key : candidates) {
        page_entry = selector.page_for_key(key);
        if (page_entry != mfd::kNoPage) {
            page_candidate = key;
            break;
        }
    }
    const bool page_found = page_entry != mfd::kNoPage;
    const bool page_showing = page_found && selector.showing(page_entry);

    // 4. MFD cycle key.
    std::uint32_t cycle_key = 0;
    if (press.is(ActionId::MfdCycleLeft)) {
        cycle_key = kCycleLeftKey;
    } else if (press.is(ActionId::MfdCycleRight)) {
        cycle_key = kCycleRightKey;
    } else if (own_key != 0 && own_key != kCycleLeftKey && own_key != kCycleRightKey) {
        cycle_key = own_key;
    }
    const bool cycles = cycle_key != 0 && selector.mfd_for_cycle_key(cycle_key) >= 0;

    // 5. MFD requests; a turret view takes only the view and weapon keys.
    const bool turret_view = state.camera_view >= kFirstTurretView;
    const bool turret_key = press.any(ActionId::ViewFront, ActionId::ViewThirdPerson) ||
                            press.is(ActionId::CycleTarget) || press.is(ActionId::TargetLock) ||
                            press.any(ActionId::CycleGuns, ActionId::DeployCountermeasure) ||
                            press.is(ActionId::HideCockpit) || press.is(ActionId::ToggleHud);
    if (!turret_view || turret_key) {
        queue_flight_mfd_keys(state, candidates, cycle_key);
    } else if (!page_found && !cycles) {
        return nullptr;
    }

    // 6. Comm menu digits.
    const int comm_entry = press.index_in(ActionId::CommMenu1, ActionId::CommMenu10);
    if (comm_entry >= 0 && hooks.comm_menu_owns_digits && hooks.comm_menu_owns_digits(state))
        return hooks.comm_menu_entry ? hooks.comm_menu_entry(state, comm_entry, render) : nullptr;

    // 7. Gun group and cargo digit; one press may carry both.
    const int gun_group = press.index_in(ActionId::GunGroup1, classic ? ActionId::GunGroup4 : ActionId::GunGroup8);
    const int manifest = press.index_in(ActionId::ManifestDigit1, ActionId::ManifestDigit10);
    const int cargo_digit = manifest < 0 ? -1 : (manifest == 9 ? 0 : manifest + 1);

    // 8. Views and cameras.
    if (handle_view_key(press, state, world, classic)) return nullptr;

    // 9. Throttle, targeting, weapons and switches, the first match decides.
    const voc::Sample* page_sound = page_showing ? render.button_sound : render.mfd_sound;
    if (press.is(ActionId::ThrottleUp)) {
        state.set_speed = std::min(state.set_speed + 0.02f * state.max_speed, state.max_speed);
        return nullptr;
    }
    if (press.is(ActionId::ThrottleDown)) {
        const float speed = state.set_speed - 0.02f * state.max_speed;
        state.set_speed = speed > 0.0f ? speed : 0.0f;
        return nullptr;
    }
    if (press.is(ActionId::ThrottleZero)) {
        state.set_speed = 0.0f;
        return nullptr;
    }
    if (press.is(ActionId::ThrottleFull)) {
        state.set_speed = state.max_speed;
        return nullptr;
    }
    if (press.is(ActionId::CycleTarget)) {
        const bool works = scanner_works_now(state);
        if (works) {
            state.target_locked = false;
            cycle_target_forward(state, world, render.scanner_range);
        }
        request_flight_mfd_page(state, MfdPage::kTarget);
        return works ? render.target_sound : nullptr;
    }
    if (press.is(ActionId::ToggleItts)) {
        if (!scanner_works_now(state) || !render.scanner_itts) return nullptr;
        state.itts_on = !state.itts_on;
        sim::log_message(sim::LogSeverity::kInfo, "itts", "%s", state.itts_on ? "enabled" : "disabled");
        if (std::optional<std::string> text = itts_toggle_plaque(state.itts_on, classic))
            show_plaque(state, std::move(*text));
        return render.target_sound;
    }
    if (press.is(ActionId::TargetLock)) {
        if (!scanner_works_now(state) || !render.scanner_can_lock) return nullptr;
        if (state.target_id != 0) state.target_locked = !state.target_locked;
        return render.target_sound;
    }
    if (press.is(ActionId::CycleGuns)) {
        if (turret_view && state.camera_view <= 11) {
            advance_turret_gun_enable_mask(state.turret_gun_toggles, guns_of(player),
                                           state.camera_view - kFirstTurretView, state.hardpoint_layout);
        } else {
            advance_gun_enable_mask(state.gun_toggles, guns_of(player), state.hardpoint_layout);
        }
        return page_sound;
    }
    const bool forward = press.is(ActionId::CycleOrdnance);
    if (forward || press.is(ActionId::CycleOrdnanceBack)) {
        if (!forward && classic) return nullptr;
        int ordnance = state.selected_ordnance;
        int launcher = state.selected_launcher;
        auto step = forward ? advance_weapon_selection : retreat_weapon_selection;
        step(ordnance, launcher, or_empty(render.missile_types), or_empty(player.launchers), state.available_ordnance,
             state.hardpoint_layout, render.launcher_types);
        state.selected_ordnance = ordnance;
        state.selected_launcher = launcher;
        if (state.selected_launcher < 0 && player.launchers && render.missile_types && render.launcher_types)
            sync_launcher_cursor_to_ordnance(state, *player.launchers, *render.missile_types, *render.launcher_types);
        return page_sound;
    }
    if (press.is(ActionId::DeployCountermeasure)) {
        if (!classic) {
            state.decoy_requested = true;
            state.net_decoy_requested = true;
        }
        return nullptr;
    }
    if (gun_group >= 0 || cargo_digit >= 0) {
        if (gun_group >= 0) {
            if (classic) {
                toggle_gun_group(state.gun_toggles, guns_of(player), gun_group, state.hardpoint_layout);
            } else {
                auto& toggle = state.gun_toggles[static_cast<std::size_t>(gun_group)];
                toggle = toggle != 0 ? 0 : 1;
            }
        }
        if (cargo_digit >= 0 && state.cargo_page_category == -1 && flight_mfd_page_showing(state, MfdPage::kCargo) &&
            cargo_holds_category(player, cargo_digit))
            state.cargo_page_category = cargo_digit;
        return render.button_sound;
    }
    if (press.is(ActionId::ManifestBack)) {
        if (state.cargo_page_category == -1) return nullptr;
        state.cargo_page_category = -1;
        return render.button_sound;
    }
    if (!page_found && cycles) return render.mfd_sound;
    if (page_found && page_candidate != 'a') {
        const bool cargo = classic ? page_candidate == 'm' : press.is(ActionId::MfdPageCargo);
        if (cargo) {
            state.cargo_page_category = -1;
            return page_sound;
        }
        return page_showing ? nullptr : render.mfd_sound;
    }
    if (press.is(ActionId::HideCockpit)) {
        if (!classic) state.cockpit_hidden = !state.cockpit_hidden;
        return nullptr;
    }
    if (press.is(ActionId::ToggleHud)) {
        if (classic) return nullptr;
        if (state.external_camera.mode == 4) {
            state.chase_hud_shown = !state.chase_hud_shown;
        } else if (toggle_generic_hud(state.cockpit_choice, false)) {  // the key works outside Classic only
            state.generic_hud_chosen = true;
            flight_sync_cockpit_index(state, classic);
        }
        return nullptr;
    }
    if (press.is(ActionId::ViewObjectFraming)) {
        if (flight_mfd_page_showing(state, MfdPage::kViewObject)) state.view_object_framed = !state.view_object_framed;
        return nullptr;
    }
    const bool shields_up = press.is(ActionId::ShieldsUp);
    if (shields_up || press.is(ActionId::ShieldsDown)) {
        flight_step_shield_level(state.shields, shields_up);
        return render.button_sound;
    }
    if (press.is(ActionId::Pause)) {
        state.paused = !state.paused;
        return nullptr;
    }
    if (press.is(ActionId::Autopilot)) return render.mfd_sound;
    if (press.is(ActionId::Jump)) {
        state.mfd_notice_text =
            i18n::get("spaceflight_jumpdriverequiresnavpoint", "Jump drive requires a nav point.");
        request_flight_mfd_page(state, MfdPage::kNotAvailable);
        return nullptr;
    }
    return nullptr;
}

}  // namespace voidhaul::screens
