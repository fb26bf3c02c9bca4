#include "game/fitting/vf_equipment.h"

#include <fstream>
#include <iterator>

#include "formats/archive/tre.h"

namespace voidhaul::game::vf_equipment {

namespace {
constexpr std::size_t kFusionSlot = 11;
}  // namespace

std::variant<VfEquipmentFiles, std::string> read_vf_equipment_files(const std::string& archive_path) {
    std::ifstream in(archive_path, std::ios::binary);
    if (!in) return "could not open " + archive_path;
    const std::vector<unsigned char> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<tre::Entry> entries;
    try {
        entries = tre::read_entries(image);
    } catch (const std::exception& e) {
        return archive_path + ": " + e.what();
    }
    const tre::Entry* guns = tre::find_entry(entries, "TYPES\\GUNS.IFF");
    if (!guns) return archive_path + " has no TYPES\\GUNS.IFF";
    VfEquipmentFiles files;
    files.archive_path = archive_path;
    files.guns = tre::extract_packed(image, *guns);
    return files;
}

std::optional<guns::GunType> fusion_cannon_record(const VfEquipmentFiles& files) {
    const std::vector<guns::GunType> list = guns::parse_guns_catalog(files.guns);
    if (list.size() <= kFusionSlot) return std::nullopt;
    return list[kFusionSlot];
}

bool place_fusion_cannon(std::vector<guns::GunType>& list, const guns::GunType& record) {
    if (list.size() == kFusionSlot) {
        list.push_back(record);
        return true;
    }
    if (list.size() > kFusionSlot && list[kFusionSlot].name.empty()) {
        list[kFusionSlot] = record;
        return true;
    }
    return false;
}

}  // namespace voidhaul::game::vf_equipment
