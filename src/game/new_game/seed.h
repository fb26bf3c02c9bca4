#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The stock new-game file ("INITCFG.PAK", or "INITVF.PAK" for the expansion): a PAK container
// of the nine save chunks of a fresh game. It gives the starting ship record, the save
// template later saves are built from, and the starting base.
namespace voidhaul::game {

struct NewGameSeed {
    std::vector<std::uint8_t> ship_record;    // the seventh entry, as extracted
    std::vector<std::uint8_t> save_template;  // the save joined from all nine entries
    std::uint8_t starting_base = 0;

    bool operator==(const NewGameSeed&) const = default;
};

struct NewGameSeedLookup {
    std::optional<NewGameSeed> seed;
    std::filesystem::path path;                // where the seed came from
    std::vector<std::filesystem::path> tried;  // every candidate, in search order, once each
    std::string note;                          // the first problem met; emptied by a seed

    bool operator==(const NewGameSeedLookup&) const = default;
};

// Stock seeds are a few kilobytes; a larger candidate is not read and counts as invalid.
inline constexpr std::uintmax_t kMaxNewGameSeedBytes = 4u * 1024 * 1024;

const char* new_game_seed_file_name(bool expansion);

// Nothing unless the bytes are a valid seed. Throws nothing and logs nothing.
std::optional<NewGameSeed> parse_new_game_seed(const std::vector<std::uint8_t>& bytes);

// How a candidate file was read.
struct SeedFileBytes {
    enum class Status { read, unreadable, too_large };
    Status status = Status::unreadable;
    std::vector<std::uint8_t> bytes;
};
using SeedFileReader = SeedFileBytes (*)(const std::filesystem::path& file);

// The whole file, unless it is larger than kMaxNewGameSeedBytes or cannot be read.
SeedFileBytes read_seed_file(const std::filesystem::path& file);

// The folders in order, in each the name as given, then lower-cased. Throws nothing and logs
// nothing: the note tells the first problem ("<path> is not a valid new-game seed", "<path>
// could not be read"); no seed and no note means no candidate was a regular file.
NewGameSeedLookup find_new_game_seed(const std::vector<std::filesystem::path>& folders, bool expansion);
// The same with the files read through `read`.
NewGameSeedLookup find_new_game_seed(const std::vector<std::filesystem::path>& folders, bool expansion,
                                     SeedFileReader read);

// The folder of the main archive, then the second folder unless it names the same place; an
// empty path stands for ".".
std::vector<std::filesystem::path> new_game_seed_search_dirs(const std::filesystem::path& archive,
                                                             const std::filesystem::path& second);

}  // namespace voidhaul::game
