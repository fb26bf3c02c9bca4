#include "formats/saves/savegame_cargo.h"
#include "game/fitting/hull_profile.h"
#include "game/new_game/init_mod_reader.h"
#include "game/mod_records/mod_fields.h"
#include "sim/weapons/stock_ordnance.h"

#include <algorithm>
#include <array>
#include <utility>

// The ship object of an init-mod section, and the dealer fit of a ships-mod hull in the same
// shape: every key's form is checked and its names resolved; whether the pilot and hull can
// carry it is checked afterwards, on the fitted session.
namespace voidhaul::game::init_mods {

namespace {

using Kind = json::Value::Kind;

struct GunKey {
    std::string_view key;
    std::int32_t gun;
};

constexpr GunKey kGunKeys[] = {
    {"neutron", 0}, {"meson", 1},  {"ionic", 2},   {"mass_driver", 3}, {"particle", 4},
    {"laser", 5},   {"plasma", 6}, {"tachyon", 7}, {"fusion", 8},
};
constexpr std::string_view kQuennariGunKeys[] = {"quennari", "quennari_boosted", "quennari_drone"};

struct ScannerName {
    std::string_view name;
    std::int32_t maker;
    std::uint8_t grade;
};

constexpr ScannerName kScannerNames[] = {
    {"Z azu D Ovizoder", 2, 1}, {"R ado D E.Y.E.", 2, 2}, {"R ado D Omniscience", 2, 3},
    {"Vozoze ZI-6", 1, 1},      {"Vozoze ZI-6i", 1, 2},   {"Huvora AW Infinity", 1, 3},
    {"Veru Zo. Z", 0, 1},       {"Veru Zo. ZI", 0, 2},    {"Veru Zo. ZII", 0, 3},
};

struct NotInFit {
    std::string_view key;
    std::string_view reason;
};

constexpr NotInFit kNotInFit[] = {
    {"hull", "the fit is the hull's own"},
    {"cargo", "the hold is the pilot's and moves with the pilot"},
    {"scanner", "the Software Booth sells the scanner"},
};

constexpr std::size_t kStockCommodities = 40;

constexpr const char* kHardpointMessage =
    "a hardpoint is \"0\" to \"10\" (1-4 wing, 0 the Zaziz's centre bay, 5-10 turret bays)";
constexpr const char* kModKeyMessage = "expected \"<mod>/<key>\"";

// One or two digits, no leading zero in two, 0-10.
std::optional<std::uint8_t> hardpoint_of(std::string_view key) {
    if (key.empty() || key.size() > 2) return std::nullopt;
    for (const char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    if (key.size() == 2 && key[0] == '0') return std::nullopt;
    const int n = key.size() == 1 ? key[0] - '0' : (key[0] - '0') * 10 + (key[1] - '0');
    if (n > 10) return std::nullopt;
    return static_cast<std::uint8_t>(n);
}

std::string index_path(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

template <typename Entry>
void sort_by_hardpoint(std::vector<Entry>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const Entry& a, const Entry& b) { return a.hardpoint < b.hardpoint; });
}

bool read_hull(const json::Value& value, const std::string& path, InitShip& ship, std::string& error) {
    const json::Text* text = value.as_string();
    const HullProfile* profile = nullptr;
    if (text && has_slash(text->view())) {
        profile = mod_hull_profile(text->view());
        if (!profile) {
            return mod_fields::fail(error, path,
                                    "no loaded ships mod defines the player hull \"" + text->str() +
                                        "\" (a ships.json entry with a player block)");
        }
    } else if (text) {
        const auto& profiles = detail::hull_profile_registry().profiles;
        for (std::size_t i = 0; i < 4 && i < profiles.size() && !profile; ++i) {
            if (text->view() == profiles[i].key) profile = &profiles[i];
        }
    }
    if (!profile) {
        return mod_fields::fail(
            error, path,
            "unknown hull (dozeva, zaziz, dazivazaz, zadave, or a ships mod's player hull \"<mod>/<key>\")");
    }
    ship.hull = profile->hull_class;
    ship.mod_hull_key = profile->mod_hull && !profile->player_hulls_mark ? std::string(profile->key) : std::string();
    return true;
}

bool read_scanner(const json::Value& value, const std::string& path, InitShip& ship, std::string& error) {
    if (value.kind == Kind::Null) {
        ship.scanner = std::optional<InitScanner>();
        return true;
    }
    if (const json::Text* text = value.as_string()) {
        for (const ScannerName& s : kScannerNames) {
            if (text->view() == s.name) {
                ship.scanner = std::optional<InitScanner>(InitScanner{s.maker, s.grade});
                return true;
            }
        }
    }
    return mod_fields::fail(error, path,
                            "expected null or a Software Booth scanner (\"Veru Zo. Z\", \"Veru Zo. ZI\", "
                            "\"Veru Zo. ZII\", \"Vozoze ZI-6\", \"Vozoze ZI-6i\", \"Huvora AW Infinity\", "
                            "\"Z azu D Ovizoder\", \"R ado D E.Y.E.\", \"R ado D Omniscience\")");
}

}  // namespace

bool SectionReader::read_ship(const json::Value& value, const std::string& path, InitShip& ship, std::string& error,
                              bool fit) const {
    if (!expect_object(value, path, error)) return false;
    if (fit) {
        for (const NotInFit& n : kNotInFit) {
            if (value.find(n.key)) {
                return mod_fields::fail(error, mod_fields::join(path, n.key), "not in a fit: " + std::string(n.reason));
            }
        }
    }
    if (!mod_fields::only_keys(value,
                               {"hull", "guns", "launchers", "missiles", "armour", "shield", "engine", "ecm",
                                "repair_droid", "turrets", "afterburner", "jump_drive", "cargo_expansion",
                                "gun_cooler", "shield_regenerator", "speed_enhancer", "thrust_enhancer", "scanner",
                                "cargo"},
                               path, error)) {
        return false;
    }
    const auto at = [&](std::string_view key) { return mod_fields::join(path, key); };
    if (const json::Value* v = value.find("hull"); v && !read_hull(*v, at("hull"), ship, error)) return false;
    if (const json::Value* v = value.find("guns"); v && !read_guns(*v, at("guns"), ship, error)) return false;
    if (const json::Value* v = value.find("launchers"); v && !read_launchers(*v, at("launchers"), ship, error)) {
        return false;
    }
    if (const json::Value* v = value.find("missiles"); v && !read_missiles(*v, at("missiles"), ship, error)) {
        return false;
    }
    struct Optional {
        std::string_view key;
        ShipItemKind kind;
        int none;
        std::optional<std::int32_t> InitShip::*member;
    };
    const Optional optionals[] = {
        {"armour", ShipItemKind::armour, -1, &InitShip::armour},
        {"shield", ShipItemKind::shield, 0, &InitShip::shield},
        {"engine", ShipItemKind::engine, 0, &InitShip::engine},
        {"ecm", ShipItemKind::ecm, 0, &InitShip::ecm},
        {"repair_droid", ShipItemKind::repair_droid, -1, &InitShip::repair_droid},
    };
    for (const Optional& o : optionals) {
        const json::Value* v = value.find(o.key);
        if (v && !read_optional_label(*v, at(o.key), o.kind, o.none, ship.*o.member, error, ship)) return false;
    }
    if (const json::Value* v = value.find("turrets"); v && !read_turrets(*v, at("turrets"), ship, error)) {
        return false;
    }
    struct Flag {
        std::string_view key;
        const char* label;
        ShipItemKind kind;
        std::optional<bool> InitShip::*member;
    };
    const Flag flags[] = {
        {"afterburner", "Afterburner", ShipItemKind::afterburner, &InitShip::afterburner},
        {"jump_drive", "Jump Drive", ShipItemKind::jump_drive, &InitShip::jump_drive},
        {"cargo_expansion", "Cargo Expansion", ShipItemKind::cargo_expansion, &InitShip::cargo_expansion},
        {"gun_cooler", "Gun Cooler", ShipItemKind::gun_cooler, &InitShip::gun_cooler},
        {"shield_regenerator", "Shield Regenerator", ShipItemKind::shield_regenerator, &InitShip::shield_regenerator},
        {"speed_enhancer", "Speed Enhancer", ShipItemKind::speed_enhancer, &InitShip::speed_enhancer},
        {"thrust_enhancer", "Thrust Enhancer", ShipItemKind::thrust_enhancer, &InitShip::thrust_enhancer},
    };
    for (const Flag& f : flags) {
        if (!read_flag(value, f.key, f.label, f.kind, path, ship.*f.member, ship, error)) return false;
    }
    if (const json::Value* v = value.find("scanner"); v && !read_scanner(*v, at("scanner"), ship, error)) return false;
    if (const json::Value* v = value.find("cargo"); v && !read_cargo(*v, at("cargo"), ship, error)) return false;
    return true;
}

bool SectionReader::read_guns(const json::Value& value, const std::string& path, InitShip& ship,
                              std::string& error) const {
    if (!expect_object(value, path, error)) return false;
    std::vector<InitGun> guns;
    std::array<bool, 11> seen{};
    for (const json::Member& m : value.members) {
        const std::string at = mod_fields::key_path(path, m.first.view());
        const std::optional<std::uint8_t> hardpoint = hardpoint_of(m.first.view());
        if (!hardpoint) return mod_fields::fail(error, at, kHardpointMessage);
        if (seen[*hardpoint]) return mod_fields::fail(error, at, "the same hardpoint as another entry");
        seen[*hardpoint] = true;
        const json::Text* text = m.second.as_string();
        if (!text) {
            return mod_fields::fail(
                error, at, "expected a gun: a weapons key (\"laser\"), a dealer label (\"Laser\") or \"<mod>/<key>\"");
        }
        const std::string_view s = text->view();
        InitGun gun;
        gun.hardpoint = *hardpoint;
        gun.written = text->str();
        const auto key = std::find_if(std::begin(kGunKeys), std::end(kGunKeys), [&](const GunKey& g) { return g.key == s; });
        if (key != std::end(kGunKeys)) {
            if (s == "fusion" && resolve && !dealer_has("Fusion Cannon")) {
                return mod_fields::fail(error, at, std::string("\"fusion\" is not sold in ") + game_name());
            }
            gun.gun = key->gun;
        } else if (std::find(std::begin(kQuennariGunKeys), std::end(kQuennariGunKeys), s) != std::end(kQuennariGunKeys)) {
            return mod_fields::fail(error, at,
                                    lenient ? "the Quennari guns are story items and no hull is sold with one"
                                            : "the Quennari guns are story items and cannot be fitted by an init mod");
        } else if (has_slash(s)) {
            if (!is_mod_key(s)) return mod_fields::fail(error, at, kModKeyMessage);
            gun.mod_key = text->str();
            gun.gun = -1;
        } else {
            int index = 0;
            std::string label;
            if (!read_label(m.second, at, {ShipItemKind::gun}, index, label, error)) return false;
            gun.gun = index;
        }
        guns.push_back(std::move(gun));
    }
    sort_by_hardpoint(guns);
    ship.guns = std::move(guns);
    return true;
}

bool SectionReader::read_launchers(const json::Value& value, const std::string& path, InitShip& ship,
                                   std::string& error) const {
    if (!expect_object(value, path, error)) return false;
    std::vector<InitLauncher> launchers;
    // Repeated hardpoints are not refused here; the pilot check refuses two launchers on one.
    for (const json::Member& m : value.members) {
        const std::string at = mod_fields::key_path(path, m.first.view());
        const bool internal = m.first == "internal";
        std::uint8_t hardpoint = InitLauncher::kInternal;
        if (!internal) {
            const std::optional<std::uint8_t> h = hardpoint_of(m.first.view());
            if (!h) return mod_fields::fail(error, at, kHardpointMessage);
            hardpoint = *h;
        }
        const json::Text* text = m.second.as_string();
        if (!text) {
            return mod_fields::fail(error, at,
                                    "expected missile_launcher, torpedo_launcher, tractor_beam, a dealer label or a "
                                    "weapons mod's new launcher \"<mod>/<key>\"");
        }
        const std::string_view s = text->view();
        InitLauncher launcher;
        launcher.hardpoint = hardpoint;
        launcher.written = text->str();
        if (!has_slash(s)) {
            if (internal) {
                return mod_fields::fail(error, at,
                                        "\"internal\" takes a weapons mod's internal dispenser \"<mod>/<key>\"");
            }
            const auto key = std::find_if(guns::kStockLaunchers.begin(), guns::kStockLaunchers.end(),
                                          [&](const guns::StockLauncher& l) { return l.key == s; });
            if (key != guns::kStockLaunchers.end()) {
                launcher.kind = key->id;
            } else {
                int index = 0;
                std::string label;
                if (!read_label(m.second, at, {ShipItemKind::launcher}, index, label, error)) return false;
                launcher.kind = static_cast<std::uint8_t>(index);
            }
            launchers.push_back(std::move(launcher));
            continue;
        }
        if (!is_mod_key(s)) return mod_fields::fail(error, at, kModKeyMessage);
        if (!resolve) continue;
        const int id = ctx.mod_launcher_id ? ctx.mod_launcher_id(text->str()) : -1;
        if (id < 0 || id > 255) {
            const std::string fault = "no loaded weapons mod defines the launcher \"" + text->str() + "\"";
            if (!lenient) return mod_fields::fail(error, at, fault);
            notes.push_back(at + ": " + fault + "; the hull comes without it");
            continue;
        }
        launcher.kind = static_cast<std::uint8_t>(id);
        launcher.mod_key = text->str();
        launchers.push_back(std::move(launcher));
    }
    sort_by_hardpoint(launchers);
    ship.launchers = std::move(launchers);
    return true;
}

bool SectionReader::read_missiles(const json::Value& value, const std::string& path, InitShip& ship,
                                  std::string& error) const {
    if (!expect_object(value, path, error)) return false;
    guns::OrdnanceHold hold;
    std::array<bool, guns::kStockOrdnance.size()> used{};
    for (const json::Member& m : value.members) {
        const std::string at = mod_fields::join(path, m.first.view());
        const std::string_view key = m.first.view();
        int slot = -1;
        for (std::size_t i = 0; i < guns::kStockOrdnance.size(); ++i) {
            if (guns::kStockOrdnance[i].key == key) slot = static_cast<int>(i);
        }
        if (slot < 0) {
            const auto& table = ship_item_label_table();
            const auto it = table.find(std::string(key));
            if (it != table.end() && it->second.first == ShipItemKind::missile && it->second.second >= 0 &&
                it->second.second < static_cast<int>(used.size())) {
                slot = it->second.second;
            }
        }
        std::int64_t count = 0;
        if (slot >= 0) {
            if (used[static_cast<std::size_t>(slot)]) return mod_fields::fail(error, at, "the same missile as another entry");
            if (!read_int_in(m.second, at, 0, 65535, count, error)) return false;
            used[static_cast<std::size_t>(slot)] = true;
            hold.counts[static_cast<std::size_t>(slot)] = static_cast<std::int32_t>(count);
            continue;
        }
        if (!is_mod_key(key)) {
            return mod_fields::fail(error, at,
                                    "unknown missile (torpedo, dumbfire, heat_seeker, image_rec, friend_or_foe, a "
                                    "dealer label such as \"DF Missile\" or a weapons mod's new round \"<mod>/<key>\")");
        }
        if (!read_int_in(m.second, at, 0, 65535, count, error)) return false;
        if (!resolve) continue;
        const int id = ctx.mod_round_id ? ctx.mod_round_id(m.first.str()) : -1;
        if (id < 0) return mod_fields::fail(error, at, "no loaded weapons mod defines the round \"" + m.first.str() + "\"");
        const bool listed = std::any_of(hold.mod_rounds.begin(), hold.mod_rounds.end(),
                                        [&](const guns::OrdnanceHold::Entry& e) { return e.id == id; });
        if ((id >= 1 && id <= 5) || listed) return mod_fields::fail(error, at, "the same missile as another entry");
        if (id >= 6 && id <= 254) {
            hold.mod_rounds.push_back({static_cast<std::uint8_t>(id), static_cast<std::int32_t>(count)});
        }
    }
    ship.missiles = std::move(hold);
    return true;
}

bool SectionReader::read_turrets(const json::Value& value, const std::string& path, InitShip& ship,
                                 std::string& error) const {
    if (value.kind != Kind::Array) {
        return mod_fields::fail(error, path,
                                "expected a list of turrets (\"Tail Turret\", \"Top Turret\", \"Bottom Turret\" or a "
                                "turret item's \"<mod>/<key>\")");
    }
    std::array<bool, 3> kinds{};
    for (std::size_t i = 0; i < value.items.size(); ++i) {
        const json::Value& item = value.items[i];
        const std::string at = index_path(path, i);
        int index = 0;
        const json::Text* text = item.as_string();
        if (text && has_slash(text->view())) {
            bool skipped = false;
            if (!read_new_item(text->str(), at, ShipItemKind::turret, index, ship, skipped, error)) return false;
            if (skipped) continue;
        } else {
            std::string label;
            if (!read_label(item, at, {ShipItemKind::turret}, index, label, error)) return false;
        }
        if (index < 0 || index > 2) return mod_fields::fail(error, at, "not a turret");
        if (kinds[static_cast<std::size_t>(index)]) {
            return mod_fields::fail(error, at, "listed twice (one entry per turret kind)");
        }
        kinds[static_cast<std::size_t>(index)] = true;
    }
    ship.turrets = kinds;
    return true;
}

bool SectionReader::read_cargo(const json::Value& value, const std::string& path, InitShip& ship,
                               std::string& error) const {
    if (!expect_object(value, path, error)) return false;
    std::vector<InitCargo> cargo;
    for (const json::Member& m : value.members) {
        const std::string at = mod_fields::key_path(path, m.first.view());
        int commodity = -1;
        for (std::size_t id = 0; id < kStockCommodities; ++id) {
            const auto u8 = static_cast<std::uint8_t>(id);
            if (m.first == savegame::cargo_display_name(u8) || m.first == savegame::cargo_catalog_name(u8)) {
                commodity = static_cast<int>(id);
            }
        }
        if (commodity < 0) {
            return mod_fields::fail(error, at,
                                    "not a tradeable commodity (the Commodity Exchange's name, exact letter case, "
                                    "e.g. \"Grain\" or \"Food Dispensers\")");
        }
        std::int64_t count = 0;
        if (!read_int_in(m.second, at, 1, 65535, count, error)) return false;
        cargo.push_back({static_cast<std::uint8_t>(commodity), static_cast<std::uint16_t>(count)});
    }
    ship.cargo = std::move(cargo);
    return true;
}

}  // namespace voidhaul::game::init_mods
