#pragma once

#include "formats/assets/shp.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// OPTIONS\SHIPART.IFF (the hull art of each player hull category) and OPTIONS\SHIPSTUF.IFF
// (the equipment and software catalogues of the dealers).
namespace voidhaul::shipart {

// The player hull category; one cockpit and one ship-art form each. Other values name no
// category and match no form.
enum class Category : std::uint8_t {
    kDozeva = 0,     // CLNK
    kDazivazaz = 1,  // FIGH
    kZadave = 2,     // MRCH
    kZaziz = 3,      // TUGS
};

// The form type holding a category's art; empty for a value outside 0 to 3.
std::string category_form_type(Category category);

struct GunIcon {
    std::uint8_t id = 0;             // INFO byte 0
    std::vector<shp::Image> frames;  // the SHAP frames
};

struct ScannerIcon {
    std::uint8_t id = 0;
    std::vector<shp::Image> frames;
};

struct EquipmentCatalogEntry {
    std::vector<std::uint8_t> info;  // the whole INFO chunk; the dealer rows read its first bytes as the id
    std::string label;               // LABL without one trailing zero byte
    std::int32_t cost[2] = {0, 0};   // COST bytes 0-3 and 4-7
    std::vector<shp::Image> frames;
};

// These throw std::runtime_error naming the file and what is missing ("SHIPART.IFF: no
// top-level FORM", "SHIPART.IFF: category not found: CLNK", ...); short chunks inside an icon
// or item are not errors and leave the field empty.

// Frame 0 of the first APPR form of the category that holds a SHAP chunk.
shp::Image decode_appearance(std::span<const std::uint8_t> shipart, Category category);
// One icon a GUNS/GUNT form of the category, in file order.
std::vector<GunIcon> decode_guns(std::span<const std::uint8_t> shipart, Category category);
// One icon a MISC/SCAT form of the category, in file order.
std::vector<ScannerIcon> decode_scanners(std::span<const std::uint8_t> shipart, Category category);

// The GUNT items of SHIPSTUF.IFF.
std::vector<EquipmentCatalogEntry> decode_equipment_catalog(std::span<const std::uint8_t> shipstuf);
// The SOFT items of SHIPSTUF.IFF.
std::vector<EquipmentCatalogEntry> decode_software_catalog(std::span<const std::uint8_t> shipstuf);

// The frame of a gun picture of `frame_count` frames to draw at mount `mount`, or -1 for
// none. Guns and launchers drawn at their hardpoints pass `fallback` false.
int gunt_frame_for_hardpoint(std::uint64_t frame_count, std::uint8_t mount, bool fallback);

}  // namespace voidhaul::shipart
