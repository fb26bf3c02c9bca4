#include "formats/mission_blob.h"

#include "formats/savegame_tree.h"
#include "platform/client_log.h"

#include <algorithm>
#include <utility>

namespace voidhaul::savegame {

namespace {

using Payload = std::vector<std::uint8_t>;

IffNode leaf(const char* tag, Payload payload) {
    IffNode n;
    n.tag = tag;
    n.payload = std::move(payload);
    return n;
}

IffNode form(const char* form_type, std::vector<IffNode> children) {
    IffNode n;
    n.tag = "FORM";
    n.form_type = form_type;
    n.children = std::move(children);
    return n;
}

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
        scenes.push_back(leaf("SCEN", std::move(scen)));
    }
    return form("SCRP", {leaf("CAST", std::move(cast)), leaf("FLAG", m.flags), leaf("PROG", m.prog),
                         leaf("PART", std::move(part)), form("PLAY", std::move(scenes))});
}

}  // namespace

std::vector<std::uint8_t> serialize_mission_blob(const mission::Mission& m) {
    std::vector<IffNode> children;
    if (!m.type_bytes.empty()) children.push_back(leaf("TYPE", m.type_bytes));
    if (m.cargo) children.push_back(leaf("CARG", {m.cargo->destination_base, m.cargo->commodity, m.cargo->quantity}));
    Payload text(m.text.begin(), m.text.end());
    text.push_back(0);
    children.push_back(leaf("TEXT", std::move(text)));
    Payload pay;
    for (int i = 0; i < 4; ++i) pay.push_back(static_cast<std::uint8_t>(m.pay >> (8 * i)));
    children.push_back(leaf("PAYS", std::move(pay)));
    if (m.jump) children.push_back(leaf("JUMP", {m.jump->system_a, m.jump->system_b}));
    if (m.has_script) children.push_back(script_of(m));
    return serialize_iff_blob(form("MSSN", std::move(children)));
}

}  // namespace voidhaul::savegame
