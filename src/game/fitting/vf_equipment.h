#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "formats/tables/guns.h"

// The expansion's equipment in the base game ("All Equipment"): the files read from VF.TRE
// and the Fusion Cannon's place in the base game's gun list.
namespace voidhaul::game::vf_equipment {

struct VfEquipmentFiles {
    std::string archive_path;
    std::vector<std::uint8_t> guns;  // TYPES\GUNS.IFF of the expansion
};

// The files, or an error text saying what is missing.
std::variant<VfEquipmentFiles, std::string> read_vf_equipment_files(const std::string& archive_path);

// The gun record the Fusion Cannon has in the expansion's catalogue (slot 11), when there is one.
std::optional<guns::GunType> fusion_cannon_record(const VfEquipmentFiles& files);

// Puts the record into slot 11: appended to a list of exactly 11 guns, written into a free
// slot 11 (an empty name) of a longer list; false with the list unchanged otherwise.
bool place_fusion_cannon(std::vector<guns::GunType>& list, const guns::GunType& record);

}  // namespace voidhaul::game::vf_equipment
