#include "formats/tables/shipart.h"

#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

#include <optional>
#include <stdexcept>
#include <string_view>

namespace voidhaul::shipart {

namespace {

using File = std::span<const std::uint8_t>;

// The first child form of the file's first top-level form whose type is `form_type`. The
// first form's children land in `children`.
std::optional<iff::Chunk> find_category_form_impl(File bytes, const iff::ChunkList& top, iff::ChunkList& children,
                                                  const std::string& form_type) {
    if (top.empty() || !top.front().is_form) throw std::runtime_error("SHIPART.IFF: no top-level FORM");
    children = iff::children_of(bytes, top.front());
    for (const iff::Chunk& c : children) {
        if (c.is_form && c.form_type == form_type) return c;
    }
    return std::nullopt;
}

iff::Chunk category_form(File bytes, Category category) {
    const std::string type = category_form_type(category);
    iff::ChunkList children;
    const std::optional<iff::Chunk> form = find_category_form_impl(bytes, iff::top_level(bytes), children, type);
    if (!form) throw std::runtime_error("SHIPART.IFF: category not found: " + type);
    return *form;
}

// Icons of every inner form of every outer form: byte 0 of the last INFO of at least one
// byte is the id, the last SHAP the frames.
template <typename Icon>
std::vector<Icon> decode_icons(File bytes, Category category, std::string_view outer, std::string_view inner) {
    const iff::Chunk cat = category_form(bytes, category);
    std::vector<Icon> icons;
    for (const iff::Chunk& o : iff::children_of(bytes, cat)) {
        if (!iff::is_form_of(o, outer)) continue;
        for (const iff::Chunk& f : iff::children_of(bytes, o)) {
            if (!iff::is_form_of(f, inner)) continue;
            Icon icon;
            std::optional<iff::Chunk> info;
            std::optional<iff::Chunk> shap;
            for (const iff::Chunk& c : iff::children_of(bytes, f)) {
                if (iff::is_data(c, "INFO") && c.data_size >= 1) info = c;
                if (iff::is_data(c, "SHAP")) shap = c;
            }
            if (info) icon.id = ByteCursor(iff::payload_of(bytes, *info)).u8().value_or(0);
            if (shap) icon.frames = shp::parse_shp(iff::payload_of(bytes, *shap));
            icons.push_back(std::move(icon));
        }
    }
    return icons;
}

// FORM SHPM holding item forms of `item_type`, each with optional INFO, LABL, COST (two i32)
// and SHAP chunks; the last of each tag counts.
std::vector<EquipmentCatalogEntry> decode_catalog_form(File bytes, std::string_view item_type) {
    const iff::ChunkList top = iff::top_level(bytes);
    if (top.empty() || !iff::is_form_of(top.front(), "SHPM")) {
        throw std::runtime_error("SHIPSTUF.IFF: no top-level FORM SHPM");
    }
    std::vector<EquipmentCatalogEntry> items;
    for (const iff::Chunk& f : iff::children_of(bytes, top.front())) {
        if (!iff::is_form_of(f, item_type)) continue;
        EquipmentCatalogEntry e;
        for (const iff::Chunk& c : iff::children_of(bytes, f)) {
            if (c.is_form) continue;
            const File p = iff::payload_of(bytes, c);
            if (c.tag == "INFO") {
                e.info.assign(p.begin(), p.end());
            } else if (c.tag == "LABL") {
                std::size_t n = p.size();
                if (n > 0 && p[n - 1] == 0) --n;
                e.label.assign(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(n));
            } else if (c.tag == "COST" && p.size() >= 8) {
                ByteCursor cost(p);
                for (std::int32_t& value : e.cost) value = cost.i32_le().value_or(0);
            } else if (c.tag == "SHAP") {
                e.frames = shp::parse_shp(p);
            }
        }
        items.push_back(std::move(e));
    }
    return items;
}

}  // namespace

std::string category_form_type(Category category) {
    switch (static_cast<std::uint8_t>(category)) {
        case 0: return "CLNK";
        case 1: return "FIGH";
        case 2: return "MRCH";
        case 3: return "TUGS";
        default: return {};
    }
}

// Category form: forms APPR (a SHAP each), GUNS (forms GUNT: INFO, SHAP) and MISC (forms
// SCAT: INFO, SHAP).
shp::Image decode_appearance(File shipart, Category category) {
    const iff::Chunk cat = category_form(shipart, category);
    for (const iff::Chunk& a : iff::children_of(shipart, cat)) {
        if (!iff::is_form_of(a, "APPR")) continue;
        for (const iff::Chunk& c : iff::children_of(shipart, a)) {
            if (!iff::is_data(c, "SHAP")) continue;
            std::vector<shp::Image> frames = shp::parse_shp(iff::payload_of(shipart, c));
            if (frames.empty()) throw std::runtime_error("SHIPART.IFF: empty APPR SHAP");
            return std::move(frames[0]);
        }
    }
    throw std::runtime_error("SHIPART.IFF: no APPR/SHAP for category: " + category_form_type(category));
}

std::vector<GunIcon> decode_guns(File shipart, Category category) {
    return decode_icons<GunIcon>(shipart, category, "GUNS", "GUNT");
}

std::vector<ScannerIcon> decode_scanners(File shipart, Category category) {
    return decode_icons<ScannerIcon>(shipart, category, "MISC", "SCAT");
}

std::vector<EquipmentCatalogEntry> decode_equipment_catalog(File shipstuf) {
    return decode_catalog_form(shipstuf, "GUNT");
}

std::vector<EquipmentCatalogEntry> decode_software_catalog(File shipstuf) {
    return decode_catalog_form(shipstuf, "SOFT");
}

int gunt_frame_for_hardpoint(std::uint64_t n, std::uint8_t m, bool fallback) {
    if (n == 0) return -1;
    const bool mount_1_to_4 = m >= 1 && m <= 4;
    if (n >= 4 && mount_1_to_4) return 4 - m;
    if (m == 0 && n == 1) return 0;
    if (n == 2 && mount_1_to_4) return m <= 2 ? 1 : 0;
    return fallback ? 0 : -1;
}

}  // namespace voidhaul::shipart
