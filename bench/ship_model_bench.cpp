// Reading a ship model: a generated .glb of 100,000 triangles (LOD0) and 25,000 (LOD1) with a
// 1024 x 1024 PNG base colour texture, read by read_ship_model and by tinygltf's
// LoadBinaryFromMemory on the same bytes; also without the texture, and the mip chain of the
// decoded picture.
#include <benchmark/benchmark.h>
#include <tiny_gltf.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/glb_builder.h"
#include "fixtures/png_file_writer.h"
#include "render/model/model_mips.h"
#include "render/model/ship_model_reader.h"

namespace {

using voidhaul::fixtures::Bytes;
using voidhaul::fixtures::GlbBuilder;
namespace render = voidhaul::render;

// A wavy sheet of columns x rows quads, two triangles each, with normals and coordinates.
int sheet(GlbBuilder& b, int columns, int rows, int material) {
    std::vector<voidhaul::fixtures::Vec3> p;
    std::vector<voidhaul::fixtures::Vec3> n;
    std::vector<voidhaul::fixtures::Vec2> uv;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            const float x = float(i) / float(columns) * 4 - 2;
            const float z = float(j) / float(rows) * 4 - 2;
            p.push_back({x, 0.2f * std::sin(3 * x) * std::cos(2 * z), z});
            n.push_back({0, 1, 0});
            uv.push_back({float(i) / float(columns), float(j) / float(rows)});
        }
    std::vector<std::uint32_t> idx;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const auto a = std::uint32_t(j * (columns + 1) + i);
            const auto c = a + std::uint32_t(columns + 1);
            idx.insert(idx.end(), {a, c, a + 1, a + 1, c, c + 1});
        }
    return b.mesh({GlbBuilder::primitive(b.positions(p), b.indices(idx), material, b.normals(n), b.texcoords(uv))});
}

Bytes model_file(bool textured) {
    GlbBuilder b;
    int material = -1;
    if (textured) {
        Bytes pixels(std::size_t(1024) * 1024 * 4);
        std::uint32_t noise = 12345;
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            noise = noise * 1103515245u + 12345u;
            const std::size_t x = (i / 4) % 1024, y = (i / 4) / 1024;
            pixels[i] = std::uint8_t(x / 4);
            pixels[i + 1] = std::uint8_t(y / 4);
            pixels[i + 2] = std::uint8_t(128 + ((noise >> 16) & 31));
            pixels[i + 3] = 255;
        }
        const int texture = b.texture(b.image(voidhaul::fixtures::write_png(1024, 1024, 4, pixels)));
        material = b.material({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", texture}}}}}});
    }
    b.node({{"mesh", sheet(b, 250, 200, material)}});
    b.node({{"mesh", sheet(b, 125, 100, material)}});
    b.scene({0});
    b.scene({1}, "LOD1");
    return b.build();
}

const Bytes& file(bool textured) {
    static const Bytes with = model_file(true);
    static const Bytes without = model_file(false);
    return textured ? with : without;
}

void BM_ReadShipModel(benchmark::State& state) {
    const Bytes& bytes = file(state.range(0) != 0);
    for (auto _ : state) {
        std::string error;
        auto model = render::read_ship_model(bytes, &error, render::library_model_limits());
        if (!model) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(model);
    }
    state.SetLabel(std::to_string(bytes.size() / 1024) + " KiB");
}
BENCHMARK(BM_ReadShipModel)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_TinyGltfLoadBinary(benchmark::State& state) {
    const Bytes& bytes = file(state.range(0) != 0);
    for (auto _ : state) {
        tinygltf::TinyGLTF loader;
        tinygltf::Model model;
        std::string err;
        std::string warn;
        if (!loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), unsigned(bytes.size())))
            state.SkipWithError(err.c_str());
        benchmark::DoNotOptimize(model);
    }
}
BENCHMARK(BM_TinyGltfLoadBinary)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ModelMipChain1024(benchmark::State& state) {
    std::string error;
    const auto model = render::read_ship_model(file(true), &error, render::library_model_limits());
    for (auto _ : state) benchmark::DoNotOptimize(render::build_mip_chain(model->images[0]));
}
BENCHMARK(BM_ModelMipChain1024)->Unit(benchmark::kMillisecond);

}  // namespace
