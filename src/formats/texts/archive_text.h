#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The stock game's own screen texts and proper names, read from the user's archive. An English
// archive holds the same texts the program already has; a translated edition holds its
// translation, which then shows wherever a screen asks. Texts keep the archive's bytes (the
// stock 8-bit character set); converting them for display is the caller's business.
namespace voidhaul::archive_text {

// The four stock text tables; the value indexes every per-table list.
enum class Table : std::uint8_t {
    CommTxt = 0,
    SoftTxt = 1,
    ShipmTxt = 2,
    PcString = 3,
};

inline constexpr std::size_t kTableCount = 4;

struct TableSpec {
    const char* file;                        // stock file name
    std::vector<std::string_view> defaults;  // stock English text of each index
};

// A UI text key (formats/texts/i18n.h) shown with a string of a table.
struct Bridge {
    const char* key;
    Table table;
    std::uint16_t index;
};

// The texts read from one archive. Each list is empty (file missing or refused) or holds the
// stock count: a table its TableSpec's count, bases 60, commodities 50, catalog 50, quadrants 4.
struct ArchiveText {
    std::array<std::vector<std::string>, kTableCount> tables;
    std::vector<std::string> bases;
    std::vector<std::string> commodities;
    std::vector<std::string> catalog;
    std::vector<std::string> quadrants;
};

inline constexpr std::size_t kBaseCount = 60;
inline constexpr std::size_t kCommodityCount = 50;
inline constexpr std::size_t kQuadrantCount = 4;

// The stock quadrant names in quadrant-index order.
inline constexpr std::array<std::string_view, kQuadrantCount> kStockQuadrants = {
    "Cressmere", "Tavonne", "Quillan", "Morwen"};

const TableSpec& table_spec(Table table);
const std::vector<Bridge>& bridges();

// Installs the texts of the archive of the game played (expansion or base game); returns how
// many installed texts, commodity and quadrant names differ from the stock English ones (base
// names are not counted: ours are invented, so genuine ones always differ).
std::size_t install(ArchiveText text, bool expansion);

// Back to the state before the first install; the mod commodity names stay.
void reset();

// The installed string bridged to the key when it differs from the stock English; else null.
// Valid until the next install or reset.
const std::string* bridged_text(std::string_view key);

// The installed string when it differs from the stock English, else the fallback.
std::string table_text(Table table, std::uint16_t index, std::string_view fallback);

std::string base_name(std::uint8_t code, bool expansion);
std::string commodity_name(std::uint8_t id);
std::string catalog_name(std::uint8_t id);
std::string quadrant_name(std::string_view name);
std::string system_name(std::string_view name);

// A row labelled with the stock manifest name of its commodity gets the mod's or archive's
// name; a row with a label of its own keeps it.
std::string cargo_row_name(const std::string& label, std::uint8_t id);

void set_commodity_mod_names(std::vector<std::string> names);
std::string commodity_mod_name(std::uint8_t id);

// (stock English name, archive name) pairs; a later pair of the same name wins.
void set_system_names(std::vector<std::pair<std::string, std::string>> names);

// Reading the stock files of an archive.

using Loader = std::function<std::optional<std::vector<unsigned char>>(const char*)>;

// Reads the eight stock text files through the loader (file name to bytes, or nothing) and
// appends one warning for each file or text left to the stock English. Never fails.
ArchiveText read_archive(const Loader& loader, std::vector<std::string>& warnings);

// The strings of a text table file, or nothing when it is not in the stock layout.
std::optional<std::vector<std::string>> parse_strg(const std::vector<unsigned char>& bytes);

// The printf conversions of a text in order ("%d", "%.20s"); "%%" is none.
std::vector<std::string> printf_conversions(std::string_view text);

}  // namespace voidhaul::archive_text
