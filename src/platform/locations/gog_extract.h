#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/locations/paths.h"

// Store installations keep the two archives in a CD image ("GAME.GOG" from GOG, "GAME.bin"
// from Steam) with the two INIT files beside it. This plans copying the four stock files
// into a data folder: which byte ranges and loose files go where, what is missing and why,
// and whether the disk has room. It reads only the image's directories and changes nothing.

namespace voidhaul::platform {

struct ExtractCopy {
    DataFile file = DataFile::kMainArchive;
    std::string source;        // the image for a range out of it, else the loose file's full path
    bool from_image = false;
    std::uint64_t offset = 0;  // inside the image; 0 for a loose file
    std::uint64_t size = 0;
    std::string destination;   // destination folder with separator + canonical upper-case name
};

struct GogExtractPlan {
    std::string image;                 // as given
    std::string error;                 // for the user; empty when the plan can be carried out
    std::vector<ExtractCopy> copies;   // none when error is set
    std::vector<std::string> notes;    // "<NAME> (<why it is not copied>)", in stock file order
    std::uint64_t total_bytes = 0;     // kept when the free-space check empties copies
};

// Head room kept free beyond the planned bytes.
inline constexpr std::uint64_t kExtractSpareBytes = 67108864;

// free_bytes < 0: measured at the destination (or its nearest existing ancestor).
GogExtractPlan plan_gog_extract(const std::string& image, const std::string& destination_dir,
                                std::int64_t free_bytes);

// "TESS.TRE, VF.TRE, INITCFG.PAK and INITVF.PAK (12.5 MiB)".
std::string plan_summary(const GogExtractPlan& plan);

// The store image in the folder ("GAME.GOG" first, then "GAME.bin", any letter case), or "".
std::string install_image_in(const std::string& folder);

// The last component of a path; "" when the path is empty or ends in a separator.
std::string image_file_name(const std::string& path);

// "Steam" for an image named GAME.BIN in any letter case, "GOG" for anything else.
const char* install_store_name(const std::string& image_path);

}  // namespace voidhaul::platform
