// Hull art from appearance bytes: the whole CPU build, packed on pages of the size the first
// byte picks, with the sprite index scheme checked against what comes out.
#include "screens/space/hull_art_cpu.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voidhaul;
    screens::HullArtRequest request;
    request.appearance = std::vector<std::uint8_t>(data, data + size);
    for (int i = 0; i < 256; ++i)
        request.palette[std::size_t(i)] = {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7)};
    request.pack_atlas = size > 0 && (data[0] & 1) != 0;
    request.atlas_page = size > 0 ? 16 << (data[0] % 9) : 4096;

    screens::HullArtCpu art = screens::build_hull_art_cpu(request, {});
    const screens::HullSpriteSetCpu& set = art.sprites;
    const std::size_t count = screens::hull_sprite_set_image_count(set);
    check(art.has_sprites || count == 0);
    check(!art.has_sprites || set.centres.size() == 37);
    check(set.burn_centres.empty() || set.burn_centres.size() == set.centres.size());
    if (set.atlas) {
        check(set.atlas->rects.size() == count);
        check(screens::hull_sprite_set_images(set).empty());
        for (std::size_t k = 0; k < count; ++k) {
            const screens::SpriteAtlasRect& r = set.atlas->rects[k];
            check(r.page >= 0 && static_cast<std::size_t>(r.page) < set.atlas->pages.size());
            const render::RgbaImage& page = set.atlas->pages[static_cast<std::size_t>(r.page)];
            check(r.x >= 1 && r.y >= 1 && r.x + r.width < page.width + 1 && r.y + r.height < page.height + 1);
            check(page.width <= request.atlas_page && page.height <= request.atlas_page);
        }
    } else {
        check(screens::hull_sprite_set_images(set).size() == count);
        // Packing what came out must keep every picture and its index.
        if (count > 0 && screens::pack_hull_sprite_set(art.sprites, 4096)) {
            check(art.sprites.atlas->rects.size() == count);
        }
    }
    check(art.bytes() >= set.bytes());
    return 0;
}
