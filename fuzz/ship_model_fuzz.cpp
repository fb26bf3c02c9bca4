// Ship models: the whole input read as a binary glTF file under the model library's limits,
// then the mip chains of its pictures; a model that comes out must hold its invariants.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "render/model/model_mips.h"
#include "render/model/ship_model_reader.h"

namespace {

namespace render = voidhaul::render;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto model = render::read_ship_model(std::span(data, size), &error, render::library_model_limits());
    if (!model) {
        check(!error.empty());
        return 0;
    }
    check(!model->lods.empty() && model->lods.size() <= 3);
    check(model->exhausts.size() <= 16);
    for (const render::ModelLod& lod : model->lods) {
        check(!lod.mesh.indices.empty() && lod.mesh.indices.size() % 3 == 0);
        check(lod.mesh.indices.size() / 3 <= 400000 && lod.mesh.vertices.size() <= 1000000);
        std::uint32_t next = 0;
        std::int32_t last_material = -1;
        for (const render::ModelDrawRange& r : lod.ranges) {
            check(r.first_index == next && r.index_count > 0 && r.index_count % 3 == 0);
            check(r.material > last_material && std::size_t(r.material) < model->materials.size());
            last_material = r.material;
            next += r.index_count;
        }
        check(next == lod.mesh.indices.size());
        for (std::uint32_t i : lod.mesh.indices) check(i < lod.mesh.vertices.size());
        for (const render::MeshVertex& v : lod.mesh.vertices)
            for (float f : {v.position[0], v.position[1], v.position[2], v.normal[0], v.uv[0], v.uv[1]})
                check(std::isfinite(f));
    }
    for (const render::ModelMaterial& m : model->materials) {
        check(m.image >= -1 && m.image < std::int32_t(model->images.size()));
        check(m.alpha_mode >= 0 && m.alpha_mode <= 2 && m.alpha_cutoff >= 0 && m.alpha_cutoff <= 1);
    }
    for (const render::ModelImage& image : model->images) {
        check(image.width >= 1 && image.height >= 1 && image.width <= 4096 && image.height <= 4096);
        check(image.rgba.size() == std::size_t(image.width) * std::size_t(image.height) * 4);
        const auto chain = render::build_mip_chain(image);
        check(std::int32_t(chain.size()) == render::mip_level_count(image.width, image.height));
        check(chain.back().width == 1 && chain.back().height == 1);
    }
    return 0;
}
