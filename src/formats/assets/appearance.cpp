#include "formats/assets/appearance.h"

#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

#include <string_view>

namespace voidhaul::appearance {

namespace {

using Bytes = std::span<const std::uint8_t>;

struct BodyRange {
    std::uint64_t data_offset = 0;
    std::uint64_t data_size = 0;
    bool is_bm3d = false;
};

iff::ChunkList children(Bytes bytes, const iff::Chunk& form) {
    return iff::children_of(bytes, form);
}

iff::ChunkList children(Bytes bytes, const BodyRange& range) {
    iff::Chunk body;
    body.data_offset = range.data_offset;
    body.data_size = range.data_size;
    return iff::children_of(bytes, body);
}

bool is_form(const iff::Chunk& c, std::string_view type) { return c.is_form && c.form_type == type; }
bool is_plain(const iff::Chunk& c, std::string_view tag) { return !c.is_form && c.tag == tag; }

// The first APPR holding a body form (BMAP or BM3D, or only BM3D), then its first such child.
std::optional<BodyRange> find_body(Bytes bytes, bool bm3d_only) {
    for (const iff::Chunk& appr : iff::iter_chunks(bytes, 0, bytes.size())) {
        if (!is_form(appr, "APPR")) continue;
        for (const iff::Chunk& c : children(bytes, appr)) {
            const bool bm3d = is_form(c, "BM3D");
            if (bm3d || (!bm3d_only && is_form(c, "BMAP"))) return BodyRange{c.data_offset, c.data_size, bm3d};
        }
    }
    return std::nullopt;
}

std::optional<BodyRange> find_bmap_range(Bytes bytes) { return find_body(bytes, false); }
std::optional<BodyRange> find_ship_bm3d_range(Bytes bytes) { return find_body(bytes, true); }

// The first plain `tag` chunk inside an MFDS form of any child form of any top-level APPR.
std::optional<iff::Chunk> find_mfd_chunk(Bytes bytes, std::string_view tag) {
    for (const iff::Chunk& appr : iff::iter_chunks(bytes, 0, bytes.size())) {
        if (!is_form(appr, "APPR")) continue;
        for (const iff::Chunk& holder : children(bytes, appr)) {
            if (!holder.is_form) continue;
            for (const iff::Chunk& mfds : children(bytes, holder)) {
                if (!is_form(mfds, "MFDS")) continue;
                for (const iff::Chunk& c : children(bytes, mfds)) {
                    if (is_plain(c, tag)) return c;
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<std::int32_t> first_skel(Bytes bytes, const std::optional<BodyRange>& range) {
    if (!range) return std::nullopt;
    for (const iff::Chunk& c : children(bytes, *range)) {
        if (!is_plain(c, "SKEL")) continue;
        if (const std::optional<std::uint8_t> index = ByteCursor(iff::payload_of(bytes, c)).u8()) return *index;
    }
    return std::nullopt;
}

}  // namespace

// Tree: FORM APPR { FORM BM3D|BMAP { VSHP, SHAP, INFO, SKEL, SCOR, BURN }, FORM * { FORM MFDS
// { TARG, WEAP } } }, numbers little-endian.
// BM3D INFO (12+): u16 unread, u16 pitch_step, u16 yaw_step, u8 layout, u8 unread, u16 size,
// u16 radius. SKEL: u8 index. SCOR (11+): u16 unread, nine i8 kill reputations.
// Nothing is read without a VSHP; the geometry then comes from the first BM3D of the first
// APPR that has one, which need not be the form that held the VSHP.
ShipAppearance parse_ship_appearance(Bytes bytes) {
    ShipAppearance out;
    std::optional<iff::Chunk> vshp;
    for (const iff::Chunk& appr : iff::iter_chunks(bytes, 0, bytes.size())) {
        if (!is_form(appr, "APPR")) continue;
        for (const iff::Chunk& body : children(bytes, appr)) {
            if (!is_form(body, "BM3D")) continue;
            for (const iff::Chunk& c : children(bytes, body)) {
                if (is_plain(c, "VSHP")) {
                    vshp = c;
                    break;
                }
            }
            if (vshp) break;
        }
        if (vshp) break;
    }
    if (!vshp) return out;

    out.frames = shp::parse_vshp_frames(iff::payload_of(bytes, *vshp));
    VshpGeometry& g = out.geometry;
    g.frame_count = static_cast<std::int32_t>(out.frames.size());
    const auto range = find_ship_bm3d_range(bytes);
    if (!range) return out;
    bool have_info = false;
    for (const iff::Chunk& c : children(bytes, *range)) {
        if (c.is_form) continue;
        // The size checks hold every field read below.
        ByteCursor p(iff::payload_of(bytes, c));
        if (c.tag == "INFO" && p.size() >= 12 && !have_info) {
            have_info = true;
            p.skip(2);
            g.pitch_step = p.u16_le().value_or(0);
            g.yaw_step = p.u16_le().value_or(0);
            g.layout = p.u8().value_or(0);
            p.skip(1);
            g.size = p.u16_le().value_or(0);
            g.radius = p.u16_le().value_or(0);
        } else if (c.tag == "SKEL" && p.size() >= 1) {
            g.skeleton_index = p.u8().value_or(0);
        } else if (c.tag == "SCOR" && p.size() >= 11) {
            p.skip(2);
            for (std::int8_t& reputation : g.kill_reputation) reputation = p.i8().value_or(0);
            g.has_kill_reputation = true;
        }
    }
    return out;
}

// BMAP INFO (6+): u16 lead_word, u16 size, u16 radius. A BM3D body reads its 12-byte INFO as
// a ship's (size at 8, radius at 10) and a shorter one the BMAP way.
BodyAppearance parse_attached_body_appearance(Bytes bytes) {
    BodyAppearance out;
    const auto range = find_bmap_range(bytes);
    if (!range) return out;
    for (const iff::Chunk& c : children(bytes, *range)) {
        if (c.is_form) continue;
        ByteCursor p(iff::payload_of(bytes, c));
        if (c.tag == "INFO" && p.size() >= 6) {
            if (range->is_bm3d && p.size() >= 12) p.skip(8);
            else out.lead_word = p.u16_le().value_or(0);
            out.size = p.u16_le().value_or(0);
            out.radius = p.u16_le().value_or(0);
        } else if (c.tag == "SHAP") {
            out.images = shp::parse_shp(p.bytes());
        } else if (c.tag == "VSHP") {
            out.images = shp::parse_vshp_frames(p.bytes());
        }
    }
    return out;
}

std::int32_t parse_skeleton_index(Bytes bytes) {
    if (auto index = first_skel(bytes, find_ship_bm3d_range(bytes))) return *index;
    if (auto index = first_skel(bytes, find_bmap_range(bytes))) return *index;
    return -1;
}

std::vector<shp::Image> parse_afterburner_frames(Bytes bytes) {
    const auto range = find_ship_bm3d_range(bytes);
    if (!range) return {};
    for (const iff::Chunk& c : children(bytes, *range)) {
        if (is_plain(c, "BURN")) return shp::parse_vshp_frames(iff::payload_of(bytes, c));
    }
    return {};
}

std::vector<shp::Image> parse_mfd_target_frames(Bytes bytes) {
    const auto targ = find_mfd_chunk(bytes, "TARG");
    if (!targ) return {};
    return shp::parse_shp(iff::payload_of(bytes, *targ));
}

// Only the first WEAP counts: when its picture is unreadable there is no silhouette.
std::optional<shp::Image> parse_mfd_weapons_silhouette(Bytes bytes) {
    const auto weap = find_mfd_chunk(bytes, "WEAP");
    if (!weap) return std::nullopt;
    auto images = shp::parse_shp(iff::payload_of(bytes, *weap));
    if (images.empty()) return std::nullopt;
    return std::move(images.front());
}

}  // namespace voidhaul::appearance
