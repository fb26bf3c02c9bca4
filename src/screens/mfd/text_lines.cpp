#include "screens/mfd/text_lines.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "formats/tables/weapon_blocks.h"
#include "formats/texts/i18n.h"
#include "game/mod_records/mod_ordnance.h"
#include "render/text_layout.h"
#include "screens/combat/gun_presentation.h"
#include "screens/mfd/pages.h"
#include "screens/combat/weapon_fire.h"
#include "screens/combat/weapon_selection.h"
#include "sim/ship/rotation.h"

namespace voidhaul::screens {

namespace {

constexpr int kTractorBeamLauncher = 52;
constexpr int kTorpedoLauncher = 51;
constexpr unsigned long kGunNameChars = 3;

// Translated on first use and kept for the process.
struct ReadoutLabels {
    std::string none = i18n::get("spaceflight_mfdnone", "NONE");
    std::string tractor_beam = i18n::get("spaceflight_tractorbeam", "Tractor Beam");
    std::string no_missiles = i18n::get("spaceflight_nomissiles", "No Missiles");
    std::string no_torpedoes = i18n::get("spaceflight_notorpedoes", "No Torpedoes");
};

const ReadoutLabels& labels() {
    static const ReadoutLabels kept;
    return kept;
}

std::int32_t truncated(float percent) { return static_cast<std::int32_t>(std::trunc(percent)); }

std::int32_t weighted(const sim::EquipmentCondition& eq, std::initializer_list<std::uint64_t> items) {
    const std::vector<std::uint64_t> list(items);
    return sim::mobility_weighted_percent(eq.mobility, eq.maxima, list);
}

std::int32_t generator_average(const std::vector<sim::EnergyGenerator>& generators) {
    const std::int64_t n = static_cast<std::int64_t>(generators.size());
    std::int64_t sum = 0;
    for (const sim::EnergyGenerator& g : generators) sum += truncated(g.damage_percent);
    if (n == 0 || sum == 0) return 0;
    if (sum < n) return 1;
    return static_cast<std::int32_t>(sum / n);
}

// The hardpoint layout's entry for h: -2 none, -1 the pilot, n turret seat n.
std::int32_t seat_entry(const std::array<std::uint8_t, 32>& turrets, std::int32_t h) {
    const std::uint8_t v = turrets[static_cast<std::size_t>(h)];
    if (v == sim::PlayerHardpointLayout::kAbsent) return -2;
    if (v == sim::PlayerHardpointLayout::kForward) return -1;
    return v;
}

bool default_turret_seat(std::int32_t h, std::int32_t seat) { return seat >= 0 && h >= 5 && (h - 5) / 3 == seat; }

bool launcher_is_torpedo(int type_id, const std::vector<guns::LauncherType>* types) {
    if (types) {
        for (const guns::LauncherType& t : *types) {
            if (t.id != type_id) continue;
            if (!t.family.empty()) return t.family == "torpedo";
            break;
        }
    }
    return type_id == kTorpedoLauncher;
}

std::int32_t hold_count(const guns::OrdnanceHold* hold, int id) {
    if (!hold) return 0;
    static constexpr int kStockIds[5] = {1, 4, 2, 5, 3};
    for (std::size_t i = 0; i < 5; ++i) {
        if (kStockIds[i] == id) return hold->counts[i];
    }
    for (const guns::OrdnanceHold::Entry& e : hold->mod_rounds) {
        if (e.id == id) return e.count;
    }
    return 0;
}

std::string family_name(const guns::MissileType& type) {
    if (!type.family_name.empty()) return type.family_name;
    if (type.has_family) {
        switch (type.family) {
            case guns::kFamilyDecoy: return "decoy";
            case guns::kFamilyMine: return "mine";
            case guns::kFamilyTorpedo: return "torpedo";
            default: return "missile";
        }
    }
    return type.type_name == "TORPTYPE" ? "torpedo" : "missile";
}

std::string gun_line(const FlightState& state, const FlightPlayerRefs& player, const FlightRenderRefs& render,
                     std::int32_t seat, std::int32_t max_width) {
    if (!player.guns || !render.gun_types) return labels().none;
    const std::vector<savegame::GunMount>& mounts = *player.guns;
    std::vector<unsigned long> listed;
    for (std::size_t m = 0; m < mounts.size(); ++m) {
        const std::int32_t h = mounts[m].hardpoint;
        if (!gun_hardpoint_in_seat(state.hardpoint_layout, h, seat)) continue;
        if (seat < 0 && (h < 1 || h > 8 || !state.gun_toggles[static_cast<std::size_t>(h - 1)])) continue;
        listed.push_back(static_cast<unsigned long>(m));
    }
    static const std::vector<sim::GunRounds> kNoRounds;
    const std::vector<sim::GunRounds>& rounds = player.gun_rounds ? *player.gun_rounds : kNoRounds;
    const Font* font = render.mfd_font;
    const auto fits = [&](const std::string& text) {
        if (!font) return true;
        return mfd_text_width(mfd_guns_prefix() + text, *font) <= max_width;
    };
    std::string line =
        weapons_mfd_gun_line(mounts, listed, *render.gun_types, vowfire_game_mode(), rounds, kGunNameChars, fits);
    return line.empty() ? labels().none : line;
}

std::string ordnance_line(const FlightState& state, const FlightPlayerRefs& player, const FlightRenderRefs& render,
                          std::int32_t seat) {
    static const std::vector<savegame::LauncherMount> kNoLaunchers;
    const std::vector<savegame::LauncherMount>& launchers = player.launchers ? *player.launchers : kNoLaunchers;
    if (seat >= 0) {
        for (const savegame::LauncherMount& l : launchers) {
            if (l.type == kTractorBeamLauncher && launcher_hardpoint_in_seat(state.hardpoint_layout, l.hardpoint, seat))
                return labels().tractor_beam;
        }
        return labels().none;
    }
    if (is_forward_tractor_beam(launchers, state.selected_launcher, state.hardpoint_layout))
        return labels().tractor_beam;
    const int e = state.selected_ordnance;
    const guns::MissileType* type = nullptr;
    if (e >= 1 && e <= 255 && state.available_ordnance.test(static_cast<std::size_t>(e)) && render.missile_types)
        type = ordnance_for_id(*render.missile_types, e);
    if (type) {
        const std::string family = family_name(*type);
        return weapons_mfd_ordnance_line(type, hold_count(player.ordnance_hold, e),
                                         game::ordnance_family_empty_text(family), labels().no_missiles,
                                         labels().no_torpedoes);
    }
    for (const savegame::LauncherMount& l : launchers) {
        if (launcher_hardpoint_in_seat(state.hardpoint_layout, l.hardpoint, -1) &&
            launcher_is_torpedo(l.type, render.launcher_types))
            return labels().no_torpedoes;
    }
    return labels().no_missiles;
}

}  // namespace

std::vector<DamageReportRow> damage_report_rows(const FlightState& state) {
    const sim::EquipmentCondition& eq = state.equipment_condition;
    std::vector<DamageReportRow> rows;
    if (state.afterburner_fitted)
        rows.push_back({"spaceflight_subsystem_afterburners", "Afterburners", weighted(eq, {8})});
    rows.push_back({"spaceflight_subsystem_generators", "Generators", generator_average(eq.generators)});
    if (state.jump_drive_fitted)
        rows.push_back({"spaceflight_subsystem_jumpdrive", "Jump Drive", truncated(state.jump_drive_damage)});
    rows.push_back({"spaceflight_subsystem_maneuveringjets", "Maneuvering Jets", weighted(eq, {0, 1, 2, 3, 4, 5})});
    if (state.shields.has_shield)
        rows.push_back({"spaceflight_subsystem_shields", "Shields", truncated(state.shields.shield_damage_percent)});
    if (eq.scanner.fitted)
        rows.push_back({"spaceflight_subsystem_targeting", "Targeting", truncated(eq.scanner.damage_percent)});
    rows.push_back({"spaceflight_subsystem_thrusters", "Thrusters", weighted(eq, {6, 7})});
    return rows;
}

std::vector<std::string> mfd_lines_for_page(MfdPage page, const FlightState& state) {
    std::vector<std::string> lines;
    if (page == MfdPage::kDamageReport) {
        lines.push_back(i18n::get("spaceflight_damagereport", "DAMAGE REPORT"));
        for (const DamageReportRow& row : damage_report_rows(state)) lines.push_back(i18n::get(row.key, row.english));
    } else if (page == MfdPage::kNotAvailable) {
        lines.push_back(i18n::get("spaceflight_notavailable", "NOT AVAILABLE"));
        lines.push_back(state.mfd_notice_text);
    }
    return lines;
}

std::uint8_t mfd_damage_row_colour(std::span<const cockpit::SoftwarePage> pages, std::int32_t percent) {
    if (percent <= 0) return mfd_page_tail_byte(pages, "DMGD", 6, 107);
    if (percent > 99) return mfd_page_tail_byte(pages, "DMGD", 9, 175);
    const std::int32_t lo = mfd_page_tail_byte(pages, "DMGD", 7, 34);
    const std::int32_t hi = mfd_page_tail_byte(pages, "DMGD", 8, 41);
    return static_cast<std::uint8_t>(lo + ((percent - 1) * (hi - lo)) / 99);
}

const std::string& mfd_guns_prefix() {
    static const std::string text = i18n::get("spaceflight_mfdgunsprefix", "G: ");
    return text;
}

const std::string& mfd_weapons_prefix() {
    static const std::string text = i18n::get("spaceflight_mfdweaponsprefix", "W: ");
    return text;
}

bool gun_hardpoint_in_seat(const sim::PlayerHardpointLayout& layout, std::int32_t hardpoint, std::int32_t seat) {
    const std::int32_t h = hardpoint;
    if (h < 0) return false;
    if (h > 31) return default_turret_seat(h, seat);
    const std::int32_t entry = seat_entry(layout.gun_turret, h);
    if (entry == -2) return seat < 0 ? (h >= 1 && h <= 4) : default_turret_seat(h, seat);
    if (entry == -1) return seat < 0 && h >= 1 && h <= 8;
    return seat >= 0 && entry == seat;
}

bool launcher_hardpoint_in_seat(const sim::PlayerHardpointLayout& layout, std::int32_t hardpoint,
                                std::int32_t seat) {
    const std::int32_t h = hardpoint;
    if (h < 0) return false;
    if (h > 31) return default_turret_seat(h, seat);
    const std::int32_t entry = seat_entry(layout.launcher_turret, h);
    if (entry == -2) return seat < 0 ? h <= 4 : default_turret_seat(h, seat);
    if (entry == -1) return seat < 0;
    return seat >= 0 && entry == seat;
}

std::pair<std::string, std::string> weapons_readout_lines(const FlightState& state, const FlightPlayerRefs& player,
                                                          const FlightRenderRefs& render, std::int32_t seat,
                                                          std::int32_t max_width) {
    return {gun_line(state, player, render, seat, max_width), ordnance_line(state, player, render, seat)};
}

std::string target_readout_name(const sim::NpcShip& ship, const EncounterHullGpu* hull) {
    if (!ship.name.empty()) return ship.name;
    if (ship.identified && hull && !hull->stats.display_name.empty()) return hull->stats.display_name;
    static const std::string unknown = i18n::get("spaceflight_unknowntarget", "Unknown");
    return unknown;
}

}  // namespace voidhaul::screens
