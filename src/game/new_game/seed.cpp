#include "game/new_game/seed.h"

#include "formats/archive/pak.h"
#include "formats/saves/savegame_damage.h"
#include "formats/saves/savegame_entry.h"
#include "formats/saves/savegame_layout.h"
#include "util/ascii.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace voidhaul::game {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kSeedEntries = 9;
constexpr std::size_t kShipRecordEntry = 6;
// Save chunk offsets are 16 bits; leaves that would not fit are no seed. Checked here so the
// template builder does not log its refusal.
constexpr std::uint64_t kChunkOffsetLimit = 0x10000;

bool chunk_offsets_fit(const std::vector<std::vector<std::uint8_t>>& leaves) {
    std::uint64_t at = 4 + 4 * std::uint64_t{leaves.size()};
    for (const auto& leaf : leaves) {
        if (at >= kChunkOffsetLimit) return false;
        at += leaf.size();
    }
    return true;
}

std::optional<NewGameSeed> parse_seed(const std::vector<std::uint8_t>& bytes) {
    const std::vector<pak::Entry> entries = pak::parse(bytes);
    if (entries.size() != kSeedEntries) return std::nullopt;
    std::vector<std::vector<std::uint8_t>> leaves;
    leaves.reserve(kSeedEntries);
    // Entries may share one stream: each decoded once, all of them within the file's budget.
    pak::DecodeBudget budget(pak::archive_budget(bytes.size()));
    pak::SharedEntries shared(bytes, entries, budget);
    for (std::size_t i = 0; i < entries.size(); ++i) leaves.push_back(shared.bytes(i));
    if (leaves[kShipRecordEntry].empty() || !chunk_offsets_fit(leaves)) return std::nullopt;
    auto save_template = savegame::save_template_from_init_leaves(leaves);
    if (!save_template || save_template->empty()) return std::nullopt;
    if (!savegame::save_damage(*save_template).empty()) return std::nullopt;
    const auto header = savegame::read_pilot_header(*save_template);
    if (!header) return std::nullopt;
    NewGameSeed seed;
    seed.ship_record = std::move(leaves[kShipRecordEntry]);
    seed.starting_base = header->base_code;
    seed.save_template = std::move(*save_template);
    return seed;
}

bool regular_file(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec) && !ec;
}

fs::path comparison_form(const fs::path& folder) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(folder, ec);
    return ec ? folder.lexically_normal() : canonical;
}

void add_folder(std::vector<fs::path>& folders, const fs::path& folder) {
    const fs::path given = folder.empty() ? fs::path(".") : folder;
    const fs::path form = comparison_form(given);
    for (const fs::path& listed : folders) {
        if (comparison_form(listed) == form) return;
    }
    folders.push_back(given);
}

NewGameSeedLookup search(const std::vector<fs::path>& folders, bool expansion, SeedFileReader read) {
    NewGameSeedLookup lookup;
    const std::string name = new_game_seed_file_name(expansion);
    const std::string spellings[] = {name, ascii::lower(name)};
    for (const fs::path& folder : folders) {
        for (const std::string& spelling : spellings) {
            fs::path candidate = folder / spelling;
            if (std::find(lookup.tried.begin(), lookup.tried.end(), candidate) != lookup.tried.end()) continue;
            lookup.tried.push_back(candidate);
            if (!regular_file(candidate)) continue;
            SeedFileBytes file = read(candidate);
            if (file.status == SeedFileBytes::Status::read) {
                if (auto seed = parse_new_game_seed(file.bytes)) {
                    lookup.seed = std::move(seed);
                    lookup.path = std::move(candidate);
                    lookup.note.clear();
                    return lookup;
                }
            }
            if (lookup.note.empty()) {
                lookup.note = candidate.string() + (file.status == SeedFileBytes::Status::unreadable
                                                        ? " could not be read"
                                                        : " is not a valid new-game seed");
            }
        }
    }
    return lookup;
}

}  // namespace

const char* new_game_seed_file_name(bool expansion) { return expansion ? "INITVF.PAK" : "INITCFG.PAK"; }

std::optional<NewGameSeed> parse_new_game_seed(const std::vector<std::uint8_t>& bytes) {
    try {
        return parse_seed(bytes);
    } catch (...) {
        return std::nullopt;
    }
}

SeedFileBytes read_seed_file(const fs::path& file) {
    SeedFileBytes out;
    try {
        std::ifstream in(file, std::ios::binary | std::ios::ate);
        if (!in) return out;
        const std::streamoff size = in.tellg();
        if (size < 0) return out;
        if (static_cast<std::uintmax_t>(size) > kMaxNewGameSeedBytes) {
            out.status = SeedFileBytes::Status::too_large;
            return out;
        }
        in.seekg(0);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return out;
        out.bytes = std::move(bytes);
        out.status = SeedFileBytes::Status::read;
    } catch (...) {
        out.bytes.clear();
        out.status = SeedFileBytes::Status::unreadable;
    }
    return out;
}

NewGameSeedLookup find_new_game_seed(const std::vector<fs::path>& folders, bool expansion) {
    return find_new_game_seed(folders, expansion, &read_seed_file);
}

NewGameSeedLookup find_new_game_seed(const std::vector<fs::path>& folders, bool expansion, SeedFileReader read) {
    try {
        return search(folders, expansion, read ? read : &read_seed_file);
    } catch (...) {
        // Only memory exhaustion gets here; the search ends without a seed.
        NewGameSeedLookup lookup;
        try {
            lookup.note = "the new-game seed search ran out of memory";
        } catch (...) {
        }
        return lookup;
    }
}

std::vector<fs::path> new_game_seed_search_dirs(const fs::path& archive, const fs::path& second) {
    std::vector<fs::path> folders;
    add_folder(folders, archive.parent_path());
    add_folder(folders, second);
    return folders;
}

}  // namespace voidhaul::game
