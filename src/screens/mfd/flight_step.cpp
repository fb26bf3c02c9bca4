#include "screens/mfd/flight_step.h"

#include <cstddef>
#include <utility>

#include "render/scene_draw.h"
#include "screens/cockpit/hull_assets.h"
#include "screens/cameras/view_rules.h"
#include "screens/dialogue/comm_presentation.h"
#include "screens/mfd/flight_setup.h"
#include "screens/mfd/flight_slot.h"
#include "screens/mfd/pages.h"
#include "screens/combat/scanner_condition.h"
#include "sim/comms/contacts.h"
#include "sim/log.h"
#include "sim/world/flight_world.h"

namespace voidhaul::screens {
namespace {

MfdPageLists no_layout_lists(const GenericHudLayout&) { return {}; }

LayoutPageListsFn layout_lists_fn(const FlightMfdHooks& hooks) {
    return hooks.layout_page_lists != nullptr ? hooks.layout_page_lists : &no_layout_lists;
}

// The flown cockpit's entry and its index, -1 and null without one.
std::pair<std::int64_t, const CockpitHullAssets*> flown_cockpit(const FlightState& state,
                                                                const FlightRenderRefs& render) {
    const CockpitHullAssets* cockpit = cockpit_in_slot(render.cockpits, state.cockpit_index);
    if (!cockpit) return {-1, nullptr};
    return {static_cast<std::int64_t>(state.cockpit_index), cockpit};
}

MfdPageLists layout_lists_of(const CockpitHullAssets& cockpit, const FlightMfdHooks& hooks) {
    return cockpit.twin_layout != nullptr ? layout_lists_fn(hooks)(*cockpit.twin_layout) : MfdPageLists{};
}

int empty_left_view_mfd(const FlightMfdState& mfds, const CockpitHullAssets& cockpit) {
    for (const int m : mfds.selector.view_mfds()) {
        const auto i = static_cast<std::size_t>(m);
        if (i < cockpit.mfd_slots.size() && cockpit.mfd_slots[i].side == 'l' && mfds.selector.page_on(m) == mfd::kNoPage)
            return m;
    }
    return mfd::kNoPage;
}

// The start and the end of the chase view move the shields page out of the way and back.
void step_chase_view(FlightState& state, const CockpitHullAssets* cockpit, std::int64_t old_index,
                     std::int64_t new_index, bool rebuilt, FlightPageHost& host, const FlightMfdHooks& hooks) {
    FlightMfdState& mfds = state.mfd_state;
    mfd::Selector& selector = mfds.selector;
    const int shields = flight_mfd_entry_of(mfds.pages, MfdPage::kShields);
    if (hooks.chase_entry_started && hooks.chase_entry_started(old_index, new_index) && selector.view_group == 0) {
        selector.withdraw(shields, host);
        mfds.chase_default_page = MfdPage::kNone;
        if (cockpit != nullptr && cockpit->twin_layout != nullptr &&
            empty_left_view_mfd(mfds, *cockpit) != mfd::kNoPage) {
            std::vector<char> sides;
            for (const mfd::PageDef& def : selector.page_defs()) sides.push_back(def.side);
            const MfdPage page = chase_left_default_page(layout_lists_of(*cockpit, hooks), mfds.pages, sides);
            if (page != MfdPage::kNone && selector.request(flight_mfd_entry_of(mfds.pages, page), host) == 1)
                mfds.chase_default_page = page;
        }
        if (const int weapons = flight_mfd_entry_of(mfds.pages, MfdPage::kWeapons); weapons != mfd::kNoPage)
            selector.request(weapons, host);
        return;
    }
    if (hooks.chase_entry_ended && hooks.chase_entry_ended(old_index, new_index)) {
        if (!rebuilt && selector.view_group == 0 && mfds.chase_default_page != MfdPage::kNone &&
            flight_mfd_page_showing(state, mfds.chase_default_page))
            selector.request(shields, host);
        mfds.chase_default_page = MfdPage::kNone;
    }
}

// A plaque is rebuilt only when its text changes; true when it was.
bool rebuild_plaque(PlaqueText& plaque, std::string& built_text, const std::string& wanted, std::uint64_t style,
                    const FlightRenderRefs& render, const PausePlaqueGpuAssets* assets) {
    if (wanted == built_text) return false;
    for (gpu::Texture* texture : plaque.textures) gpu::release_texture(render.device, texture);
    plaque = {};
    built_text = wanted;
    if (!wanted.empty() && assets != nullptr && render.palette != nullptr)
        plaque = build_plaque_text(render.device, *assets, *render.palette, style, wanted);
    return true;
}

}  // namespace

float flight_mfd_frame_time(FlightState& state, std::uint64_t now_ns) {
    const std::uint64_t previous = std::exchange(state.mfd_step_ns, now_ns);
    if (previous == 0 || now_ns <= previous) return 0.0f;
    const double seconds = static_cast<double>(now_ns - previous) / 1e9;
    return seconds > kMaxMfdStepSeconds ? kMaxMfdStepSeconds : static_cast<float>(seconds);
}

bool configure_flight_mfds(FlightState& state, const FlightRenderRefs& render, const FlightMfdHooks& hooks) {
    FlightMfdState& mfds = state.mfd_state;
    const auto [index, cockpit] = flown_cockpit(state, render);
    static const std::vector<std::optional<CockpitHullAssets>> kNoCockpits;
    const bool needed = mfd_reconfigure_needed(render.cockpits != nullptr ? *render.cockpits : kNoCockpits,
                                               mfds.configured_cockpit, index, layout_lists_fn(hooks));
    mfds.configured_cockpit = static_cast<std::int32_t>(index);
    if (!needed) return false;
    const MfdPageLists layout_lists = cockpit != nullptr ? layout_lists_of(*cockpit, hooks) : MfdPageLists{};
    static const std::vector<cockpit::SoftwarePage> kNoPages;
    FlightMfdSetup setup = build_flight_mfd_setup(cockpit, render.software_pages != nullptr ? *render.software_pages : kNoPages,
                                                  state.equipment_condition.scanner.fitted, &layout_lists);
    mfds.selector.configure(std::move(setup.defs), std::move(setup.mfds));
    mfds.pages = std::move(setup.kinds);
    return true;
}

bool comm_speaker_present(const sim::World& world, std::uint32_t speaker_id) {
    if (speaker_id == 0) return false;
    const sim::GameObject* speaker = world.find(speaker_id);
    if (speaker == nullptr || !speaker->alive) return false;
    return speaker->kind != sim::ObjectKind::kNpcShip || sim::comms::contact_alive(world, {speaker_id});
}

void step_flight_captions(FlightState& state, float dt) {
    if (state.message_line_timer > 0.0f) {
        state.message_line_timer -= dt;
        if (state.message_line_timer <= 0.0f) state.message_line_text.clear();
    }
    if (state.cockpit_plaque_timer > 0.0f) {
        state.cockpit_plaque_timer -= dt;
        if (state.cockpit_plaque_timer <= 0.0f) state.cockpit_plaque_text.clear();
    }
    const bool notice_free = state.cockpit_plaque_text.empty() || state.cockpit_plaque_timer <= 0.0f;
    if (notice_free && !state.waiting_notices.empty()) {
        state.cockpit_plaque_text = std::move(state.waiting_notices.front());
        state.waiting_notices.erase(state.waiting_notices.begin());
        state.cockpit_plaque_timer = kNoticeSeconds;
    }
}

void step_flight_progress_plaques(FlightState& state, float dt, bool plaque_flag) {
    const bool comm_showing = state.comm_channel.state == sim::comms::CommChannel::kShowing;
    const game::PlaqueStep step =
        game::step_mission_progress_plaques(state.progress_plaques, dt, state.message_line_text, state.message_line_timer,
                                            comm_showing, plaque_flag && static_cast<int>(state.camera_view) < 4);
    if (step.clear_line) {
        state.message_line_text.clear();
        state.message_line_timer = 0.0f;
    }
    if (step.show) {
        state.message_line_text = step.text;
        state.message_line_timer = step.seconds;
        state.message_line_voiced = 0;
    }
}

bool rebuild_flight_mfd_slots(FlightState& state, const FlightPlayerRefs& player, const FlightRenderRefs& render,
                              std::uint64_t now_ns, const FlightMfdHooks& hooks) {
    const FlightMfdState& mfds = state.mfd_state;
    const CockpitHullAssets* cockpit = flown_cockpit(state, render).second;
    const std::vector<int> view_mfds = mfds.selector.view_mfds();
    std::array<MfdPage, 2> kinds{};
    std::array<int, 2> on{mfd::kNoPage, mfd::kNoPage};
    for (std::size_t slot = 0; slot < state.mfd_draw_slots.size(); ++slot) {
        FlightMfdDrawSlot& draw = state.mfd_draw_slots[slot];
        draw.box.reset();
        if (slot < view_mfds.size() && cockpit != nullptr &&
            static_cast<std::size_t>(view_mfds[slot]) < cockpit->mfd_slots.size()) {
            on[slot] = view_mfds[slot];
            draw.box = cockpit->mfd_slots[static_cast<std::size_t>(on[slot])].box;
            const int page = mfds.selector.page_on(on[slot]);
            if (page >= 0 && static_cast<std::size_t>(page) < mfds.pages.size())
                kinds[slot] = mfds.pages[static_cast<std::size_t>(page)];
        }
        draw.incoming_comm = kinds[slot] == MfdPage::kIncomingComm;
    }
    bool scanner_static = false;
    for (const MfdPage kind : kinds) scanner_static = scanner_static || flight_mfd_scanner_static(kind, state);
    const bool generic_non_chase = cockpit != nullptr && cockpit->twin_layout != nullptr && !cockpit->twin_chase;
    const char shields_side =
        cockpit != nullptr ? mfd_list_page_side(layout_lists_of(*cockpit, hooks), MfdPage::kShields, 'l') : 'l';
    for (std::size_t slot = 0; slot < state.mfd_draw_slots.size(); ++slot) {
        FlightMfdDrawSlot& draw = state.mfd_draw_slots[slot];
        draw.view_object_box.reset();
        draw.shields_box.reset();
        if (draw.box && kinds[slot] == MfdPage::kViewObject && !scanner_static) draw.view_object_box = draw.box;
        if (draw.box && mfd_draws_shields(generic_non_chase, mfds.selector.view_group,
                                          cockpit->mfd_slots[static_cast<std::size_t>(on[slot])].side, kinds[slot],
                                          shields_side))
            draw.shields_box = draw.box;
        rebuild_flight_mfd_slot(kinds[slot], draw.box, draw.items, draw.textures, state, player, render, now_ns);
    }
    return scanner_static;
}

void rebuild_flight_plaques(FlightState& state, const FlightRenderRefs& render, const PausePlaqueGpuAssets* assets) {
    static const std::string kNone;
    const std::string& caption = state.message_line_timer > 0.0f ? state.message_line_text : kNone;
    rebuild_plaque(state.caption_plaque, state.caption_plaque_text, caption, 0, render, assets);
    const std::string& notice = state.cockpit_plaque_timer > 0.0f ? state.cockpit_plaque_text : kNone;
    if (rebuild_plaque(state.notice_plaque, state.notice_plaque_text, notice, 2, render, assets))
        state.notice_plaque_bottom =
            state.notice_plaque.built ? static_cast<std::int32_t>(state.notice_plaque.y + state.notice_plaque.height) : -1;
}

void rebuild_flight_mfds(FlightState& state, const FlightPlayerRefs& player, const FlightRenderRefs& render,
                         std::uint64_t now_ns, const FlightMfdStepHooks& hooks) {
    note_mfd_rebuild();
    const float dt = flight_mfd_frame_time(state, now_ns);
    if (hooks.sync_cockpit_index) hooks.sync_cockpit_index(state, hooks.experience == 0);

    FlightMfdState& mfds = state.mfd_state;
    mfd::Selector& selector = mfds.selector;
    FlightPageHost host(state, render, hooks);
    const std::int64_t old_index = mfds.configured_cockpit;
    const bool rebuilt = configure_flight_mfds(state, render, hooks);
    const auto [index, cockpit] = flown_cockpit(state, render);
    selector.view_group = flight_view_group(state.camera_view);
    selector.hidden_page = cockpit != nullptr && cockpit->twin_chase
                               ? flight_mfd_entry_of(mfds.pages, MfdPage::kShields)
                               : mfd::kNoPage;

    using sim::comms::CommChannel;
    if (rebuilt) {
        if (cockpit != nullptr && selector.view_group == 0) {
            const MfdPageLists lists = layout_lists_of(*cockpit, hooks);
            for (const int entry : flight_mfd_launch_entries(*cockpit, mfds.pages, &lists)) selector.request(entry, host);
        }
        if (state.comm_channel.state == CommChannel::kShowing)
            selector.request(flight_mfd_entry_of(mfds.pages, MfdPage::kIncomingComm), host);
    }
    step_chase_view(state, cockpit, old_index, index, rebuilt, host, hooks);

    if (hooks.mod_comm_media != nullptr)
        for (const std::string& failure : hooks.mod_comm_media->poll())
            sim::log_message(sim::LogSeverity::kWarning, "comms", "%s; the line shows without it", failure.c_str());

    // The comm channel.
    const bool playing = hooks.voice_playing && hooks.voice_playing(state);
    const bool available = hooks.voice_available && hooks.voice_available(state, render);
    const std::function<bool(const sim::comms::CommLine&)> filter = [&](const sim::comms::CommLine& line) {
        return render.world != nullptr && comm_speaker_present(*render.world, line.speaker_id);
    };
    const CommChannel::Tick comm = state.comm_channel.tick(dt, available, playing, filter);
    const auto stop_voice = [&] {
        if (hooks.stop_voice) hooks.stop_voice(state);
    };
    if (comm.dropped) {
        stop_voice();
        state.message_line_text.clear();
        state.message_line_timer = 0.0f;
    }
    if (comm.ended) {
        stop_voice();
        if (state.message_line_voiced != 0) {
            state.message_line_text.clear();
            state.message_line_timer = 0.0f;
            state.message_line_voiced = 0;
        }
    }
    if (comm.started && incoming_comm_pops_up(hooks.experience, state.external_camera.mode, state.camera_view,
                                              hooks.flyby))
        selector.request(flight_mfd_entry_of(mfds.pages, MfdPage::kIncomingComm), host);

    take_flight_mfd_requests(mfds, host);
    step_flight_captions(state, dt);
    step_flight_progress_plaques(state, dt, hooks.progress_plaque_flag);
    const bool scanner_static = rebuild_flight_mfd_slots(state, player, render, now_ns, hooks);
    service_scanner_static_sfx(state, scanner_static, hooks.scanner_static_sound);
    rebuild_flight_plaques(state, render, hooks.plaque_assets);
}

}  // namespace voidhaul::screens
