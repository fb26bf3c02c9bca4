#include "formats/assets/cockpit_views.h"

#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

namespace voidhaul::cockpit {

namespace {

using File = std::span<const std::uint8_t>;

const char* view_form_type(View view) {
    switch (static_cast<std::uint8_t>(view)) {
        case 0: return "FRNT";
        case 1: return "RITE";
        case 2: return "BACK";
        case 3: return "LEFT";
        case 4: return "TUR1";
        case 5: return "TUR2";
        default: return nullptr;
    }
}

// TPLT: 12 bytes not read, then K = (size - 2) / 6 - 2 spans of three u16; a chunk under
// 20 bytes holds none.
std::vector<TpltSpan> read_spans(File p) {
    std::vector<TpltSpan> spans;
    if (p.size() < 20) return spans;
    const std::size_t count = (p.size() - 2) / 6 - 2;
    ByteCursor cur = ByteCursor(p).from(12);
    if (!cur.can_hold(count, 6)) return spans;  // not reached: the count comes from the size
    spans.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        spans.push_back({cur.u16_le().value_or(0), cur.u16_le().value_or(0), cur.u16_le().value_or(0)});
    }
    return spans;
}

}  // namespace

// View form: SHAP (its first picture; a SHAP without pictures means no view) and TPLT.
std::optional<ViewData> decode_view(File file, View view) {
    const char* type = view_form_type(view);
    if (type == nullptr) return std::nullopt;
    const std::optional<iff::Chunk> form = find_top_form(file, type);
    if (!form) return std::nullopt;
    ViewData data;
    bool picture = false;
    for (const iff::Chunk& c : iff::children_of(file, *form)) {
        if (c.is_form) continue;
        const File p = iff::payload_of(file, c);
        if (c.tag == "SHAP") {
            std::vector<shp::Image> pictures = shp::parse_shp(p);
            if (pictures.empty()) return std::nullopt;
            data.picture = std::move(pictures[0]);
            picture = true;
        } else if (c.tag == "TPLT" && p.size() >= 2) {
            data.spans = read_spans(p);
        }
    }
    if (!picture) return std::nullopt;
    return data;
}

// HINF: a byte not read, then regions of four u16.
std::vector<HudRegion> decode_hud_regions(File file) {
    std::vector<HudRegion> regions;
    const std::optional<iff::Chunk> chud = find_top_form(file, "CHUD");
    if (!chud) return regions;
    for (const iff::Chunk& c : iff::children_of(file, *chud)) {
        if (!iff::is_data(c, "HINF")) continue;
        ByteCursor p(iff::payload_of(file, c));
        p.skip(1);
        // A part record at the end is dropped.
        for (;;) {
            const std::optional<std::uint16_t> x1 = p.u16_le(), y1 = p.u16_le(), x2 = p.u16_le(), y2 = p.u16_le();
            if (!y2) break;
            regions.push_back({*x1, *y1, *x2, *y2});
        }
    }
    return regions;
}

// The first OFFS of at least 2 bytes directly in the top form: i16 a view group.
std::vector<std::int16_t> decode_view_projection_offsets(File file) {
    std::vector<std::int16_t> offsets;
    const iff::ChunkList top = iff::top_level(file);
    if (top.empty() || !top.front().is_form) return offsets;
    for (const iff::Chunk& c : iff::children_of(file, top.front())) {
        if (!iff::is_data(c, "OFFS") || c.data_size < 2) continue;
        ByteCursor p(iff::payload_of(file, c));
        while (const std::optional<std::int16_t> offset = p.i16_le()) offsets.push_back(*offset);
        break;
    }
    return offsets;
}

// AMFD INFO: u16 box (x1, y1, x2, y2); then, in a chunk of 11 bytes or more, u8 view group,
// u8 cycle scancode, char side.
std::vector<MfdSlot> decode_mfd_slots(File file) {
    std::vector<MfdSlot> slots;
    const std::optional<iff::Chunk> cmfd = find_top_form(file, "CMFD");
    if (!cmfd) return slots;
    for (const iff::Chunk& amfd : iff::children_of(file, *cmfd)) {
        if (!iff::is_form_of(amfd, "AMFD")) continue;
        for (const iff::Chunk& c : iff::children_of(file, amfd)) {
            if (!iff::is_data(c, "INFO") || c.data_size < 8) continue;
            ByteCursor p(iff::payload_of(file, c));
            MfdSlot slot;
            slot.box = {p.u16_le().value_or(0), p.u16_le().value_or(0), p.u16_le().value_or(0), p.u16_le().value_or(0)};
            if (p.size() >= 11) {
                slot.view_group = p.u8().value_or(0);
                slot.cycle_scancode = p.u8().value_or(0);
                slot.side = static_cast<char>(p.u8().value_or(0));
            }
            slots.push_back(slot);
        }
    }
    return slots;
}

std::vector<GaugeBox> decode_mfd_boxes(File file) {
    std::vector<GaugeBox> boxes;
    for (const MfdSlot& slot : decode_mfd_slots(file)) boxes.push_back(slot.box);
    return boxes;
}

// FORM SOFT, FORM STND or OPTN, one form a page holding INFO: char side, u16 key count N,
// N entries of 2 bytes (the first byte a key), three flag bytes, the page's own tail.
std::vector<SoftwarePage> decode_software_pages(File software) {
    std::vector<SoftwarePage> pages;
    const iff::ChunkList top = iff::top_level(software);
    if (top.empty() || !iff::is_form_of(top.front(), "SOFT")) return pages;
    for (const iff::Chunk& group : iff::children_of(software, top.front())) {
        const bool optional = iff::is_form_of(group, "OPTN");
        if (!optional && !iff::is_form_of(group, "STND")) continue;
        for (const iff::Chunk& page_form : iff::children_of(software, group)) {
            if (!page_form.is_form) continue;
            std::optional<File> info;
            for (const iff::Chunk& c : iff::children_of(software, page_form)) {
                if (iff::is_data(c, "INFO") && c.data_size >= 3) {
                    info = iff::payload_of(software, c);
                    break;
                }
            }
            if (!info) continue;
            ByteCursor p(*info);
            SoftwarePage page;
            page.tag = page_form.form_type;
            page.optional = optional;
            page.side = static_cast<char>(p.u8().value_or(0));
            const std::size_t count = p.u16_le().value_or(0);
            // A count larger than the chunk keeps the whole entries only.
            for (std::size_t i = 0; i < count && p.can_hold(1, 2); ++i) {
                page.keys.push_back(p.u8().value_or(0));
                p.skip(1);
            }
            bool* const flags[] = {&page.first_flag, &page.second_flag, &page.third_flag};
            for (bool* flag : flags) {
                if (p.at_end()) break;
                *flag = p.u8().value_or(0) != 0;
            }
            page.tail.assign(p.rest().begin(), p.rest().end());
            pages.push_back(std::move(page));
        }
    }
    return pages;
}

}  // namespace voidhaul::cockpit
