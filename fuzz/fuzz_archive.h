#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// A small TRE archive image around fuzzed files, for targets that read through the archive:
// u32 count, u32 reserved, 74-byte records (flag, 65-byte path, u32 offset, u32 length), data.
namespace voidhaul::fuzzing {

inline void put_u32(std::vector<unsigned char>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
}

inline std::vector<unsigned char> archive_of(
    const std::vector<std::pair<std::string, std::vector<unsigned char>>>& files) {
    std::vector<unsigned char> out(8 + 74 * files.size(), 0);
    put_u32(out, 0, static_cast<std::uint32_t>(files.size()));
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::size_t record = 8 + 74 * i;
        std::memcpy(&out[record + 1], files[i].first.data(), std::min<std::size_t>(files[i].first.size(), 64));
        put_u32(out, record + 66, static_cast<std::uint32_t>(out.size()));
        put_u32(out, record + 70, static_cast<std::uint32_t>(files[i].second.size()));
        out.insert(out.end(), files[i].second.begin(), files[i].second.end());
    }
    return out;
}

}  // namespace voidhaul::fuzzing
