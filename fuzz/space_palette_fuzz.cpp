// The space palette read out of an archive of arbitrary bytes: the TRE directory, then
// SPACE.PAL as a palette patch. The reader's documented exceptions are caught; anything else
// aborts.
#include "game/space_palette.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voidhaul;
    const std::vector<unsigned char> bytes(data, data + size);
    try {
        const std::vector<tre::Entry> entries = tre::read_entries(bytes);
        (void)game::archive_space_palette(entries, bytes);
    } catch (const std::out_of_range&) {
    } catch (const std::runtime_error&) {
    }
    return 0;
}
