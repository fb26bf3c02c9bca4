// The model pack index (models.json): every accepted row names a plain .glb file of the folder
// under an upper-case class name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/model/model_pack_index.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::vector<std::string> warnings;
    const auto rows = voidhaul::render::read_model_pack_index(text, &error, &warnings);
    if (!rows) {
        check(!error.empty());
        return 0;
    }
    for (const auto& row : *rows) {
        check(!row.name.empty());
        for (char c : row.name) check(!(c >= 'a' && c <= 'z'));
        check(row.file.size() > 4 && row.file.find_first_of("/\\:") == std::string::npos);
        const std::string_view ext = std::string_view(row.file).substr(row.file.size() - 4);
        check(ext.size() == 4 && (ext[0] == '.') && (ext[1] | 0x20) == 'g' && (ext[2] | 0x20) == 'l' &&
              (ext[3] | 0x20) == 'b');
    }
    for (const std::string& w : warnings) check(w.ends_with("; skipped"));
    return 0;
}
