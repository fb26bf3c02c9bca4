// Feeds the bytes as a disc image: lists it, looks every entry up and reads every listed file.
#include "util/iso9660.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

using namespace voidhaul::iso9660;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemorySource source(data, size);
    const Listing listing = list_files(source);
    if (listing.error == ImageError::none && !listing.message.empty()) std::abort();
    if (listing.error != ImageError::none && (listing.message.empty() || !listing.files.empty())) std::abort();
    std::vector<std::uint8_t> buffer;
    for (const File& file : listing.files) {
        if (file.offset > size || file.size > size - file.offset) std::abort();
        if (find_file(listing, file.path) == nullptr) std::abort();
        buffer.resize(file.size);
        if (!source.read(file.offset, buffer.data(), file.size)) std::abort();
    }
    for (const Unsupported& entry : listing.unsupported) {
        if (find_unsupported(listing, entry.path) == nullptr) std::abort();
    }
    const std::string name = clean_name(std::string_view(reinterpret_cast<const char*>(data), size < 64 ? size : 64));
    if (!name.empty() && (name.find('/') != std::string::npos || name.find(';') != std::string::npos)) std::abort();
    return 0;
}
