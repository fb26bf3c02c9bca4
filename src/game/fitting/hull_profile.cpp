#include "game/fitting/hull_profile.h"

#include "game/session/ship_loadout.h"

#include <initializer_list>

namespace voidhaul::game {

namespace detail {

namespace {

struct HardpointRecord {
    std::uint8_t number;
    std::uint8_t turret;
};

struct StockHardpoints {
    std::vector<HardpointRecord> guns;
    std::vector<HardpointRecord> launchers;
};

// Hardpoint number : turret number of the four stock hulls, by stock slot.
const std::array<StockHardpoints, 4>& stock_hardpoint_records() {
    static const std::array<StockHardpoints, 4> kRecords{{
        {{{2, 0}, {3, 0}}, {{1, 0}, {4, 0}}},
        {{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}, {7, 1}}, {{2, 0}, {3, 0}, {6, 1}}},
        {{{2, 0}, {3, 0}, {5, 1}, {7, 1}, {8, 2}, {10, 2}}, {{2, 0}, {3, 0}, {6, 1}, {9, 2}}},
        {{{2, 0}, {3, 0}, {5, 1}, {7, 1}}, {{0, 0}, {6, 1}}},
    }};
    return kRecords;
}

std::vector<skeleton::Hardpoint> hardpoints_of(const std::vector<HardpointRecord>& records) {
    std::vector<skeleton::Hardpoint> out;
    out.reserve(records.size());
    for (const HardpointRecord& r : records) {
        skeleton::Hardpoint h;
        h.id = r.number;
        h.turret = r.turret;
        out.push_back(h);
    }
    return out;
}

sim::TurretSeatDevices seat_kinds(std::initializer_list<std::int32_t> kinds) {
    sim::TurretSeatDevices out;
    out.fill(-1);
    std::size_t i = 0;
    for (std::int32_t k : kinds) out[i++] = k;
    return out;
}

struct StockRow {
    savegame::HullClass hull_class;
    const char* key;
    const char* display_name;
    const char* appearance;
    const char* type_key;
    const char* appearance_file;
    const char* death_appearance_file;
    shipart::Category art_category;
    std::int32_t energy_gauge_bars;
    std::int32_t skeleton_index;
    std::vector<std::uint8_t> guns;
    std::vector<std::uint8_t> launchers;
    sim::TurretSeatDevices seat_kinds;
    std::uint16_t cargo_capacity;
    std::int32_t picker_scene;
    const char* limits_tag;
    const char* purchase_conversation;
    const char* same_hull_conversation;
};

}  // namespace

sim::PlayerHardpointLayout stock_hardpoint_layout(unsigned long stock_slot, const sim::TurretSeatDevices& kinds) {
    const auto& records = stock_hardpoint_records();
    if (stock_slot >= records.size()) return sim::PlayerHardpointLayout::from_records({}, {}, kinds);
    const StockHardpoints& row = records[stock_slot];
    return sim::PlayerHardpointLayout::from_records(hardpoints_of(row.guns), hardpoints_of(row.launchers), kinds);
}

std::vector<HullProfile> stock_hull_profiles() {
    using H = savegame::HullClass;
    using C = shipart::Category;
    const StockRow rows[] = {
        {H::dozeva, "dozeva", "Dozeva", "CLUNKER", "TARSTYPE", "CLUNKER.IFF", "CLNKDETH.IFF", C::kDozeva, 12, 2,
         {2, 3}, {1, 4}, seat_kinds({}), 100, 68, "CLNK", "", ""},
        {H::dazivazaz, "dazivazaz", "Dazivazaz", "FIGHTER", "CENTTYPE", "FIGHTER.IFF", "FITEDETH.IFF", C::kDazivazaz,
         24, 4, {1, 2, 3, 4}, {2, 3}, seat_kinds({0}), 50, 65, "FIGH", "buyfight", "samefght"},
        {H::zadave, "zadave", "Zadave", "MERCHANT", "GLXYTYPE", "MERCHANT.IFF", "MRCHDETH.IFF", C::kZadave, 20, 13,
         {2, 3}, {2, 3}, seat_kinds({1, 2}), 150, 66, "MRCH", "buymerch", "samemrch"},
        {H::zaziz, "zaziz", "Zaziz", "TUG", "ORIOTYPE", "TUG.IFF", "TUGDETH.IFF", C::kZaziz, 14, 43, {2, 3}, {0},
         seat_kinds({0}), 50, 67, "TUGS", "buytug", "sametug"},
    };
    std::vector<HullProfile> out;
    out.reserve(4);
    for (std::size_t slot = 0; slot < 4; ++slot) {
        const StockRow& r = rows[slot];
        HullProfile p;
        p.stock_slot = static_cast<std::uint16_t>(slot);
        p.hull_class = r.hull_class;
        p.save_code = static_cast<std::int32_t>(r.hull_class) - 1;
        p.alias_slot = slot;
        p.key = r.key;
        p.display_name = r.display_name;
        p.appearance = r.appearance;
        p.type_key = r.type_key;
        p.appearance_file = r.appearance_file;
        p.death_appearance_file = r.death_appearance_file;
        p.midgame_ship = r.appearance;
        p.art_category = r.art_category;
        p.energy_gauge_bars = r.energy_gauge_bars;
        p.cockpit_slot = slot;
        p.skeleton_index = r.skeleton_index;
        p.gun_hardpoints = r.guns;
        p.launcher_hardpoints = r.launchers;
        p.hardpoints = stock_hardpoint_layout(slot, r.seat_kinds);
        p.cargo_capacity = r.cargo_capacity;
        p.picker_scene = r.picker_scene;
        p.limits_tag = r.limits_tag;
        p.purchase_conversation = r.purchase_conversation;
        p.same_hull_conversation = r.same_hull_conversation;
        out.push_back(std::move(p));
    }
    return out;
}

HullProfileRegistry& hull_profile_registry() {
    static HullProfileRegistry registry{stock_hull_profiles(), {}, false, false};
    return registry;
}

}  // namespace detail

namespace {

constexpr std::size_t kStockCount = 4;
constexpr std::string_view kPlayerHullsPrefix = "player_hulls.";

bool key_is(const HullProfile& p, std::string_view key) { return key == (p.key ? p.key : ""); }

// A profile registered after the stock four whose key is the ship's and whose class is
// its class.
const HullProfile* own_mod_hull(const ShipLoadout& loadout) {
    const auto& profiles = detail::hull_profile_registry().profiles;
    if (loadout.mod_hull_key.empty() || profiles.size() <= kStockCount) return nullptr;
    for (std::size_t i = kStockCount; i < profiles.size(); ++i) {
        if (key_is(profiles[i], loadout.mod_hull_key)) {
            return profiles[i].hull_class == loadout.hull ? &profiles[i] : nullptr;
        }
    }
    return nullptr;
}

const HullProfile* with_override(const HullProfile* p) {
    const auto& registry = detail::hull_profile_registry();
    if (!p || p->mod_hull || p->player_hulls_mark || !registry.ship_mods_in_effect) return p;
    if (p->alias_slot >= registry.overrides.size() || !registry.overrides[p->alias_slot]) return p;
    return &*registry.overrides[p->alias_slot];
}

}  // namespace

const HullProfile* hull_profile(savegame::HullClass hull_class) {
    const auto& profiles = detail::hull_profile_registry().profiles;
    for (std::size_t i = 0; i < kStockCount && i < profiles.size(); ++i) {
        if (profiles[i].hull_class == hull_class) return &profiles[i];
    }
    return nullptr;
}

const HullProfile* hull_profile_by_save_code(int save_code) {
    const auto& profiles = detail::hull_profile_registry().profiles;
    for (std::size_t i = 0; i < kStockCount && i < profiles.size(); ++i) {
        if (profiles[i].save_code == save_code) return &profiles[i];
    }
    return nullptr;
}

const HullProfile* hull_profile_by_key(std::string_view key) {
    const auto& profiles = detail::hull_profile_registry().profiles;
    for (std::size_t i = 0; i < kStockCount && i < profiles.size(); ++i) {
        if (key == profiles[i].key) return &profiles[i];
    }
    return nullptr;
}

const HullProfile* mod_hull_profile(std::string_view key) {
    const auto& profiles = detail::hull_profile_registry().profiles;
    if (key.empty()) return nullptr;
    for (std::size_t i = kStockCount; i < profiles.size(); ++i) {
        if (key_is(profiles[i], key)) return &profiles[i];
    }
    return nullptr;
}

const HullProfile* owned_hull_profile(const ShipLoadout& loadout) {
    if (const HullProfile* own = own_mod_hull(loadout)) return own;
    return hull_profile(loadout.hull);
}

const HullProfile* ship_hold_profile(const ShipLoadout& loadout) { return with_override(owned_hull_profile(loadout)); }

const HullProfile* hull_profile_of(const ShipLoadout& loadout) {
    const auto& registry = detail::hull_profile_registry();
    const HullProfile* stock = hull_profile(loadout.hull);
    if (!registry.ship_mods_in_effect) return stock;
    const HullProfile* p = owned_hull_profile(loadout);
    if (!p || p->player_hulls_mark) return p;
    if (p->mod_hull) return registry.multiplayer && !p->session_offered ? stock : p;
    return with_override(p);
}

std::string hull_layer_key(const HullProfile& profile) {
    const std::string key = profile.key ? profile.key : "";
    return profile.player_hulls_mark ? std::string(kPlayerHullsPrefix) + key : key;
}

bool is_hull_layer_key(std::string_view name, const HullProfile& profile) {
    if (profile.player_hulls_mark) {
        if (!name.starts_with(kPlayerHullsPrefix)) return false;
        name.remove_prefix(kPlayerHullsPrefix.size());
    }
    return key_is(profile, name);
}

}  // namespace voidhaul::game
