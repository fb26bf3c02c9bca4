#include "sim/comms/contacts.h"

#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"
#include "sim/world/flight_world.h"
#include "util/ascii.h"

namespace voidhaul::sim::comms {

namespace {

const NavigableBody* as_body(const GameObject* object) {
    return object && object->kind == ObjectKind::kNavigableBody ? static_cast<const NavigableBody*>(object) : nullptr;
}

bool reachable(const NpcShip& ship) {
    return ship.alive && !ship.destroyed && !ship.passive && !ship.destruction.active;
}

bool listed(const std::vector<CommContact>& contacts, std::uint32_t id) {
    for (const CommContact& c : contacts)
        if (c.id == id) return true;
    return false;
}

}  // namespace

std::vector<CommContact> build_contacts(const World& world, const Vector3& position, std::uint32_t focus,
                                        const CommData& data, std::size_t limit) {
    std::vector<CommContact> contacts;
    std::vector<float> distances;
    for (const std::unique_ptr<GameObject>& object : world.objects) {
        if (contacts.size() >= limit) break;
        const NavigableBody* body = as_body(object.get());
        if (!body || !body->alive || !data.find(body->comm_profile)) continue;
        const float d = distance(position, body->position);
        std::size_t at = 0;
        while (at < distances.size() && distances[at] <= d) ++at;
        distances.insert(distances.begin() + static_cast<std::ptrdiff_t>(at), d);
        contacts.insert(contacts.begin() + static_cast<std::ptrdiff_t>(at),
                        CommContact{body->id, 1, body->base_id, ascii::upper(body->comm_profile)});
    }
    if (contacts.size() >= limit || focus == 0 || listed(contacts, focus)) return contacts;
    const GameObject* object = world.find(focus);
    if (const NpcShip* ship = as_npc(object)) {
        if (reachable(*ship) && data.find(ship->spawn_name))
            contacts.push_back({ship->id, 0, -1, ascii::upper(ship->spawn_name)});
    } else if (const NavigableBody* body = as_body(object); body && body->alive && data.find(body->comm_profile)) {
        contacts.push_back({body->id, 1, body->base_id, ascii::upper(body->comm_profile)});
    }
    return contacts;
}

bool contact_alive(const World& world, const CommContact& contact) {
    if (contact.id == 0) return false;
    const GameObject* object = world.find(contact.id);
    if (contact.is_base) {
        const NavigableBody* body = as_body(object);
        return body && body->alive;
    }
    const NpcShip* ship = as_npc(object);
    return ship && reachable(*ship);
}

const aids::LineBlock* contact_menu_lines(const World& world, const CommContact& contact, const CommData& data,
                                          const NpcRelations& relations, std::uint32_t player,
                                          const ScriptCommState* state) {
    const aids::DialogueProfile* profile = data.find(contact.profile_key);
    if (!profile) return nullptr;
    const GameObject* object = world.find(contact.id);
    if (!object) return nullptr;
    if (contact.is_base) {
        const NavigableBody* body = as_body(object);
        if (!body || !body->alive || body->comms.stage >= profile->base_send.size()) return nullptr;
        return &profile->base_send[body->comms.stage];
    }
    const NpcShip* ship = as_npc(object);
    if (!ship || !reachable(*ship)) return nullptr;
    const bool armed = state ? state->armed != 0 : ship->comm.script_armed != 0;
    const std::uint16_t reply_list = state ? state->reply_list : ship->comm.script_reply_list;
    if (armed && reply_list > 16) {
        const std::size_t menu = reply_list - 17u;
        return menu < profile->plot_send.size() ? &profile->plot_send[menu] : nullptr;
    }
    std::uint8_t category = kCategoryNeutral;
    if (ship->player_owned) {
        category = player == ship->owner_player ? kCategoryFriendly : kCategoryNeutral;
    } else {
        category = category_for_tier(relation_tier(relations, *ship, player));
    }
    return category <= 2 ? &profile->send[category] : nullptr;
}

bool contact_menu_offers(const World& world, const CommContact& contact, const CommData& data,
                         const NpcRelations& relations, std::uint32_t player, const ScriptCommState* state,
                         std::uint16_t code) {
    const aids::LineBlock* menu = contact_menu_lines(world, contact, data, relations, player, state);
    return menu && aids::find_dialogue_line(*menu, code);
}

bool deliver_player_line(World& world, const CommContact& contact, std::uint16_t code, std::uint32_t player) {
    if (contact.id == 0) return false;
    GameObject* object = world.find(contact.id);
    if (!object || !object->alive) return false;
    CommUnit* unit = nullptr;
    if (NpcShip* ship = as_npc(object)) {
        unit = &ship->comm.unit;
    } else if (object->kind == ObjectKind::kNavigableBody) {
        unit = &static_cast<NavigableBody*>(object)->comms.unit;
    }
    if (!unit) return false;
    unit->pending_reply = static_cast<std::int16_t>(code);
    unit->pending_reply_from = player;
    return true;
}

}  // namespace voidhaul::sim::comms
