#include <fstream>

#include "platform/locations/game_files.h"
#include "platform/os/replace_file.h"
#include "util/sha256.h"

namespace voidhaul::platform {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kChunkBytes = 1048576;
// Room left free on the destination's volume beyond the copy itself.
constexpr std::uint64_t kSpareBytes = 1048576;

void add(std::atomic<std::uint64_t>* counter, std::uint64_t n) {
    if (counter) counter->fetch_add(n);
}

std::atomic<std::uint64_t>* done_of(CopyProgress* progress) { return progress ? &progress->done : nullptr; }

bool hash_file(const std::string& path, std::uint64_t& bytes, sha256::Digest& digest, CopyProgress* progress) {
    std::ifstream in(fs_path(path), std::ios::binary);
    if (!in) return false;
    std::vector<char> buffer(kChunkBytes);
    sha256::Hasher hasher;
    bytes = 0;
    while (true) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto n = static_cast<std::size_t>(in.gcount());
        if (n == 0) break;
        hasher.update(reinterpret_cast<const unsigned char*>(buffer.data()), n);
        bytes += n;
        add(done_of(progress), n);
        if (!in) break;
    }
    if (in.bad()) return false;
    digest = hasher.finish();
    return true;
}

bool hash_range(const std::string& path, std::uint64_t offset, std::uint64_t length, sha256::Digest& digest) {
    std::ifstream in(fs_path(path), std::ios::binary);
    if (!in) return false;
    if (!in.seekg(static_cast<std::streamoff>(offset))) return false;
    std::vector<char> buffer(length < kChunkBytes ? static_cast<std::size_t>(length) : kChunkBytes);
    sha256::Hasher hasher;
    std::uint64_t remaining = length;
    while (remaining > 0) {
        const std::size_t want = remaining < kChunkBytes ? static_cast<std::size_t>(remaining) : kChunkBytes;
        in.read(buffer.data(), static_cast<std::streamsize>(want));
        if (static_cast<std::size_t>(in.gcount()) != want) return false;
        hasher.update(reinterpret_cast<const unsigned char*>(buffer.data()), want);
        remaining -= want;
    }
    digest = hasher.finish();
    return true;
}

// Something is at the path ("not found" and a failed query count as nothing).
bool something_at(const fs::path& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    return !ec && st.type() != fs::file_type::not_found && st.type() != fs::file_type::none;
}

CopyResult result(CopyStatus status, std::string detail) { return {status, std::move(detail)}; }

}  // namespace

bool files_identical(const std::string& a, const std::string& b) {
    std::error_code ec;
    const std::uintmax_t size_a = fs::file_size(fs_path(a), ec);
    if (ec) return false;
    const std::uintmax_t size_b = fs::file_size(fs_path(b), ec);
    if (ec || size_a != size_b) return false;
    std::uint64_t bytes_a = 0, bytes_b = 0;
    sha256::Digest digest_a{}, digest_b{};
    if (!hash_file(a, bytes_a, digest_a, nullptr) || !hash_file(b, bytes_b, digest_b, nullptr)) return false;
    return bytes_a == bytes_b && digest_a == digest_b;
}

CopyResult copy_range_verified(const std::string& source, std::uint64_t offset, std::uint64_t length,
                               const std::string& destination, bool replace, CopyProgress* progress,
                               const ContentCheck& check) {
    const fs::path src = fs_path(source);
    const fs::path dst = fs_path(destination);
    std::error_code ec;
    const std::uintmax_t source_size = fs::file_size(src, ec);
    if (ec || source_size < offset || source_size - offset < length)
        return result(CopyStatus::kSourceUnreadable, source);
    if (progress) progress->total.fetch_add(2 * length);

    if (something_at(dst)) {
        const std::uintmax_t existing = fs::file_size(dst, ec);
        sha256::Digest have{}, want{};
        if (!ec && existing == length && hash_range(destination, 0, length, have) &&
            hash_range(source, offset, length, want) && have == want) {
            add(done_of(progress), 2 * length);
            return result(CopyStatus::kAlreadyThere, destination);
        }
        if (!replace) return result(CopyStatus::kDifferentFile, destination);
    }

    const fs::path parent = dst.parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    ec.clear();
    const fs::space_info space = fs::space(parent.empty() ? fs::path(".") : parent, ec);
    if (!ec && space.available < length + kSpareBytes) return result(CopyStatus::kNoSpace, utf8_of(parent));

    std::ifstream in(src, std::ios::binary);
    if (!in || !in.seekg(static_cast<std::streamoff>(offset))) return result(CopyStatus::kSourceUnreadable, source);

    // The copy takes the destination's name only after it was read back and compared.
    FileReplacement temp_file;
    if (!temp_file.open(destination, ".part")) return result(CopyStatus::kWriteFailed, temp_file.temp_path());
    const std::string temp = temp_file.temp_path();
    auto fail = [&](CopyStatus status, std::string detail) {
        temp_file.discard();
        return result(status, std::move(detail));
    };

    std::vector<char> buffer(length < kChunkBytes ? static_cast<std::size_t>(length) : kChunkBytes);
    sha256::Hasher hasher;
    std::uint64_t copied = 0;
    while (copied < length) {
        if (progress && progress->cancel.load()) return fail(CopyStatus::kCancelled, {});
        const std::uint64_t left = length - copied;
        const std::size_t want = left < kChunkBytes ? static_cast<std::size_t>(left) : kChunkBytes;
        in.read(buffer.data(), static_cast<std::streamsize>(want));
        if (static_cast<std::size_t>(in.gcount()) != want) return fail(CopyStatus::kSourceUnreadable, source);
        hasher.update(reinterpret_cast<const unsigned char*>(buffer.data()), want);
        if (!temp_file.write(buffer.data(), want)) return fail(CopyStatus::kWriteFailed, temp);
        copied += want;
        add(done_of(progress), want);
    }
    if (!temp_file.finish()) return fail(CopyStatus::kWriteFailed, temp);
    in.close();
    const sha256::Digest source_digest = hasher.finish();

    std::uint64_t read_back = 0;
    sha256::Digest copy_digest{};
    if (!hash_file(temp, read_back, copy_digest, progress) || read_back != copied || read_back != length ||
        copy_digest != source_digest)
        return fail(CopyStatus::kMismatch, destination);

    if (check) {
        std::string verdict = check(temp);
        if (!verdict.empty()) return fail(CopyStatus::kInvalidGameFile, std::move(verdict));
    }

    const fs::file_time_type source_time = fs::last_write_time(src, ec);
    if (!ec) fs::last_write_time(fs_path(temp), source_time, ec);
    if (!temp_file.commit()) return fail(CopyStatus::kWriteFailed, destination);
    return result(CopyStatus::kCopied, destination);
}

CopyResult copy_file_verified(const std::string& source, const std::string& destination, bool replace,
                              CopyProgress* progress) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(fs_path(source), ec);
    if (ec) return result(CopyStatus::kSourceUnreadable, source);
    return copy_range_verified(source, 0, size, destination, replace, progress, {});
}

TreeCopyResult copy_tree_verified(const std::string& source_root, const std::string& destination_root,
                                  const std::vector<std::string>& names, bool replace, CopyProgress* progress) {
    TreeCopyResult out;
    if (names.empty()) {
        out.ok = true;
        return out;
    }
    const fs::path src_root = fs_path(source_root);
    const fs::path dst_root = fs_path(destination_root);

    std::vector<std::string> files;
    for (const std::string& name : names) {
        const fs::path top = src_root / fs_path(name);
        std::error_code ec;
        if (fs::is_regular_file(top, ec)) {
            files.push_back(name);
            continue;
        }
        if (!fs::is_directory(top, ec)) continue;
        fs::recursive_directory_iterator it(top, ec);
        const fs::recursive_directory_iterator end;
        while (!ec && it != end) {
            std::error_code type_ec;
            if (fs::is_regular_file(it->path(), type_ec))
                files.push_back(utf8_of(it->path().lexically_relative(src_root)));
            it.increment(ec);
        }
    }

    if (!replace) {
        for (const std::string& rel : files) {
            const fs::path target = dst_root / fs_path(rel);
            if (something_at(target) && !files_identical(utf8_of(src_root / fs_path(rel)), utf8_of(target)))
                out.differing.push_back(rel);
        }
        if (!out.differing.empty()) return out;
    }

    for (const std::string& rel : files) {
        const CopyResult r = copy_file_verified(utf8_of(src_root / fs_path(rel)), utf8_of(dst_root / fs_path(rel)),
                                                replace, progress);
        if (r.status == CopyStatus::kCopied) {
            ++out.copied;
        } else if (r.status != CopyStatus::kAlreadyThere) {
            out.error = rel + ": " + copy_status_label(r.status);
            return out;
        }
    }
    out.ok = true;
    return out;
}

}  // namespace voidhaul::platform
