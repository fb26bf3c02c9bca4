#include "formats/saves/savegame_write.h"

#include "formats/saves/savegame_layout.h"
#include "formats/saves/savegame_tree.h"
#include "platform/logging/client_log.h"

#include <algorithm>

namespace voidhaul::savegame {

namespace {

using Chunk = std::vector<std::uint8_t>;

constexpr std::size_t kStoryFlagsAt = 12;

void put_u16(Chunk& c, std::size_t at, std::uint16_t v) {
    c[at] = static_cast<std::uint8_t>(v);
    c[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// `text` in a NUL-filled field of `width` bytes keeping at most `keep` characters; a longer text
// is cut, which the log tells.
Chunk text_field(const std::string& text, std::size_t width, std::size_t keep, const char* what) {
    if (text.size() > keep) {
        screens::log_message(screens::Warning, "save", "%s of %zu characters cut to %zu", what, text.size(), keep);
    }
    Chunk c(width, 0);
    std::copy_n(text.begin(), std::min(text.size(), keep), c.begin());
    return c;
}

Chunk faction_bytes(const FactionValues& values) {
    Chunk c(18, 0);
    for (std::size_t i = 0; i < values.size(); ++i) put_u16(c, 2 * i, static_cast<std::uint16_t>(values[i]));
    return c;
}

std::optional<IffNode> parse_form(const Chunk& bytes, const char* form_type) {
    auto root = parse_iff_blob(bytes);
    if (!root || root->form_type != form_type) return std::nullopt;
    return root;
}

bool patch_play(Chunk& chunk, const SaveWriteFields& f) {
    auto root = parse_form(chunk, "PLAY");
    if (!root) return false;
    if (f.reputation) {
        IffNode* scor = find_child(*root, "SCOR", "");
        if (!scor) return false;
        scor->payload = faction_bytes(*f.reputation);
    }
    if (f.kills) {
        IffNode* kill = find_child(*root, "KILL", "");
        if (!kill) return false;
        kill->payload = faction_bytes(*f.kills);
    }
    chunk = serialize_iff_blob(*root);
    return true;
}

bool patch_route(Chunk& chunk, const std::vector<mission::JumpInfo>& legs) {
    auto root = parse_form(chunk, "SSSS");
    if (!root) return false;
    Chunk data;
    for (const mission::JumpInfo& leg : legs) {
        data.push_back(leg.system_a);
        data.push_back(leg.system_b);
    }
    if (IffNode* sect = find_child(*root, "SECT", "")) {
        sect->payload = std::move(data);
    } else {
        IffNode node;
        node.tag = "SECT";
        node.payload = std::move(data);
        root->children.push_back(std::move(node));
    }
    chunk = serialize_iff_blob(*root);
    return true;
}

bool patch_ship(Chunk& chunk, const SaveWriteFields& f) {
    auto root = parse_form(chunk, "REAL");
    if (!root) return false;
    IffNode* fite = find_child(*root, "FORM", "FITE");
    if (!fite) return false;
    if (f.credits || f.cargo) {
        IffNode* crgo = find_child(*fite, "FORM", "CRGO");
        if (!crgo) return false;
        if (f.credits) {
            IffNode* crgi = find_child(*crgo, "CRGI", "");
            if (!crgi || crgi->payload.size() < 4) return false;
            for (std::size_t i = 0; i < 4; ++i) crgi->payload[i] = static_cast<std::uint8_t>(*f.credits >> (8 * i));
        }
        if (f.cargo) {
            IffNode* data = find_child(*crgo, "DATA", "");
            if (!data) return false;
            data->payload.clear();
            for (const CargoEntry& e : *f.cargo) {
                data->payload.push_back(e.type);
                data->payload.push_back(static_cast<std::uint8_t>(e.quantity));
                data->payload.push_back(static_cast<std::uint8_t>(e.quantity >> 8));
                data->payload.push_back(e.hidden ? 1 : 0);
            }
        }
    }
    if (f.navq) {
        if (IffNode* navq = find_child(*fite, "NAVQ", "")) {
            if (navq->payload.empty()) return false;
            navq->payload[0] = *f.navq;
        } else if (*f.navq != 0) {
            IffNode node;
            node.tag = "NAVQ";
            node.payload = {*f.navq};
            fite->children.push_back(std::move(node));
        }
    }
    chunk = serialize_iff_blob(*root);
    return true;
}

std::optional<std::vector<Chunk>> with_missions(const std::vector<Chunk>& old, std::size_t m,
                                                const std::vector<SideMissionChunk>& missions) {
    if (missions.size() > 0xFFFF) {
        screens::log_message(screens::Warning, "save", "save not written: %zu carried missions do not fit its count",
                             missions.size());
        return std::nullopt;
    }
    std::vector<Chunk> chunks = {old[0], old[1], Chunk(2, 0)};
    put_u16(chunks[2], 0, static_cast<std::uint16_t>(missions.size()));
    for (const SideMissionChunk& mission : missions) {
        chunks.push_back(text_field(mission.name, 9, 8, "carried mission name"));
        chunks.push_back(mission.blob);
    }
    chunks.insert(chunks.end(), old.begin() + static_cast<std::ptrdiff_t>(3 + 2 * m), old.end());
    if (!save_chunk_layout(chunks)) return std::nullopt;
    return chunks;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> build_save_from_template(std::span<const std::uint8_t> template_bytes,
                                                                  const SaveWriteFields& f) {
    auto split = split_save_chunks(template_bytes);
    if (!split) return std::nullopt;
    auto layout = save_chunk_layout(*split);
    if (!layout) return std::nullopt;
    std::vector<Chunk> chunks = std::move(*split);
    std::size_t m = *layout;

    if (f.carried_missions) {
        auto replaced = with_missions(chunks, m, *f.carried_missions);
        if (!replaced) return std::nullopt;
        chunks = std::move(*replaced);
        m = f.carried_missions->size();
    }

    Chunk& status = chunks[0];
    if (f.hull_word) put_u16(status, 0, *f.hull_word);
    if (f.docked_base) status[2] = *f.docked_base;
    if (f.missions_to_date) {
        if (*f.missions_to_date > 0xFFFF) {
            screens::log_message(screens::Warning, "save", "missions to date %u stored as %u: the field has 16 bits",
                                 *f.missions_to_date, *f.missions_to_date & 0xFFFFu);
        }
        put_u16(status, 3, static_cast<std::uint16_t>(*f.missions_to_date));
    }
    if (f.drone_ambush_off) status[7] = *f.drone_ambush_off;
    if (f.guild_memberships) put_u16(status, 5, *f.guild_memberships);

    if (f.plot_mission) {
        chunks[1] = text_field(f.plot_mission->name, 10, 9, "plot mission name");
        chunks[1][9] = f.plot_mission->flags;
    }

    if ((f.reputation || f.kills) && !patch_play(chunks[3 + 2 * m], f)) return std::nullopt;

    Chunk& story = chunks[4 + 2 * m];
    if (f.story_base_code) story[8] = *f.story_base_code;
    if (f.rumour_brushed_off) story[11] = *f.rumour_brushed_off;
    if (f.mission_flags && !f.mission_flags->empty()) {
        const std::size_t room = story.size() - kStoryFlagsAt;
        if (f.mission_flags->size() > room) {
            screens::log_message(screens::Warning, "save", "%zu mission flags given, the save keeps the first %zu",
                                 f.mission_flags->size(), room);
        }
        std::copy_n(f.mission_flags->begin(), std::min(room, f.mission_flags->size()),
                    story.begin() + static_cast<std::ptrdiff_t>(kStoryFlagsAt));
    }

    if (f.route_legs && !patch_route(chunks[5 + 2 * m], *f.route_legs)) return std::nullopt;

    if (f.ship_record) {
        if (!parse_form(*f.ship_record, "REAL")) return std::nullopt;
        chunks[6 + 2 * m] = *f.ship_record;
    }
    if ((f.credits || f.cargo || f.navq) && !patch_ship(chunks[6 + 2 * m], f)) return std::nullopt;

    if (!f.pilot_name.empty()) chunks[7 + 2 * m] = text_field(f.pilot_name, 18, 17, "pilot name");
    if (!f.callsign.empty()) chunks[8 + 2 * m] = text_field(f.callsign, 15, 14, "callsign");

    return join_save_chunks(chunks);
}

}  // namespace voidhaul::savegame
