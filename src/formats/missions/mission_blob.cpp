#include "formats/missions/mission_blob.h"

#include "formats/saves/savegame_tree.h"
#include "platform/logging/client_log.h"

#include <algorithm>
#include <utility>

namespace voidhaul::savegame {

namespace {

using Payload = std::vector<std::uint8_t>;

void put_u16(Payload& p, std::uint16_t v) {
    p.push_back(static_cast<std::uint8_t>(v));
    p.push_back(static_cast<std::uint8_t>(v >> 8));
}

IffNode script_of(const mission::Mission& m) {
    Payload cast;
    for (const mission::CastMember& member : m.cast) {
        if (member.name.size() > mission::kCastNameBytes) {
            screens::log_message(screens::Warning, "save", "cast name of %zu characters cut to %zu",
                                 member.name.size(), mission::kCastNameBytes);
        }
        Payload name(mission::kCastNameBytes, 0);
        std::copy_n(member.name.begin(), std::min(member.name.size(), mission::kCastNameBytes), name.begin());
        cast.insert(cast.end(), name.begin(), name.end());
    }
    Payload part;
    for (const mission::Participant& p : m.participants) part.insert(part.end(), p.raw.begin(), p.raw.end());
    std::vector<IffNode> scenes;
    for (const mission::SceneObjective& s : m.scenes) {
        Payload scen(s.header.begin(), s.header.end());
        for (std::uint16_t member : s.members) put_u16(scen, member);
        scenes.push_back(leaf_node("SCEN", std::move(scen)));
    }
    return form_node("SCRP", {leaf_node("CAST", std::move(cast)), leaf_node("FLAG", m.flags), leaf_node("PROG", m.prog),
                         leaf_node("PART", std::move(part)), form_node("PLAY", std::move(scenes))});
}

}  // namespace

std::vector<std::uint8_t> serialize_mission_blob(const mission::Mission& m) {
    std::vector<IffNode> children;
    if (!m.type_bytes.empty()) children.push_back(leaf_node("TYPE", m.type_bytes));
    if (m.cargo) children.push_back(leaf_node("CARG", {m.cargo->destination_base, m.cargo->commodity, m.cargo->quantity}));
    Payload text(m.text.begin(), m.text.end());
    text.push_back(0);
    children.push_back(leaf_node("TEXT", std::move(text)));
    Payload pay;
    for (int i = 0; i < 4; ++i) pay.push_back(static_cast<std::uint8_t>(m.pay >> (8 * i)));
    children.push_back(leaf_node("PAYS", std::move(pay)));
    if (m.jump) children.push_back(leaf_node("JUMP", {m.jump->system_a, m.jump->system_b}));
    if (m.has_script) children.push_back(script_of(m));
    return serialize_iff_blob(form_node("MSSN", std::move(children)));
}

}  // namespace voidhaul::savegame
