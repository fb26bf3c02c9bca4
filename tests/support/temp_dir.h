#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>
#include <cstdint>

namespace voidhaul::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder as a UTF-8 string ending in '/'.
    std::string dir() const;
    // Writes a file below the folder (creating parents); returns its full path.
    std::filesystem::path write(std::string_view relative, std::string_view bytes) const;
    std::filesystem::path write(std::string_view relative, const std::vector<std::uint8_t>& bytes) const;

private:
    std::filesystem::path path_;
};

std::string read_file(const std::filesystem::path& path);
std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path);

}  // namespace voidhaul::test
