#include "formats/assets/skeleton.h"

#include "formats/assets/appearance.h"
#include "formats/archive/iff.h"
#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace voidhaul::skeleton {

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr float kTurnRateToRadians = 0.0105905915f;
constexpr std::uint64_t kVolumeBytes = 27;

float fixed(std::int32_t v) { return static_cast<float>(v) * (1.0f / 256.0f); }

iff::ChunkList children(Bytes bytes, const iff::Chunk& form) {
    return iff::children_of(bytes, form);
}

// POSG (9+): u8 id, i16 x, i16 y, i16 z, u8 facing, u8 turret; 13+: i16 mfd_x, i16 mfd_y.
void read_hardpoints(Bytes bytes, const iff::Chunk& form, std::vector<Hardpoint>& out) {
    for (const iff::Chunk& c : children(bytes, form)) {
        if (c.is_form || c.tag != "POSG" || c.data_size < 9) continue;
        ByteCursor p(iff::payload_of(bytes, c));
        Hardpoint hp;
        hp.id = p.u8().value_or(0);
        hp.x = p.i16_le().value_or(0);
        hp.y = p.i16_le().value_or(0);
        hp.z = p.i16_le().value_or(0);
        hp.facing = p.u8().value_or(0);
        hp.turret = p.u8().value_or(0);
        if (p.size() >= 13) {
            hp.has_mfd_point = true;
            hp.mfd_x = p.i16_le().value_or(0);
            hp.mfd_y = p.i16_le().value_or(0);
        }
        out.push_back(hp);
    }
}

// SHIP (32+): eight i32 in 1/256: accel, max speed, pitch, roll, yaw (the turn rates also
// scaled to radians a second), afterburner speed, unread, unknown_7.
// GUID (8+): i32 accel, i32 max speed in 1/256; nothing else changes.
void read_flight_model(Bytes bytes, const iff::Chunk& form, Entry& e) {
    for (const iff::Chunk& c : children(bytes, form)) {
        if (c.is_form) continue;
        ByteCursor p(iff::payload_of(bytes, c));
        auto next = [&p] { return fixed(p.i32_le().value_or(0)); };
        if (c.tag == "SHIP" && p.size() >= 32) {
            e.accel_kps_per_sec = next();
            e.max_velocity_kps = next();
            e.pitch_rad_per_sec = next() * kTurnRateToRadians;
            e.roll_rad_per_sec = next() * kTurnRateToRadians;
            e.yaw_rad_per_sec = next() * kTurnRateToRadians;
            e.afterburner_velocity_kps = next();
            p.skip(4);
            e.flight_stats_unknown_7 = next();
            e.has_flight_model = true;
        } else if (c.tag == "GUID" && p.size() >= 8) {
            e.accel_kps_per_sec = next();
            e.max_velocity_kps = next();
            e.has_flight_model = true;
        }
    }
}

// EXTN: 27-byte records while whole ones remain: u8 kind, u16 id, six i32 in 1/256. A box's
// pairs are x, y, z extents (smaller is the minimum); a sphere's first three are its centre
// and the fourth its radius. An unknown kind ends the chunk.
void read_volumes(ByteCursor p, Entry& e) {
    while (p.can_hold(1, kVolumeBytes)) {
        BoundingVolume v;
        v.kind = static_cast<char>(p.u8().value_or(0));
        v.id = p.u16_le().value_or(0);
        float f[6];
        for (float& value : f) value = fixed(p.i32_le().value_or(0));
        if (v.kind == 'B') {
            v.min_x = std::min(f[0], f[1]);
            v.max_x = std::max(f[0], f[1]);
            v.min_y = std::min(f[2], f[3]);
            v.max_y = std::max(f[2], f[3]);
            v.min_z = std::min(f[4], f[5]);
            v.max_z = std::max(f[4], f[5]);
        } else if (v.kind == 'S') {
            v.min_x = v.max_x = f[0];
            v.min_y = v.max_y = f[1];
            v.min_z = v.max_z = f[2];
            v.radius = f[3];
        } else if (v.kind != 'L') {
            return;
        }
        e.volumes.push_back(v);
    }
}

// SKEL children: FORM WEAP { FORM GUNS { POSG... }, FORM LNCH { POSG... } }, FORM GUID { SHIP
// | GUID }, TANG (u8 category), EXTN, INFO (name to NUL), ARMR (10+: u16 armour x4, u16
// multiplier), DPOT (i16 damage potential).
void read_skel(Bytes bytes, const iff::Chunk& skel, Entry& e) {
    for (const iff::Chunk& c : children(bytes, skel)) {
        ByteCursor p(iff::payload_of(bytes, c));
        if (c.is_form) {
            if (c.form_type == "WEAP") {
                for (const iff::Chunk& group : children(bytes, c)) {
                    if (!group.is_form) continue;
                    if (group.form_type == "GUNS") read_hardpoints(bytes, group, e.gun_hardpoints);
                    if (group.form_type == "LNCH") read_hardpoints(bytes, group, e.launcher_hardpoints);
                }
            } else if (c.form_type == "GUID") {
                read_flight_model(bytes, c, e);
            }
        } else if (c.tag == "TANG" && p.size() >= 1) {
            e.category = p.u8().value_or(0);
        } else if (c.tag == "EXTN") {
            read_volumes(p, e);
        } else if (c.tag == "INFO" && p.size() >= 1) {
            e.name = p.fixed_text(p.size()).value_or(std::string());
        } else if (c.tag == "ARMR" && p.size() >= 10) {
            for (std::uint16_t& armour : e.default_armour) armour = p.u16_le().value_or(0);
            e.armour_multiplier = p.u16_le().value_or(0);
        } else if (c.tag == "DPOT" && p.size() >= 2) {
            e.damage_potential = p.i16_le().value_or(0);
        }
    }
}

}  // namespace

// Top level: FORM REAL { TABL: u32 file offsets, one a skeleton index }. The record named by
// offset o is the chunk at o + 4, a FORM SKEL; offset 0 means none.
std::vector<Entry> parse_skeletons(Bytes bytes) {
    std::vector<Entry> entries(kMinEntries);
    const std::uint64_t size = bytes.size();
    for (const iff::Chunk& real : iff::iter_chunks(bytes, 0, size)) {
        if (!real.is_form || real.form_type != "REAL") continue;
        for (const iff::Chunk& tabl : children(bytes, real)) {
            if (tabl.is_form || tabl.tag != "TABL") continue;
            ByteCursor table(iff::payload_of(bytes, tabl));
            const std::uint64_t n = table.size() / 4;
            if (n > entries.size()) entries.resize(n);
            for (std::uint64_t i = 0; i < n; ++i) {
                const std::uint64_t o = table.u32_le().value_or(0);
                // The chunk must begin inside the file.
                if (o == 0 || !range_fits(size, o + 4, 1)) continue;
                // Only the first chunk there counts; a range of one header keeps the walk short.
                const auto first = iff::iter_chunks(bytes, o + 4, std::min(size, o + 16));
                if (first.empty() || !first.front().is_form || first.front().form_type != "SKEL") continue;
                read_skel(bytes, first.front(), entries[i]);
                entries[i].present = true;
            }
        }
    }
    return entries;
}

const Entry* entry_for_index(const std::vector<Entry>& entries, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return nullptr;
    const Entry& e = entries[static_cast<std::size_t>(index)];
    return e.present ? &e : nullptr;
}

const Hardpoint* find_hardpoint(const std::vector<Hardpoint>& hardpoints, int id) {
    for (const Hardpoint& hp : hardpoints) {
        if (hp.id == id) return &hp;
    }
    return nullptr;
}

bool flight_model_for_appearance(const std::vector<tre::Entry>& archive_entries,
                                 const std::vector<std::uint8_t>& archive, const std::vector<Entry>& skeletons,
                                 const std::string& appearance_name, float& accel_kps_per_sec,
                                 float& max_velocity_kps) {
    if (appearance_name.empty()) return false;
    const tre::Entry* found = tre::find_entry(archive_entries, "APPEARNC\\" + appearance_name + ".IFF");
    if (!found) return false;
    std::vector<std::uint8_t> file;
    try {
        file = tre::extract(archive, *found);
    } catch (const std::exception&) {
        return false;  // an entry outside the archive image holds no appearance
    }
    const std::int32_t index = appearance::parse_skeleton_index(file);
    if (index < 0 || static_cast<std::size_t>(index) >= skeletons.size()) return false;
    const Entry& e = skeletons[static_cast<std::size_t>(index)];
    if (!e.present || !e.has_flight_model) return false;
    accel_kps_per_sec = e.accel_kps_per_sec;
    max_velocity_kps = e.max_velocity_kps;
    return true;
}

}  // namespace voidhaul::skeleton
