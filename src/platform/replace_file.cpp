#include "platform/replace_file.h"

#include <filesystem>
#include <fstream>

#include "platform/game_files.h"
#include "platform/runtime_paths.h"

namespace voidhaul::platform {

bool replace_file_text(const std::string& path, std::string_view text) {
    const std::string temp = path + ".tmp";
    std::error_code ec;
    {
        std::ofstream out(fs_path(temp), std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(fs_path(temp), ec);
            return false;
        }
    }
    if (VOIDHAULReplaceFile(temp.c_str(), path.c_str()) == 1) return true;
    std::filesystem::remove(fs_path(temp), ec);
    return false;
}

}  // namespace voidhaul::platform
