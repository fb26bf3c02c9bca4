#include "platform/locations/gog_extract.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/locations/game_files.h"
#include "util/iso9660.h"

namespace voidhaul::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kMiB = 1048576;

// "a", "a and b", "a, b and c": no comma before the "and".
std::string joined(const std::vector<std::string>& texts) {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += i + 1 == texts.size() ? " and " : ", ";
        out += texts[i];
    }
    return out;
}

std::string size_text(std::uint64_t n) {
    char text[64];
    if (n < kMiB) {
        std::snprintf(text, sizeof text, "%llu KiB", static_cast<unsigned long long>(n / 1024 + (n % 1024 != 0)));
    } else if (n % kMiB == 0) {
        std::snprintf(text, sizeof text, "%llu MiB", static_cast<unsigned long long>(n / kMiB));
    } else {
        std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(n) / static_cast<double>(kMiB));
    }
    return text;
}

// The space available at the folder, or at its nearest existing ancestor; -1 when unknown.
std::int64_t measured_free_space(const std::string& folder) {
    fs::path path = fs_path(folder);
    std::error_code ec;
    while (!path.empty()) {
        const fs::file_status st = fs::status(path, ec);
        if (!ec && st.type() != fs::file_type::not_found) break;
        const fs::path parent = path.parent_path();
        if (parent == path) break;
        path = parent;
    }
    const fs::space_info info = fs::space(path, ec);
    if (ec || info.available == static_cast<std::uintmax_t>(-1)) return -1;
    return info.available > static_cast<std::uintmax_t>(INT64_MAX) ? INT64_MAX
                                                                    : static_cast<std::int64_t>(info.available);
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

GogExtractPlan plan_gog_extract(const std::string& image, const std::string& destination_dir,
                                std::int64_t free_bytes) {
    GogExtractPlan plan;
    plan.image = image;

    iso9660::Listing listing;
    {
        std::unique_ptr<iso9660::Source> source = iso9660::open_file(image);
        if (!source) {
            plan.error = "The disc image could not be opened.";
            return plan;
        }
        listing = iso9660::list_files(*source);
    }  // the plan keeps no open file
    if (listing.error != iso9660::ImageError::none) {
        plan.error = listing.message;
        return plan;
    }

    const std::string destination = with_trailing_separator(destination_dir);
    std::vector<std::string> unreadable;
    for (const DataFile kind : {DataFile::kMainArchive, DataFile::kExpansionArchive}) {
        const std::string name = data_file_name(kind);
        // The bare name: only a file in the image's root directory counts.
        if (const iso9660::File* found = iso9660::find_file(listing, name)) {
            plan.copies.push_back({kind, image, true, found->offset, found->size, destination + name});
            plan.total_bytes += found->size;
        } else if (const iso9660::Unsupported* odd = iso9660::find_unsupported(listing, name)) {
            unreadable.push_back(name + " is in the image, but " + odd->reason);
            plan.notes.push_back(name + " (stored in a way Voidhauler cannot read: " + odd->reason + ")");
        } else {
            plan.notes.push_back(name + " (not in the image)");
        }
    }
    if (plan.copies.empty()) {
        plan.error = unreadable.empty() ? "The disc image holds neither TESS.TRE nor VF.TRE."
                                        : "The disc image's game files cannot be read: " + joined(unreadable) + ".";
        return plan;
    }

    const std::string image_dir = utf8_of(fs_path(image).parent_path());
    for (const DataFile kind : {DataFile::kMainInit, DataFile::kExpansionInit}) {
        const std::string name = data_file_name(kind);
        const ProbedFile probe = probe_file(image_dir, name);
        const std::string stored = probe.exists ? name : probe.case_variant;
        if (stored.empty()) {
            plan.notes.push_back(name + " (not next to the image; New Game needs it)");
            continue;
        }
        const std::string full = with_trailing_separator(image_dir) + stored;
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(fs_path(full), ec);
        if (ec) {
            plan.notes.push_back(name + " (cannot be read)");
            continue;
        }
        plan.copies.push_back({kind, full, false, 0, static_cast<std::uint64_t>(size), destination + name});
        plan.total_bytes += size;
    }

    const std::int64_t free_space = free_bytes >= 0 ? free_bytes : measured_free_space(destination_dir);
    if (free_space >= 0) {
        const std::uint64_t needed = plan.total_bytes + kExtractSpareBytes;
        if (static_cast<std::uint64_t>(free_space) < needed) {
            plan.error = "Not enough free disk space: " + size_text(needed) + " needed, " +
                         size_text(static_cast<std::uint64_t>(free_space)) + " free.";
            plan.copies.clear();
        }
    }
    return plan;
}

std::string plan_summary(const GogExtractPlan& plan) {
    std::vector<std::string> names;
    for (const ExtractCopy& copy : plan.copies) names.emplace_back(data_file_name(copy.file));
    return joined(names) + " (" + size_text(plan.total_bytes) + ")";
}

std::string install_image_in(const std::string& folder) {
    for (const char* name : {"GAME.GOG", "GAME.bin"}) {
        const ProbedFile probe = probe_file(folder, name);
        if (probe.exists) return with_trailing_separator(folder) + name;
        if (!probe.case_variant.empty()) return with_trailing_separator(folder) + probe.case_variant;
    }
    return {};
}

std::string image_file_name(const std::string& path) {
    if (path.empty() || path.back() == '/' || path.back() == '\\') return {};
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

const char* install_store_name(const std::string& image_path) {
    return upper(image_file_name(image_path)) == "GAME.BIN" ? "Steam" : "GOG";
}

}  // namespace voidhaul::platform
