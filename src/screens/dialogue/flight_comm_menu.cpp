#include "screens/dialogue/flight_comm_menu.h"

#include "formats/texts/i18n.h"
#include "game/bases/comm_caption_name.h"
#include "game/economy/refuel_tender.h"
#include "game/fleet/wing_orders.h"
#include "input/graphics_settings.h"
#include "platform/logging/client_log.h"
#include "screens/mfd/pages.h"
#include "sim/npc/ship.h"
#include "sim/world/flight_world.h"
#include "ui/chat_comm_texts.h"

namespace voidhaul::screens {
namespace {

bool selection_valid(const CommMenuState& menu) {
    return menu.selected_contact >= 0 && static_cast<std::size_t>(menu.selected_contact) < menu.contacts.size();
}

bool contact_chosen(const CommMenuState& menu) {
    return menu.stage == 1 && !menu.wing_chosen && !menu.pilot_chosen && !menu.refuel_chosen && selection_valid(menu);
}

void back_to_stage_0(CommMenuState& menu) {
    menu.stage = 0;
    menu.selected_contact = -1;
    menu.wing_chosen = false;
    menu.pilot_chosen = false;
    menu.refuel_chosen = false;
}

std::uint32_t player_id(const CommMenuRefs& refs) {
    return refs.world && refs.world->player ? refs.world->player->id : 0u;
}

void refresh_wing_rows(const FlightState& state, CommMenuState& menu) {
    menu.wing_rows.clear();
    for (const game::WingOrder order : game::wing_comm_menu_orders())
        menu.wing_rows.push_back(game::wing_comm_menu_text(order, state.wing_radio_silence));
}

void refresh_contacts(CommMenuState& menu, const CommMenuRefs& refs) {
    menu.contact_rows.clear();
    for (const sim::comms::CommContact& contact : menu.contacts) {
        const aids::DialogueProfile* profile = refs.comm_data ? refs.comm_data->find(contact.profile_key) : nullptr;
        std::string name = profile && !profile->name.empty() ? profile->name : contact.profile_key;
        if (contact.is_base) {
            if (const std::string* base = game::comm_base_name(contact.base_id, refs.body_names, refs.body_names_2,
                                                               g_iExperienceMode == 0))
                name = *base;
        }
        menu.contact_rows.push_back(std::move(name));
    }
    menu.lines.clear();
    if (contact_chosen(menu) && refs.world && refs.comm_data && refs.relations) {
        const sim::comms::CommContact& contact = menu.contacts[static_cast<std::size_t>(menu.selected_contact)];
        if (const aids::LineBlock* lines = sim::comms::contact_menu_lines(*refs.world, contact, *refs.comm_data,
                                                                          *refs.relations, player_id(refs), nullptr))
            menu.lines = *lines;
    }
}

void refresh_demand(const FlightState& state, CommMenuState& menu, const CommMenuRefs& refs) {
    menu.demand_shown = false;
    menu.demand_text.clear();
    if (!state.piracy_possible || !contact_chosen(menu) || !refs.world || !refs.world->player || !refs.demand_allowed)
        return;
    const sim::comms::CommContact& contact = menu.contacts[static_cast<std::size_t>(menu.selected_contact)];
    if (contact.is_base || contact.id == 0) return;
    const sim::NpcShip* ship = refs.world->find_npc(contact.id);
    if (!ship || !refs.demand_allowed(*ship)) return;
    menu.demand_shown = true;
    menu.demand_text = i18n::get("spaceflight_piracy_demand", "Drop your cargo. Now.");
}

void refresh(const FlightState& state, CommMenuState& menu, const CommMenuRefs& refs) {
    refresh_wing_rows(state, menu);
    refresh_contacts(menu, refs);
    refresh_demand(state, menu, refs);
}

bool pilot_set(const FlightState& state) {
    return state.whisper_pilot_id != 0 && !state.whisper_pilot_callsign.empty();
}

const std::string& never_mind_text() {
    static const std::string text = i18n::get("spaceflight_commnevermind", "Never mind");
    return text;
}

}  // namespace

bool comm_menu_page_activate(FlightState& state, const CommMenuRefs& refs) {
    if (!refs.world || !refs.world->player) return false;
    CommMenuState menu;
    menu.wing_available = state.wing_contact_offered != 0;
    menu.refuel_available = state.refuel_tender_callable;
    menu.pilot_available = pilot_set(state);
    if (menu.pilot_available) {
        menu.pilot_id = state.whisper_pilot_id;
        menu.pilot_callsign = state.whisper_pilot_callsign;
    }
    if (refs.comm_data)
        menu.contacts = sim::comms::build_contacts(*refs.world, refs.world->player->position,
                                                   static_cast<std::uint32_t>(state.target_id), *refs.comm_data,
                                                   game::comm_other_contact_rows(menu.wing_available));
    const std::size_t choices = static_cast<std::size_t>(menu.wing_available) + menu.pilot_available +
                                menu.refuel_available + menu.contacts.size();
    if (choices == 0) return false;
    if (choices == 1) {
        menu.stage = 1;
        if (menu.wing_available) {
            menu.wing_chosen = true;
        } else if (menu.pilot_available) {
            menu.pilot_chosen = true;
        } else if (menu.refuel_available) {
            menu.refuel_chosen = true;
        } else {
            menu.selected_contact = 0;
        }
    }
    refresh(state, menu, refs);
    state.comm_menu = std::move(menu);
    return true;
}

bool comm_menu_page_tick(FlightState& state, const CommMenuRefs& refs) {
    CommMenuState& menu = state.comm_menu;
    if (menu.closing) return false;
    if (refs.world) {
        for (std::size_t i = menu.contacts.size(); i-- > 0;) {
            if (sim::comms::contact_alive(*refs.world, menu.contacts[i])) continue;
            menu.contacts.erase(menu.contacts.begin() + static_cast<std::ptrdiff_t>(i));
            const auto index = static_cast<std::int32_t>(i);
            if (index == menu.selected_contact) {
                back_to_stage_0(menu);
            } else if (index < menu.selected_contact) {
                --menu.selected_contact;
            }
        }
    }
    if (menu.wing_available && !state.wing_contact_offered) {
        menu.wing_available = false;
        if (menu.wing_chosen) back_to_stage_0(menu);
    }
    if (pilot_set(state)) {
        if (!menu.pilot_available) {
            menu.pilot_available = true;
            if (menu.pilot_chosen) back_to_stage_0(menu);
        } else if (menu.pilot_chosen &&
                   (menu.pilot_id != state.whisper_pilot_id || menu.pilot_callsign != state.whisper_pilot_callsign)) {
            back_to_stage_0(menu);
        }
        menu.pilot_id = state.whisper_pilot_id;
        menu.pilot_callsign = state.whisper_pilot_callsign;
    } else {
        if (menu.pilot_chosen) back_to_stage_0(menu);
        menu.pilot_available = false;
        menu.pilot_id = 0;
        menu.pilot_callsign.clear();
    }
    if (menu.refuel_available && !state.refuel_tender_callable) {
        menu.refuel_available = false;
        if (menu.refuel_chosen) back_to_stage_0(menu);
    }
    refresh(state, menu, refs);
    return true;
}

bool comm_menu_page_finished(const FlightState& state) { return state.comm_menu.closing; }

const voc::Sample* flight_comm_menu_entry(FlightState& state, int position, const CommMenuRefs& refs) {
    CommMenuState& menu = state.comm_menu;
    log_message(Trace, "comms", "menu key %d: stage %s, %zu contacts, %zu lines%s", position + 1,
                menu.stage == 0 ? "contacts" : "lines", menu.contacts.size(), menu.lines.size(),
                menu.closing ? ", already closing -- swallowed" : "");
    if (menu.closing || position < 0) return nullptr;
    auto p = static_cast<std::size_t>(position);
    const auto close = [&] {
        menu.closing = true;
        return refs.menu_sound;
    };
    if (menu.stage == 0) {
        // Rows in stage-0 order; a choice opens stage 1 without closing.
        const auto open = [&] {
            menu.stage = 1;
            refresh(state, menu, refs);
            return refs.menu_sound;
        };
        const auto row = [&](bool available, bool& chosen) {
            if (!available) return false;
            if (p == 0) return chosen = true;
            --p;
            return false;
        };
        if (row(menu.wing_available, menu.wing_chosen)) return open();
        if (p < menu.contacts.size()) {
            menu.selected_contact = static_cast<std::int32_t>(p);
            return open();
        }
        p -= menu.contacts.size();
        if (row(menu.pilot_available, menu.pilot_chosen)) return open();
        if (row(menu.refuel_available, menu.refuel_chosen)) return open();
        return p == 0 ? close() : nullptr;
    }
    if (menu.pilot_chosen) {
        if (p == 0) {
            state.whisper_request_callsign = menu.pilot_callsign;
            state.whisper_request_time = -1.0;
            return close();
        }
        return p == 1 ? close() : nullptr;
    }
    if (menu.refuel_chosen) {
        if (p == 0) {
            state.refuel_call_requested = true;
            return close();
        }
        return p == 1 ? close() : nullptr;
    }
    if (menu.wing_chosen) {
        const std::vector<game::WingOrder>& orders = game::wing_comm_menu_orders();
        if (p < orders.size()) {
            state.queued_wing_orders.push_back(static_cast<std::int32_t>(orders[p]));
            return close();
        }
        return p == orders.size() ? close() : nullptr;
    }
    const std::size_t lines = menu.lines.size();
    if (p < lines) {
        if (!selection_valid(menu)) return nullptr;
        const sim::comms::CommContact& contact = menu.contacts[static_cast<std::size_t>(menu.selected_contact)];
        state.comm_send_queue.push_back({static_cast<std::int32_t>(contact.id), contact.is_base, contact.base_id,
                                         contact.profile_key, static_cast<std::int16_t>(menu.lines[p].id)});
        return close();
    }
    if (menu.demand_shown) {
        if (p == lines) {
            if (!selection_valid(menu)) return nullptr;
            state.queued_cargo_demands.push_back(menu.contacts[static_cast<std::size_t>(menu.selected_contact)]);
            return close();
        }
        return p == lines + 1 ? close() : nullptr;
    }
    return p == lines ? close() : nullptr;
}

bool flight_comm_menu_owns_digits(const FlightState& state) {
    return flight_mfd_page_showing(state, MfdPage::kCommMenu);
}

std::vector<std::string> comm_menu_row_texts(const CommMenuState& menu) {
    std::vector<std::string> rows;
    if (menu.stage == 0) {
        if (menu.wing_available) rows.push_back(game::wing_comm_contact_name());
        rows.insert(rows.end(), menu.contact_rows.begin(), menu.contact_rows.end());
        if (menu.pilot_available) rows.push_back(ui::chat::comm_pilot_contact_text(menu.pilot_callsign));
        if (menu.refuel_available) rows.push_back(game::refuel_contact_text());
        return rows;
    }
    if (menu.pilot_chosen) return {ui::chat::comm_pilot_send_text()};
    if (menu.refuel_chosen) return {game::refuel_row_text()};
    if (menu.wing_chosen) return menu.wing_rows;
    for (const aids::DialogueLine& line : menu.lines) rows.push_back(line.text);
    if (menu.demand_shown) rows.push_back(menu.demand_text);
    return rows;
}

std::vector<std::string> comm_menu_rows(const CommMenuState& menu) {
    std::vector<std::string> texts = comm_menu_row_texts(menu);
    texts.push_back(never_mind_text());
    const char* separator = menu.stage == 0 ? " " : " - ";
    std::vector<std::string> rows;
    rows.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) rows.push_back(std::to_string(i + 1) + separator + texts[i]);
    return rows;
}

ui::WheelCommMenu flight_comm_wheel_view(const FlightState& state, const CommMenuRefs& refs) {
    ui::WheelCommMenu view;
    const CommMenuState& menu = state.comm_menu;
    if (flight_mfd_page_showing(state, MfdPage::kCommMenu) && !menu.closing) {
        view.open = true;
        view.second_stage = menu.stage == 1;
        view.rows = comm_menu_row_texts(menu);
        if (menu.stage == 1) {
            if (menu.pilot_chosen) {
                view.title = ui::chat::comm_pilot_contact_text(menu.pilot_callsign);
            } else if (menu.refuel_chosen) {
                view.title = game::refuel_contact_text();
            } else if (menu.wing_chosen) {
                view.title = game::wing_comm_contact_name();
            } else if (selection_valid(menu) &&
                       static_cast<std::size_t>(menu.selected_contact) < menu.contact_rows.size()) {
                view.title = menu.contact_rows[static_cast<std::size_t>(menu.selected_contact)];
            }
        }
        return view;
    }
    if (!refs.world || !refs.world->player || !flight_mfd_page_offered(state, MfdPage::kCommMenu)) return view;
    view.can_open = state.wing_contact_offered || state.refuel_tender_callable || state.whisper_pilot_id != 0 ||
                    (refs.comm_data &&
                     !sim::comms::build_contacts(*refs.world, refs.world->player->position,
                                                 static_cast<std::uint32_t>(state.target_id), *refs.comm_data,
                                                 game::comm_other_contact_rows(false))
                          .empty());
    return view;
}

}  // namespace voidhaul::screens
