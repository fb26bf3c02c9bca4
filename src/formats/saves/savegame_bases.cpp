#include "formats/saves/savegame_bases.h"

#include "formats/texts/i18n.h"

#include <array>
#include <utility>

namespace voidhaul::savegame {

namespace {

// The proper names of the stock sector are not part of the data this program may carry, so
// the built-in names are neutral ones of our own; the user's archive supplies the real ones.
struct BaseRow {
    const char* name;
    const char* system;
    const char* quadrant;
    std::uint8_t type;
};

constexpr const char* kCressmere = "Cressmere";
constexpr const char* kMorwen = "Morwen";
constexpr const char* kTavonne = "Tavonne";
constexpr const char* kQuillan = "Quillan";

constexpr std::array<BaseRow, kStockBaseCount> kBases = {{
    {"Arvelle Mine", "Aubrin", kCressmere, 3},
    {"Brenmoor Works", "Lurisca", kMorwen, 2},
    {"Calvorne Dig", "Aubrin", kCressmere, 3},
    {"Dessamir Refinery", "Ulmaris", kTavonne, 2},
    {"Elkwater Works", "Kethros", kQuillan, 2},
    {"Fennick", "Lurisca", kMorwen, 4},
    {"Garrowby", "Fenwra", kCressmere, 4},
    {"Halvenstock Pit", "Ossery", kMorwen, 3},
    {"Irrun's Hold", "Yssandra", kTavonne, 5},
    {"Joskar Refinery", "Ulmaris", kTavonne, 2},
    {"Kestrelle", "Elmareth", kQuillan, 4},
    {"Lomavere", "Elmareth", kQuillan, 4},
    {"Marisonde", "Fyndor", kQuillan, 1},
    {"Nordhaven Works", "Zorvath", kTavonne, 2},
    {"Orrin Refinery", "Fyndor", kQuillan, 2},
    {"Pellory Mine", "Corvessa", kCressmere, 3},
    {"Quenswold", "Pryndal", kMorwen, 4},
    {"Ravensmarsh", "Corvessa", kCressmere, 4},
    {"Saltreach", "Gavrelle", kQuillan, 1},
    {"Tamberlo Works", "Gavrelle", kQuillan, 2},
    {"Ulvaric Dig", "Varrow", kTavonne, 3},
    {"Vessimor Pit", "Maedon", kMorwen, 3},
    {"Wenlow Refinery", "Lorvenne", kQuillan, 2},
    {"Yarrowgate Mine", "Varrow", kTavonne, 3},
    {"Zelandine", "Galatine", kCressmere, 1},
    {"Ambrecourt", "Halcyra", kQuillan, 1},
    {"Belvasse Works", "Halcyra", kQuillan, 2},
    {"Corrig Hollow", "Arcaday", kTavonne, 5},
    {"Dravenmoor", "Maedon", kMorwen, 4},
    {"Emberlane Works", "Quessel", kMorwen, 2},
    {"Fairvale", "Mistrel", kQuillan, 1},
    {"Glasmere Spire", "Norrowel", kQuillan, 6},
    {"Harrowdeep Station", "Orvandis", kQuillan, 6},
    {"Istrevan", "Hespra", kCressmere, 4},
    {"Jessamyne", "Pelagrin", kQuillan, 1},
    {"Kolvara", "Rhovan", kMorwen, 4},
    {"Lanthrope's Den", "Ildrith", kCressmere, 5},
    {"Mirabel Heights", "Imbrosia", kQuillan, 1},
    {"Nessory", "Imbrosia", kQuillan, 4},
    {"Ostravine Citadel", "Rennock", kQuillan, 6},
    {"Pendrake Fields", "Brevalon", kTavonne, 4},
    {"Quorra Bastion", "Sabrevine", kMorwen, 6},
    {"Rillby Works", "Delmarch", kCressmere, 2},
    {"Sundraft Refinery", "Delmarch", kCressmere, 2},
    {"Tolvaine", "Jorvane", kCressmere, 4},
    {"Umbrecht Pit", "Wendrake", kTavonne, 3},
    {"Varnholt Dig", "Wendrake", kTavonne, 3},
    {"Wyvellan Mine", "Ephrael", kCressmere, 3},
    {"Xandrel", "Nalvarre", kMorwen, 4},
    {"Yeskarro's Rest", "Cadrisse", kTavonne, 5},
    {"Zephryn", "Ephrael", kCressmere, 1},
    {"Aldermoor", "Nalvarre", kMorwen, 4},
    {"Barrowind Works", "Juvalle", kQuillan, 2},
    {"Cindral", "Juvalle", kQuillan, 4},
    {"Dunsable Hideout", "Xerith", kTavonne, 5},
    {"Esterhold Mine", "Xerith", kTavonne, 3},
    {"Fallowmere", "Kaelmoor", kCressmere, 4},
    {"Greyvast Mine", "Tellurra", kMorwen, 3},
    {"Hollin Refinery", "Serewind", kQuillan, 2},
    {"Ivarra Sanctum", "Dorvallis", kTavonne, 6},
}};

constexpr const char* kTempleName = "Ilvenna";
constexpr const char* kTempleSystem = "Ovarnel";
constexpr const char* kTempleQuadrant = "Tavonne";
constexpr std::uint8_t kTempleType = 4;

struct ArchiveNames {
    std::vector<std::string> names;
    bool expansion = false;
};

// Filled once at start-up before other threads read them (like the mod commodity registry).
ArchiveNames& archive_base_names() {
    static ArchiveNames names;
    return names;
}

ArchiveNames& archive_system_names() {
    static ArchiveNames names;
    return names;
}

// The archive's name for a code, or null. The expansion's temple reads index 59 for code 60.
const char* archive_name(const ArchiveNames& table, std::uint8_t code, bool expansion) {
    if (table.expansion != expansion) return nullptr;
    std::size_t index = code;
    if (is_ilvenna_base_code(code, expansion)) index = kStockBaseCount - 1;
    if (index >= table.names.size() || table.names[index].empty()) return nullptr;
    return table.names[index].c_str();
}

}  // namespace

bool is_ilvenna_base_code(std::uint8_t code, bool expansion) { return expansion && (code == 59 || code == 60); }

const char* builtin_base_name(std::uint8_t code, bool expansion) {
    if (is_ilvenna_base_code(code, expansion)) return kTempleName;
    return code < kStockBaseCount ? kBases[code].name : nullptr;
}

const char* builtin_system_name_for_base(std::uint8_t code, bool expansion) {
    if (is_ilvenna_base_code(code, expansion)) return kTempleSystem;
    return code < kStockBaseCount ? kBases[code].system : nullptr;
}

const char* base_name(std::uint8_t code, bool expansion) {
    if (const char* name = archive_name(archive_base_names(), code, expansion)) return name;
    return builtin_base_name(code, expansion);
}

const char* system_name_for_base(std::uint8_t code, bool expansion) {
    if (const char* name = archive_name(archive_system_names(), code, expansion)) return name;
    return builtin_system_name_for_base(code, expansion);
}

const char* quadrant_name_for_base(std::uint8_t code, bool expansion) {
    if (is_ilvenna_base_code(code, expansion)) return kTempleQuadrant;
    return code < kStockBaseCount ? kBases[code].quadrant : nullptr;
}

std::uint8_t base_type(std::uint8_t code, bool expansion) {
    if (is_ilvenna_base_code(code, expansion)) return kTempleType;
    return code < kStockBaseCount ? kBases[code].type : 0;
}

int basetune_track_for_base(std::uint8_t code, bool expansion) {
    if (is_ilvenna_base_code(code, expansion)) return 11;
    switch (code) {
    case 31: return 1;
    case 32: return 3;
    case 39: return 5;
    case 41: return 6;
    case 59: return 2;
    default: break;
    }
    if (code >= kStockBaseCount) return 0;
    switch (base_type(code, expansion)) {
    case 1: return 8;
    case 2: return 9;
    case 3: return 4;
    case 5: return 7;
    default: return 0;
    }
}

// Looked up once: a later change of language keeps the first names.
const std::string& base_type_descriptor(int type) {
    static const std::array<std::string, 6> kNames = [] {
        return std::array<std::string, 6>{
            "",
            i18n::get("missioncomputer_basetype_pleasure", "Pleasure Planet"),
            i18n::get("missioncomputer_basetype_refinery", "Refinery Base"),
            i18n::get("missioncomputer_basetype_mining", "Mining Base"),
            i18n::get("missioncomputer_basetype_agricultural", "Agricultural Planet"),
            i18n::get("missioncomputer_basetype_pirate", "Pirate Base"),
        };
    }();
    return type >= 1 && type <= 5 ? kNames[type] : kNames[0];
}

void set_archive_base_names(std::vector<std::string> names, bool expansion) {
    archive_base_names() = ArchiveNames{std::move(names), expansion};
}

void set_archive_system_names(std::vector<std::string> names_by_base_code, bool expansion) {
    archive_system_names() = ArchiveNames{std::move(names_by_base_code), expansion};
}

}  // namespace voidhaul::savegame
