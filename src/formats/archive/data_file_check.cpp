#include <fstream>
#include <stdexcept>

#include "formats/archive/tre.h"
#include "platform/locations/game_files.h"
#include "util/byte_cursor.h"

namespace voidhaul::platform {

namespace fs = std::filesystem;

namespace {

// An init file of the stock game never reaches 1 MiB; anything larger is some other file.
constexpr std::uint64_t kMaxInitFileBytes = 1048576;
// TRE header: u32 record count (LE), 4 bytes not read; then 74-byte directory records.
constexpr std::uint64_t kTreHeaderBytes = 8;
constexpr std::uint64_t kTreRecordBytes = 74;
constexpr std::uint32_t kMaxTreRecords = 100000;

}  // namespace

FileCheck check_data_file(const std::string& path, DataFile kind) {
    const fs::path p = fs_path(path);
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return FileCheck::kMissing;
    const std::uintmax_t size = fs::file_size(p, ec);
    if (ec) return FileCheck::kUnreadable;
    if (size == 0) return FileCheck::kEmpty;
    std::ifstream in(p, std::ios::binary);
    if (!in) return FileCheck::kUnreadable;

    if (!is_archive(kind)) return size > kMaxInitFileBytes ? FileCheck::kTooLarge : FileCheck::kOk;

    if (size < kTreHeaderBytes) return FileCheck::kNotArchive;
    std::vector<unsigned char> bytes(kTreHeaderBytes);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(kTreHeaderBytes)))
        return FileCheck::kNotArchive;
    const std::uint32_t count = ByteCursor(bytes).u32_le().value_or(0);
    if (count == 0 || count > kMaxTreRecords) return FileCheck::kNotArchive;
    if (!count_fits(count, kTreRecordBytes, size - kTreHeaderBytes)) return FileCheck::kNotArchive;
    const std::uint64_t directory_bytes = kTreRecordBytes * count;
    bytes.resize(kTreHeaderBytes + directory_bytes);
    if (!in.read(reinterpret_cast<char*>(bytes.data() + kTreHeaderBytes),
                 static_cast<std::streamsize>(directory_bytes)))
        return FileCheck::kUnreadable;

    std::vector<tre::Entry> entries;
    try {
        entries = tre::read_entries(bytes, size);
    } catch (const std::runtime_error&) {
        return FileCheck::kNotArchive;
    }
    return tre::find_entry(entries, "GAMEFLOW.IFF") ? FileCheck::kOk : FileCheck::kIncomplete;
}

}  // namespace voidhaul::platform
