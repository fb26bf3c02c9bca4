#include "formats/assets/cockpit.h"

#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

#include <algorithm>
#include <string_view>

namespace voidhaul::cockpit {

namespace {

using File = std::span<const std::uint8_t>;

// u16 x1, y1, x2, y2; the callers check the size first. A braced list reads left to right.
GaugeBox read_box(ByteCursor p) {
    return GaugeBox{p.u16_le().value_or(0), p.u16_le().value_or(0), p.u16_le().value_or(0), p.u16_le().value_or(0)};
}

// i16 xA, yA, xB, yB, stored as corners in either order.
GaugeRelRect read_rel_rect(ByteCursor& p) {
    const std::int16_t xa = p.i16_le().value_or(0);
    const std::int16_t ya = p.i16_le().value_or(0);
    const std::int16_t xb = p.i16_le().value_or(0);
    const std::int16_t yb = p.i16_le().value_or(0);
    return GaugeRelRect{std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
}

// Child form number `n` of `type`, counting from 0.
std::optional<iff::Chunk> nth_form_of(File file, const iff::Chunk& parent, std::string_view type, std::size_t n) {
    for (const iff::Chunk& c : iff::children_of(file, parent)) {
        if (iff::is_form_of(c, type) && n-- == 0) return c;
    }
    return std::nullopt;
}

// The first form of `type` in `parent` whose first data chunk `tag` of at least `min_size`
// bytes exists; that chunk's payload.
std::optional<File> first_sized(File file, const iff::Chunk& parent, std::string_view type, std::string_view tag,
                                std::uint64_t min_size) {
    for (const iff::Chunk& f : iff::children_of(file, parent)) {
        if (!iff::is_form_of(f, type)) continue;
        for (const iff::Chunk& c : iff::children_of(file, f)) {
            if (iff::is_data(c, tag) && c.data_size >= min_size) return iff::payload_of(file, c);
        }
    }
    return std::nullopt;
}

std::optional<GaugeBox> first_box(File file, const iff::Chunk& parent, std::string_view type) {
    const std::optional<File> p = first_sized(file, parent, type, "INFO", 8);
    if (!p) return std::nullopt;
    return read_box(ByteCursor(*p));
}

// The bar gauge in VIEW form number `view` of a `type` form of DIAL: INFO (box), DATA
// (u8 not read, then the fill box) and a SHAP with a picture, all three.
std::optional<BarGauge> decode_bar(File file, std::string_view type, int view) {
    const std::optional<iff::Chunk> dial = find_dial(file);
    if (!dial || view < 0) return std::nullopt;
    for (const iff::Chunk& f : iff::children_of(file, *dial)) {
        if (!iff::is_form_of(f, type)) continue;
        const std::optional<iff::Chunk> chosen = nth_form_of(file, f, "VIEW", static_cast<std::size_t>(view));
        if (!chosen) continue;
        BarGauge g;
        bool box = false, fill = false, picture = false;
        for (const iff::Chunk& c : iff::children_of(file, *chosen)) {
            if (c.is_form) continue;
            const File p = iff::payload_of(file, c);
            if (c.tag == "INFO" && p.size() >= 8) {
                g.box = read_box(ByteCursor(p));
                box = true;
            } else if (c.tag == "DATA" && p.size() >= 9) {
                g.fill_box = read_box(ByteCursor(p).from(1));
                fill = true;
            } else if (c.tag == "SHAP") {
                std::vector<shp::Image> pictures = shp::parse_shp(p);
                if (!pictures.empty()) {
                    g.picture = std::move(pictures[0]);
                    picture = true;
                }
            }
        }
        if (box && fill && picture) return g;
    }
    return std::nullopt;
}

// INFO i16 x, y of the first `type` form of DIAL, or of HSFT when DIAL has no such form.
std::optional<SpeedLabelPos> decode_speed_label(File file, std::string_view type) {
    std::optional<iff::Chunk> form;
    if (const std::optional<iff::Chunk> dial = find_dial(file)) {
        form = nth_form_of(file, *dial, type, 0);
    }
    if (!form) {
        if (const std::optional<iff::Chunk> hsft = find_hsft(file)) {
            form = nth_form_of(file, *hsft, type, 0);
        }
    }
    if (!form) return std::nullopt;
    for (const iff::Chunk& c : iff::children_of(file, *form)) {
        if (!iff::is_data(c, "INFO")) continue;
        ByteCursor p(iff::payload_of(file, c));
        const std::optional<std::int16_t> x = p.i16_le();
        const std::optional<std::int16_t> y = p.i16_le();
        if (y) return SpeedLabelPos{*x, *y};
    }
    return std::nullopt;
}

const char* const kCockpitBaseNames[] = {"CLUNKCK", "FIGHTCK", "MERCHCK", "TUGCK"};

std::string cockpit_name(shipart::Category category, const char* extension) {
    const auto value = static_cast<std::uint8_t>(category);
    if (value > 3) return {};
    return std::string(kCockpitBaseNames[value]) + extension;
}

}  // namespace

std::string cockpit_filename(shipart::Category category) { return cockpit_name(category, ".IFF"); }

std::string cockpit_pak_filename(shipart::Category category) { return cockpit_name(category, ".PAK"); }

std::optional<iff::Chunk> find_top_form(File file, std::string_view form_type) {
    const iff::ChunkList top = iff::top_level(file);
    if (top.empty() || !top.front().is_form) return std::nullopt;
    for (const iff::Chunk& c : iff::children_of(file, top.front())) {
        if (iff::is_form_of(c, form_type)) return c;
    }
    return std::nullopt;
}

std::optional<iff::Chunk> find_dial(File file) { return find_top_form(file, "DIAL"); }

std::optional<iff::Chunk> find_hsft(File file) {
    const std::optional<iff::Chunk> chud = find_top_form(file, "CHUD");
    if (!chud) return std::nullopt;
    for (const iff::Chunk& c : iff::children_of(file, *chud)) {
        if (iff::is_form_of(c, "HSFT")) return c;
    }
    return std::nullopt;
}

// FORM RADR: INFO u16 x1, y1, x2, y2.
std::optional<GaugeBox> decode_radar_box(File file) {
    const std::optional<iff::Chunk> dial = find_dial(file);
    if (!dial) return std::nullopt;
    return first_box(file, *dial, "RADR");
}

// FORM AUTO: INFO (box) and a SHAP with pictures (every one a light state).
std::optional<AutopilotLight> decode_autopilot_light(File file) {
    const std::optional<iff::Chunk> dial = find_dial(file);
    if (!dial) return std::nullopt;
    for (const iff::Chunk& f : iff::children_of(file, *dial)) {
        if (!iff::is_form_of(f, "AUTO")) continue;
        AutopilotLight light;
        bool box = false, frames = false;
        for (const iff::Chunk& c : iff::children_of(file, f)) {
            if (c.is_form) continue;
            const File p = iff::payload_of(file, c);
            if (c.tag == "INFO" && p.size() >= 8) {
                light.box = read_box(ByteCursor(p));
                box = true;
            } else if (c.tag == "SHAP") {
                std::vector<shp::Image> pictures = shp::parse_shp(p);
                if (!pictures.empty()) {
                    light.frames = std::move(pictures);
                    frames = true;
                }
            }
        }
        if (box && frames) return light;
    }
    return std::nullopt;
}

// FORM ENER: FORM VIEW per energy view, each INFO (box), DATA (u8, fill box) and SHAP.
std::optional<BarGauge> decode_energy_gauge(File file, int view) { return decode_bar(file, "ENER", view); }

std::optional<BarGauge> decode_fuel_gauge(File file) { return decode_bar(file, "FUEL", 0); }

// FORM SHLD: INFO (box); DATA u8 flag, then eight i16 rectangles (four shield bars, four
// armour blocks); SHAP (the gauge's pictures; the last SHAP decides).
std::optional<ShieldGauge> decode_shield_gauge(File file) {
    const std::optional<iff::Chunk> dial = find_dial(file);
    if (!dial) return std::nullopt;
    for (const iff::Chunk& f : iff::children_of(file, *dial)) {
        if (!iff::is_form_of(f, "SHLD")) continue;
        ShieldGauge g;
        bool box = false, data = false;
        for (const iff::Chunk& c : iff::children_of(file, f)) {
            if (c.is_form) continue;
            const File p = iff::payload_of(file, c);
            if (c.tag == "INFO" && p.size() >= 8) {
                g.box = read_box(ByteCursor(p));
                box = true;
            } else if (c.tag == "DATA" && p.size() >= 65) {
                ByteCursor cur(p);
                g.flag = cur.u8().value_or(0);
                for (GaugeRelRect& bar : g.shield_bars) bar = read_rel_rect(cur);
                for (GaugeRelRect& block : g.armour_blocks) block = read_rel_rect(cur);
                data = true;
            } else if (c.tag == "SHAP") {
                g.frames = shp::parse_shp(p);
            }
        }
        if (box && data && !g.frames.empty()) return g;
    }
    return std::nullopt;
}

// HSFT FORM TRGT: INFO u8 colours (friendly, neutral, hostile, default, second box), u16
// corner arm divisor.
std::optional<TargetBoxGauge> decode_target_box_gauge(File file) {
    const std::optional<iff::Chunk> hsft = find_hsft(file);
    if (!hsft) return std::nullopt;
    const std::optional<File> p = first_sized(file, *hsft, "TRGT", "INFO", 7);
    if (!p) return std::nullopt;
    ByteCursor b(*p);
    return TargetBoxGauge{b.u8().value_or(0), b.u8().value_or(0), b.u8().value_or(0),
                          b.u8().value_or(0), b.u8().value_or(0), b.u16_le().value_or(0)};
}

// HSFT FORM CRSS or NAVI: the first SHAP that holds a picture.
std::optional<shp::Image> decode_hud_marker(File file, HudMarker marker) {
    const std::optional<iff::Chunk> hsft = find_hsft(file);
    if (!hsft) return std::nullopt;
    const std::string_view type = static_cast<std::uint8_t>(marker) == 0 ? "CRSS" : "NAVI";
    for (const iff::Chunk& f : iff::children_of(file, *hsft)) {
        if (!iff::is_form_of(f, type)) continue;
        for (const iff::Chunk& c : iff::children_of(file, f)) {
            if (!iff::is_data(c, "SHAP")) continue;
            std::vector<shp::Image> pictures = shp::parse_shp(iff::payload_of(file, c));
            if (!pictures.empty()) return std::move(pictures[0]);
        }
    }
    return std::nullopt;
}

// The first SHAP of any ITTS form of any TRGT form of HSFT decides.
std::optional<shp::Image> decode_itts_pip(File file) {
    const std::optional<iff::Chunk> hsft = find_hsft(file);
    if (!hsft) return std::nullopt;
    for (const iff::Chunk& trgt : iff::children_of(file, *hsft)) {
        if (!iff::is_form_of(trgt, "TRGT")) continue;
        for (const iff::Chunk& itts : iff::children_of(file, trgt)) {
            if (!iff::is_form_of(itts, "ITTS")) continue;
            for (const iff::Chunk& c : iff::children_of(file, itts)) {
                if (!iff::is_data(c, "SHAP")) continue;
                std::vector<shp::Image> pictures = shp::parse_shp(iff::payload_of(file, c));
                if (pictures.empty()) return std::nullopt;
                return std::move(pictures[0]);
            }
        }
    }
    return std::nullopt;
}

std::optional<SpeedLabelPos> decode_set_speed_label(File file) { return decode_speed_label(file, "SSPD"); }

std::optional<SpeedLabelPos> decode_actual_speed_label(File file) { return decode_speed_label(file, "ASPD"); }

std::optional<GaugeBox> decode_dial_speed_label_box(File file, SpeedLabel label) {
    const std::optional<iff::Chunk> dial = find_dial(file);
    if (!dial) return std::nullopt;
    return first_box(file, *dial, static_cast<std::uint8_t>(label) == 0 ? "SSPD" : "ASPD");
}

// FORM TRRT: INFO per mount: i32 lateral, fore-aft, vertical offsets; i16 traverse rate;
// i16 pitch min, max; then, in a chunk of 22 bytes or more, i16 yaw min, max.
std::vector<TurretMount> decode_turret_mounts(File file) {
    std::vector<TurretMount> mounts;
    const std::optional<iff::Chunk> trrt = find_top_form(file, "TRRT");
    if (!trrt) return mounts;
    for (const iff::Chunk& c : iff::children_of(file, *trrt)) {
        if (!iff::is_data(c, "INFO") || c.data_size < 18) continue;
        ByteCursor p(iff::payload_of(file, c));
        TurretMount m;
        m.offset_lateral = p.i32_le().value_or(0);
        m.offset_fore_aft = p.i32_le().value_or(0);
        m.offset_vertical = p.i32_le().value_or(0);
        m.traverse_rate_deg_per_sec = p.i16_le().value_or(0);
        m.pitch_min_deg = p.i16_le().value_or(0);
        m.pitch_max_deg = p.i16_le().value_or(0);
        m.has_yaw = p.size() >= 22;
        if (m.has_yaw) {
            m.yaw_min_deg = p.i16_le().value_or(0);
            m.yaw_max_deg = p.i16_le().value_or(0);
        }
        // Integer division rounds toward zero, as the stock centres do.
        m.yaw_centre_deg = static_cast<std::int16_t>((std::int32_t{m.yaw_min_deg} + m.yaw_max_deg) / 2);
        m.pitch_centre_deg = static_cast<std::int16_t>((std::int32_t{m.pitch_min_deg} + m.pitch_max_deg) / 2);
        mounts.push_back(m);
    }
    return mounts;
}

// FORM CDMG: SPRT chunks of 6-byte records i16 x, i16 y, u16 decal.
std::vector<CockpitDamageSpark> decode_cdmg_sparks(File file) {
    std::vector<CockpitDamageSpark> sparks;
    const std::optional<iff::Chunk> cdmg = find_top_form(file, "CDMG");
    if (!cdmg) return sparks;
    for (const iff::Chunk& c : iff::children_of(file, *cdmg)) {
        if (!iff::is_data(c, "SPRT")) continue;
        ByteCursor p(iff::payload_of(file, c));
        // A part record at the end is dropped.
        for (;;) {
            const std::optional<std::int16_t> x = p.i16_le();
            const std::optional<std::int16_t> y = p.i16_le();
            const std::optional<std::uint16_t> decal = p.u16_le();
            if (!decal) break;
            sparks.push_back({*x, *y, *decal});
        }
    }
    return sparks;
}

// FORM SOFT, FORM STND, FORM WEAP: INFO (its last five bytes the colours when longer than
// 16 bytes), GUNS (SHP of the gun icons), WEAP (SHP of the launcher icons).
WeaponsMfdArt decode_weapons_mfd_art(File software) {
    WeaponsMfdArt art;
    const iff::ChunkList top = iff::top_level(software);
    if (top.empty() || !iff::is_form_of(top.front(), "SOFT")) return art;
    std::optional<iff::Chunk> weap;
    for (const iff::Chunk& stnd : iff::children_of(software, top.front())) {
        if (!iff::is_form_of(stnd, "STND")) continue;
        weap = nth_form_of(software, stnd, "WEAP", 0);
        if (weap) break;
    }
    if (!weap) return art;
    for (const iff::Chunk& c : iff::children_of(software, *weap)) {
        if (c.is_form) continue;
        const File p = iff::payload_of(software, c);
        if (c.tag == "INFO" && p.size() > 16) {
            ByteCursor colours = ByteCursor(p).from(p.size() - 5);
            art.text_color = colours.u8().value_or(0);
            art.off_color = colours.u8().value_or(0);
            art.on_color = colours.u8().value_or(0);
            art.damage_color = colours.u8().value_or(0);
            art.damage_color_second = colours.u8().value_or(0);
        } else if (c.tag == "GUNS") {
            art.gun_icons = shp::parse_shp(p);
        } else if (c.tag == "WEAP") {
            art.launcher_icons = shp::parse_shp(p);
        }
    }
    return art;
}

}  // namespace voidhaul::cockpit
