#include "formats/saves/savegame_ship_state.h"

#include "formats/saves/savegame_engine.h"
#include "formats/saves/savegame_tree.h"
#include "platform/logging/client_log.h"
#include "util/byte_cursor.h"

#include <algorithm>
#include <map>
#include <string>

namespace voidhaul::savegame {

namespace {

using Payload = std::vector<std::uint8_t>;

constexpr std::size_t kWordsPerSlot = 7;

constexpr const char* kKeyOrder[] = {"CTRL",      "FORM:WEAP", "FORM:ENER", "FORM:MOBI", "FORM:SHLD", "FORM:TRGT",
                                     "FORM:CRGO", "FORM:JDRV", "TRRT",      "REPR",      "COOL",      "SHBO",
                                     "SPEE",      "THRU",      "AFTB",      "ECMS",      "NAVQ"};

std::size_t slot_count(const EnergySlot& slot) { return static_cast<std::size_t>(slot.code >> 8); }

bool is_form(const IffNode& n) { return n.tag == "FORM"; }

std::string node_key(const IffNode& n) { return is_form(n) ? "FORM:" + n.form_type : n.tag; }

const IffNode* child(const IffNode& n, const char* tag) {
    for (const IffNode& c : n.children) {
        if (c.tag == tag && !is_form(c)) return &c;
    }
    return nullptr;
}

void put_u16(Payload& p, std::uint16_t v) {
    p.push_back(static_cast<std::uint8_t>(v));
    p.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put_u32(Payload& p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

template <std::size_t N>
Payload words(const std::array<std::uint16_t, N>& values) {
    Payload p;
    for (std::uint16_t v : values) put_u16(p, v);
    return p;
}

Payload word(std::uint16_t v) {
    Payload p;
    put_u16(p, v);
    return p;
}

Payload text_then(const char* text, std::size_t width, std::uint8_t last) {
    Payload p(width, 0);
    for (std::size_t i = 0; text[i] != 0 && i < width; ++i) p[i] = static_cast<std::uint8_t>(text[i]);
    p.push_back(last);
    return p;
}

// --- reading ---
// Each reader checks a chunk's size first, so the reads below it stay inside; a read that did
// not fit would give 0.

std::uint8_t byte(ByteCursor& c) { return c.u8().value_or(0); }
std::uint16_t word(ByteCursor& c) { return c.u16_le().value_or(0); }

template <std::size_t N>
void read_words(const Payload& p, std::array<std::uint16_t, N>& out) {
    ByteCursor c(p);
    for (std::uint16_t& w : out) w = word(c);
}

// GUNS and LNCH records: u8 type, u8 hardpoint, u16.
template <typename Mount>
void read_mounts(const Payload& p, std::vector<Mount>& out) {
    for (ByteCursor c(p); c.remaining() >= 4;) {
        const std::uint8_t type = byte(c);
        const std::uint8_t hardpoint = byte(c);
        out.push_back({type, hardpoint, word(c)});
    }
}

bool read_weap(const IffNode& weap, ShipState& s) {
    bool lnch_or_misl = false;
    bool misl = false;
    for (std::size_t i = 0; i < weap.children.size(); ++i) {
        const IffNode& c = weap.children[i];
        if (is_form(c) || c.tag.size() != 4 || c.payload.empty()) return false;
        const Payload& p = c.payload;
        if (c.tag == "GUNS" && i == 0) {
            if (p.size() % 4) return false;
            read_mounts(p, s.guns);
        } else if (c.tag == "LNCH" && !lnch_or_misl) {
            if (p.size() % 4) return false;
            read_mounts(p, s.launchers);
            lnch_or_misl = true;
        } else if (c.tag == "MISL" && !misl) {
            if (p.size() % 3) return false;
            for (ByteCursor r(p); r.remaining() >= 3;) {
                const std::uint8_t type = byte(r);
                s.missiles.push_back({type, word(r)});
            }
            lnch_or_misl = misl = true;
        } else {
            return false;
        }
    }
    return true;
}

bool read_ener(const IffNode& ener, ShipState& s) {
    if (ener.children.size() != 2) return false;
    const IffNode* info = child(ener, "INFO");
    const IffNode* damg = child(ener, "DAMG");
    if (!info || !damg || info->payload.size() < 8 || (info->payload.size() & 1) || (damg->payload.size() & 1)) {
        return false;
    }
    std::size_t counts = 0;
    for (ByteCursor codes = ByteCursor(info->payload).from(8); codes.remaining() >= 2;) {
        s.energy_slots.push_back({word(codes), {}});
        counts += slot_count(s.energy_slots.back());
    }
    const std::size_t word_count = damg->payload.size() / 2;
    const bool by_count = word_count == counts;
    if (!by_count && word_count != kWordsPerSlot * s.energy_slots.size()) return false;
    ByteCursor damage(damg->payload);
    for (EnergySlot& slot : s.energy_slots) {
        const std::size_t take = by_count ? slot_count(slot) : kWordsPerSlot;
        for (std::size_t k = 0; k < take; ++k) slot.damage.push_back(word(damage));
    }
    return true;
}

bool read_mobi(const IffNode& mobi, ShipState& s) {
    if (mobi.children.size() != 1) return false;
    const IffNode& damg = mobi.children[0];
    if (is_form(damg) || damg.tag != "DAMG" || damg.payload.size() != 18) return false;
    read_words(damg.payload, s.mobi_damage);
    return true;
}

// An INFO of 8 name bytes and the level, with its DAMG word.
UnitState unit_of(const IffNode& info, const IffNode& damg) {
    ByteCursor level = ByteCursor(info.payload).from(8);
    ByteCursor damage(damg.payload);
    return UnitState{byte(level), word(damage)};
}

bool read_shld(const IffNode& shld, ShipState& s) {
    if (shld.children.empty()) return false;
    const IffNode* info = nullptr;
    const IffNode* armr = nullptr;
    const IffNode* damg = nullptr;
    for (const IffNode& c : shld.children) {
        if (is_form(c) || c.tag.size() != 4) return false;
        if (c.tag == "INFO" && c.payload.size() == 9) {
            info = &c;
        } else if (c.tag == "ARMR" && c.payload.size() == 16) {
            armr = &c;
        } else if (c.tag == "DAMG" && c.payload.size() == 2) {
            damg = &c;
        } else {
            return false;
        }
    }
    if (!armr || (info == nullptr) != (damg == nullptr)) return false;
    read_words(armr->payload, s.armor);
    if (info) s.shield = unit_of(*info, *damg);
    return true;
}

bool read_trgt(const IffNode& trgt, ShipState& s) {
    if (trgt.children.size() != 2) return false;
    const IffNode* info = child(trgt, "INFO");
    const IffNode* damg = child(trgt, "DAMG");
    if (!info || !damg || info->payload.size() != 9 || damg->payload.size() != 2) return false;
    s.scanner = unit_of(*info, *damg);
    return true;
}

bool read_crgo(const IffNode& crgo, ShipState& s) {
    if (crgo.children.size() != 4) return false;
    const IffNode* info = child(crgo, "INFO");
    const IffNode* crgi = child(crgo, "CRGI");
    const IffNode* data = child(crgo, "DATA");
    const IffNode* damg = child(crgo, "DAMG");
    if (!info || !crgi || !data || !damg || crgi->payload.size() != 8 || data->payload.size() % 4 ||
        damg->payload.size() != 2) {
        return false;
    }
    s.cargo_info = info->payload;
    ByteCursor c(crgi->payload);
    s.credits = c.u32_le().value_or(0);
    s.cargo_capacity = word(c);
    s.crgi_extra[0] = byte(c);
    s.crgi_extra[1] = byte(c);
    for (ByteCursor r(data->payload); r.remaining() >= 4;) {
        const std::uint8_t type = byte(r);
        const std::uint16_t quantity = word(r);
        s.cargo.push_back({type, quantity, byte(r)});
    }
    ByteCursor damage(damg->payload);
    s.cargo_damage = word(damage);
    return true;
}

bool read_jdrv(const IffNode& jdrv, ShipState& s) {
    if (jdrv.children.size() != 3) return false;
    const IffNode& info = jdrv.children[0];
    const IffNode& inner = jdrv.children[1];
    const IffNode& last = jdrv.children[2];
    if (is_form(info) || info.tag != "INFO" || info.payload.size() != 4) return false;
    if (!is_form(inner) || inner.form_type != "DAMG" || inner.children.size() != 1) return false;
    const IffNode& inner_damg = inner.children[0];
    if (is_form(inner_damg) || inner_damg.tag != "DAMG" || inner_damg.payload.size() != 4) return false;
    if (is_form(last) || last.tag != "DAMG" || last.payload.size() != 2) return false;
    JumpDriveState drive;
    read_words(info.payload, drive.info);
    read_words(inner_damg.payload, drive.inner_damage);
    ByteCursor damage(last.payload);
    drive.damage = word(damage);
    s.jump_drive = drive;
    return true;
}

std::optional<std::uint16_t> word_of(const IffNode& n) {
    if (n.payload.size() != 2) return std::nullopt;
    return ByteCursor(n.payload).u16_le();
}

bool read_child(std::size_t key, const IffNode& c, ShipState& s) {
    switch (key) {
    case 0: s.ctrl = c.payload; return true;
    case 1: return read_weap(c, s);
    case 2: return read_ener(c, s);
    case 3: return read_mobi(c, s);
    case 4: return read_shld(c, s);
    case 5: return read_trgt(c, s);
    case 6: return read_crgo(c, s);
    case 7: return read_jdrv(c, s);
    case 8:
        s.turrets = c.payload;
        return !c.payload.empty();
    case 9:
        if (c.payload.size() != 4) return false;
        s.repair = ByteCursor(c.payload).u32_le();
        return true;
    case 10: return (s.cool = word_of(c)).has_value();
    case 11: return (s.shbo = word_of(c)).has_value();
    case 12: return (s.spee = word_of(c)).has_value();
    case 13: return (s.thru = word_of(c)).has_value();
    case 14: return (s.aftb = c.payload.empty());
    case 15:
        if (c.payload.size() != 1) return false;
        s.ecms = c.payload[0];
        return true;
    case 16:
        if (c.payload.size() != 1) return false;
        s.navq = c.payload[0];
        return true;
    default: return false;
    }
}

// --- writing ---

IffNode weap_of(const ShipState& s) {
    std::vector<IffNode> children;
    if (!s.guns.empty()) {
        Payload p;
        for (const GunMount& g : s.guns) {
            p.push_back(g.type);
            p.push_back(g.hardpoint);
            put_u16(p, g.wear_pct);
        }
        children.push_back(leaf_node("GUNS", std::move(p)));
    }
    if (!s.launchers.empty()) {
        // The stock order groups launchers by type. Types it does not know are kept after them,
        // so a ship fitted with one keeps it on the next load.
        Payload p;
        auto put = [&p](const LauncherMount& l) {
            p.push_back(l.type);
            p.push_back(l.hardpoint);
            put_u16(p, l.wear);
        };
        for (std::uint8_t type : {50, 51, 52}) {
            for (const LauncherMount& l : s.launchers) {
                if (l.type == type) put(l);
            }
        }
        for (const LauncherMount& l : s.launchers) {
            if (l.type < 50 || l.type > 52) put(l);
        }
        children.push_back(leaf_node("LNCH", std::move(p)));
    }
    if (!s.missiles.empty()) {
        Payload p;
        for (const MissileAmmo& m : s.missiles) {
            p.push_back(m.type);
            put_u16(p, m.count);
        }
        children.push_back(leaf_node("MISL", std::move(p)));
    }
    return form_node("WEAP", std::move(children));
}

// The reader splits DAMG by the slots' counts when the word total equals their sum, else into
// seven words a slot. Damage kept in the layout the state does not hold, or in seven words a
// slot when the counts also sum to seven a slot, would come back shifted into other slots; such
// damage is written in the layout the reader will take, each slot cut or 0-filled to its share.
Payload ener_damage_of(const std::vector<EnergySlot>& slots) {
    std::size_t counts = 0;
    bool by_count = true;
    for (const EnergySlot& slot : slots) {
        counts += slot_count(slot);
        by_count = by_count && slot.damage.size() == slot_count(slot);
    }
    const bool seven_reads_by_count = counts == kWordsPerSlot * slots.size();
    Payload p;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const EnergySlot& slot = slots[i];
        const std::size_t share = by_count || seven_reads_by_count ? slot_count(slot) : kWordsPerSlot;
        const bool cut = std::any_of(slot.damage.begin() + static_cast<std::ptrdiff_t>(std::min(share, slot.damage.size())),
                                     slot.damage.end(), [](std::uint16_t v) { return v != 0; });
        if (cut) {
            screens::log_message(screens::Warning, "save",
                                 "energy slot %zu keeps %zu of its %zu damage words: the ship record holds no more",
                                 i, share, slot.damage.size());
        }
        for (std::size_t k = 0; k < share; ++k) put_u16(p, k < slot.damage.size() ? slot.damage[k] : 0);
    }
    return p;
}

IffNode ener_of(const ShipState& s) {
    Payload info = {'E', 'N', 'E', 'R', 'G', 'Y', 0, 0};
    for (const EnergySlot& slot : s.energy_slots) put_u16(info, slot.code);
    return form_node("ENER", {leaf_node("INFO", std::move(info)), leaf_node("DAMG", ener_damage_of(s.energy_slots))});
}

IffNode shld_of(const ShipState& s) {
    std::vector<IffNode> children;
    if (s.shield) children.push_back(leaf_node("INFO", text_then("SHIELDS", 8, s.shield->level)));
    children.push_back(leaf_node("ARMR", words(s.armor)));
    if (s.shield) children.push_back(leaf_node("DAMG", word(s.shield->damage)));
    return form_node("SHLD", std::move(children));
}

IffNode crgo_of(const ShipState& s) {
    Payload crgi;
    put_u32(crgi, s.credits);
    put_u16(crgi, s.cargo_capacity);
    crgi.push_back(s.crgi_extra[0]);
    crgi.push_back(s.crgi_extra[1]);
    Payload data;
    for (const CargoRecord& c : s.cargo) {
        data.push_back(c.type);
        put_u16(data, c.quantity);
        data.push_back(c.flag);
    }
    return form_node("CRGO", {leaf_node("INFO", s.cargo_info), leaf_node("CRGI", std::move(crgi)), leaf_node("DATA", std::move(data)),
                         leaf_node("DAMG", word(s.cargo_damage))});
}

IffNode fite_of(const ShipState& s) {
    std::vector<IffNode> c;
    c.push_back(leaf_node("CTRL", s.ctrl));
    c.push_back(weap_of(s));
    c.push_back(ener_of(s));
    c.push_back(form_node("MOBI", {leaf_node("DAMG", words(s.mobi_damage))}));
    c.push_back(shld_of(s));
    if (s.scanner) {
        c.push_back(form_node("TRGT", {leaf_node("INFO", text_then("TARGETNG", 8, s.scanner->level)),
                                  leaf_node("DAMG", word(s.scanner->damage))}));
    }
    c.push_back(crgo_of(s));
    if (s.jump_drive) {
        c.push_back(form_node("JDRV", {leaf_node("INFO", words(s.jump_drive->info)),
                                  form_node("DAMG", {leaf_node("DAMG", words(s.jump_drive->inner_damage))}),
                                  leaf_node("DAMG", word(s.jump_drive->damage))}));
    }
    if (!s.turrets.empty()) c.push_back(leaf_node("TRRT", s.turrets));
    if (s.repair) {
        Payload p;
        put_u32(p, *s.repair);
        c.push_back(leaf_node("REPR", std::move(p)));
    }
    if (s.cool) c.push_back(leaf_node("COOL", word(*s.cool)));
    if (s.shbo) c.push_back(leaf_node("SHBO", word(*s.shbo)));
    if (s.spee) c.push_back(leaf_node("SPEE", word(*s.spee)));
    if (s.thru) c.push_back(leaf_node("THRU", word(*s.thru)));
    if (s.aftb) c.push_back(leaf_node("AFTB", {}));
    if (s.ecms) c.push_back(leaf_node("ECMS", {*s.ecms}));
    if (s.navq) c.push_back(leaf_node("NAVQ", {*s.navq}));
    return form_node("FITE", std::move(c));
}

void copy_pads(IffNode& fresh, const IffNode& old) {
    fresh.pad = old.pad;
    std::map<std::string, std::vector<const IffNode*>> by_key;
    for (const IffNode& c : old.children) by_key[node_key(c)].push_back(&c);
    std::map<std::string, std::size_t> seen;
    for (IffNode& c : fresh.children) {
        const std::string key = node_key(c);
        const std::size_t k = seen[key]++;
        const auto it = by_key.find(key);
        if (it != by_key.end() && k < it->second.size()) copy_pads(c, *it->second[k]);
    }
}

}  // namespace

std::optional<ShipState> read_ship_state(std::span<const std::uint8_t> record) {
    const auto root = parse_iff_blob(record);
    if (!root || root->form_type != "REAL" || root->children.size() != 1) return std::nullopt;
    const IffNode& fite = root->children[0];
    if (!is_form(fite) || fite.form_type != "FITE") return std::nullopt;

    ShipState s;
    s.ctrl.clear();
    constexpr std::size_t kKeys = std::size(kKeyOrder);
    std::size_t from = 0;
    std::array<bool, kKeys> seen{};
    for (const IffNode& c : fite.children) {
        const std::string key = node_key(c);
        std::size_t at = from;
        while (at < kKeys && key != kKeyOrder[at]) ++at;
        if (at == kKeys || !read_child(at, c, s)) return std::nullopt;
        seen[at] = true;
        from = at + 1;
    }
    if (s.ctrl.empty() || !seen[1] || !seen[2] || !seen[3] || !seen[4] || !seen[6]) return std::nullopt;
    return s;
}

std::vector<std::uint8_t> write_ship_state(const ShipState& state, const std::vector<std::uint8_t>* previous) {
    IffNode root = form_node("REAL", {fite_of(state)});
    if (previous) {
        if (const auto old = parse_iff_blob(*previous)) copy_pads(root, *old);
    }
    return serialize_iff_blob(root);
}

std::vector<EnergySlot> fresh_energy_slots(std::optional<std::uint8_t> engine_level) {
    std::vector<EnergySlot> slots;
    for (const SaveEnergyComponentRef& ref : engine_energy_components(engine_level)) {
        slots.push_back({ref.raw(), std::vector<std::uint16_t>(kWordsPerSlot, 0)});
    }
    return slots;
}

}  // namespace voidhaul::savegame
