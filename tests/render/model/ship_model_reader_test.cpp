#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <cstring>
#include <functional>
#include <string>

#include "fixtures/glb_builder.h"
#include "fixtures/png_file_writer.h"
#include "render/mesh/mesh_geometry.h"
#include "render/model/ship_model_reader.h"

namespace voidhaul {
namespace {

using fixtures::Bytes;
using fixtures::GlbBuilder;
using fixtures::Json;

std::string read_error(const Bytes& bytes, const render::ModelLimits& limits = render::library_model_limits()) {
    std::string error = "untouched";
    const auto model = render::read_ship_model(bytes, &error, limits);
    return model ? "(read)" : error;
}

render::ShipModel read_ok(const Bytes& bytes, const render::ModelLimits& limits = render::library_model_limits()) {
    std::string error;
    auto model = render::read_ship_model(bytes, &error, limits);
    EXPECT_TRUE(model) << error;
    return model ? std::move(*model) : render::ShipModel{};
}

// One triangle placed by node 0 of scene 0: the base that each bad case spoils.
GlbBuilder triangle_file() {
    GlbBuilder b;
    b.node({{"mesh", fixtures::add_triangle(b)}});
    b.scene({0});
    return b;
}

Bytes spoiled(const std::function<void(GlbBuilder&)>& spoil) {
    GlbBuilder b = triangle_file();
    spoil(b);
    return b.build();
}

Bytes float_bytes(std::initializer_list<float> values) {
    Bytes out;
    for (float f : values) {
        std::uint8_t b[4];
        std::memcpy(b, &f, 4);
        out.insert(out.end(), b, b + 4);
    }
    return out;
}

TEST(ShipModelReader, ContainerRefusals) {
    const Bytes good = triangle_file().build();
    Bytes wrong_magic = good;
    wrong_magic[0] = 'x';
    Bytes long_length = good;
    long_length[8] += 1;
    Bytes chunk_past = good;
    chunk_past[12] = 0xFF;
    chunk_past[13] = 0xFF;
    const struct {
        const char* name;
        Bytes bytes;
        std::string error;
    } kCases[] = {
        {"19 bytes", fixtures::truncated(good, 19), "not a .glb: shorter than its header"},
        {"a JSON text", fixtures::bytes_of("{\"asset\": {\"version\": \"2.0\"}}"), "not a .glb: no glTF magic"},
        {"wrong magic", wrong_magic, "not a .glb: no glTF magic"},
        {"version 1", fixtures::glb_container("{}", {}, 1), "not a glTF 2.0 .glb (version 1)"},
        {"length past the file", long_length, "the .glb header's length does not match the file"},
        {"length below 20", fixtures::glb_container("{}", {}, 2, 19), "the .glb header's length does not match the file"},
        {"chunk past the end", chunk_past, "a .glb chunk runs past the end of the file"},
        {"first chunk is BIN", [] {
             fixtures::ByteWriter w;
             w.u32_le(0x46546C67).u32_le(2).u32_le(28).u32_le(8).u32_le(0x004E4942).fill(8);
             return w.take();
         }(),
         "the .glb's first chunk is not its JSON"},
        {"JSON does not parse", fixtures::glb_container("{\"asset\": }", {}),
         "the JSON chunk does not parse: "},
        {"JSON with a comment", fixtures::glb_container("{/* c */}", {}), "the JSON chunk does not parse: "},
        {"top level an array", fixtures::glb_container("[]", {}), "the JSON chunk does not parse: "},
        {"no asset", fixtures::glb_container("{}", {}), "no 'asset' object"},
        {"asset version 2", fixtures::glb_container("{\"asset\": {\"version\": \"2\"}}", {}), "asset.version is not 2.x"},
        {"asset version a number", fixtures::glb_container("{\"asset\": {\"version\": 2.0}}", {}), "asset.version is not 2.x"},
        {"asset not an object", fixtures::glb_container("{\"asset\": \"2.0\"}", {}), "asset.version is not 2.x"},
        {"unused buffer with uri", spoiled([](GlbBuilder& b) {
             b.json()["buffers"].push_back({{"uri", "data:application/octet-stream;base64,AAAA"}, {"byteLength", 3}});
         }),
         "a buffer outside the .glb (uri) is not read"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string error = read_error(c.bytes);
        if (c.error.ends_with(": "))
            EXPECT_TRUE(error.starts_with(c.error)) << error;
        else
            EXPECT_EQ(error, c.error);
    }
}

TEST(ShipModelReader, ContainerAcceptances) {
    GlbBuilder b = triangle_file();
    b.json()["asset"]["version"] = "2.1";
    Bytes tail = b.build();
    tail.insert(tail.end(), {1, 2, 3, 4, 5});  // bytes behind the stated length are ignored
    EXPECT_EQ(read_ok(tail).lods.size(), 1u);

    // A second BIN chunk and an unknown chunk are skipped.
    Bytes more = triangle_file().build();
    fixtures::ByteWriter extra;
    extra.u32_le(4).u32_le(0x004E4942).fill(4).u32_le(4).u32_le(0x12345678).fill(4);
    more.insert(more.end(), extra.data().begin(), extra.data().end());
    more[8] = std::uint8_t(more.size());
    more[9] = std::uint8_t(more.size() >> 8);
    EXPECT_EQ(read_ok(more).lods[0].mesh.vertices.size(), 3u);

    render::ModelLimits small = render::library_model_limits();
    small.max_file_bytes = tail.size() - 1;
    EXPECT_EQ(read_error(tail, small), "the file is larger than the model size limit");
}

TEST(ShipModelReader, ErrorIsWrittenOnlyOnFailure) {
    std::string error = "untouched";
    EXPECT_TRUE(render::read_ship_model(triangle_file().build(), &error, render::library_model_limits()));
    EXPECT_EQ(error, "untouched");
    EXPECT_FALSE(render::read_ship_model(Bytes(5), nullptr, render::library_model_limits()));
}

TEST(ShipModelReader, AccessorAndViewRefusals) {
    const struct {
        const char* name;
        std::function<void(GlbBuilder&)> spoil;
        std::string error;
    } kCases[] = {
        {"accessor missing", [](GlbBuilder& b) { b.json()["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 9; },
         "mesh 0 primitive 0 POSITION: accessor 9 does not exist"},
        {"sparse", [](GlbBuilder& b) { b.json()["accessors"][0]["sparse"] = Json::object(); },
         "accessor 0: sparse accessors are not read"},
        {"normalized", [](GlbBuilder& b) { b.json()["accessors"][0]["normalized"] = true; },
         "accessor 0: normalised accessors are not read"},
        {"VEC4 positions", [](GlbBuilder& b) { b.json()["accessors"][0]["type"] = "VEC4"; },
         "accessor 0: type is not the 3-component type mesh 0 primitive 0 POSITION needs"},
        {"no type", [](GlbBuilder& b) { b.json()["accessors"][0].erase("type"); },
         "accessor 0: type is not the 3-component type mesh 0 primitive 0 POSITION needs"},
        {"short positions", [](GlbBuilder& b) { b.json()["accessors"][0]["componentType"] = 5123; },
         "accessor 0: componentType 5123 is not one mesh 0 primitive 0 POSITION takes"},
        {"componentType missing", [](GlbBuilder& b) { b.json()["accessors"][0].erase("componentType"); },
         "accessor 0: 'componentType' is missing"},
        {"count missing", [](GlbBuilder& b) { b.json()["accessors"][0].erase("count"); }, "accessor 0: 'count' is missing"},
        {"count 3.0", [](GlbBuilder& b) { b.json()["accessors"][0]["count"] = 3.0; },
         "accessor 0: 'count' is not a whole number >= 0"},
        {"count negative", [](GlbBuilder& b) { b.json()["accessors"][0]["count"] = -3; },
         "accessor 0: 'count' is not a whole number >= 0"},
        {"bufferView 3.0", [](GlbBuilder& b) { b.json()["accessors"][0]["bufferView"] = 0.0; },
         "accessor 0: 'bufferView' is not a whole number >= 0"},
        {"view missing", [](GlbBuilder& b) { b.json()["accessors"][0]["bufferView"] = 4; },
         "accessor 0: bufferView 4 does not exist"},
        {"view of buffer 1", [](GlbBuilder& b) { b.json()["bufferViews"][0]["buffer"] = 1; },
         "bufferView 0: only the binary chunk's buffer 0 is read"},
        {"view past the chunk", [](GlbBuilder& b) { b.json()["bufferViews"][0]["byteLength"] = 1000; },
         "bufferView 0: runs past the binary chunk"},
        {"view offset past the chunk", [](GlbBuilder& b) { b.json()["bufferViews"][0]["byteOffset"] = 1000; },
         "bufferView 0: runs past the binary chunk"},
        {"stride below an element", [](GlbBuilder& b) { b.json()["bufferViews"][0]["byteStride"] = 8; },
         "accessor 0: byteStride is smaller than one element"},
        {"elements past the view", [](GlbBuilder& b) { b.json()["accessors"][0]["count"] = 4; },
         "accessor 0: 4 elements run past bufferView 0"},
        {"offset past the view", [](GlbBuilder& b) { b.json()["accessors"][0]["byteOffset"] = 4; },
         "accessor 0: 3 elements run past bufferView 0"},
        {"huge count", [](GlbBuilder& b) { b.json()["accessors"][0]["count"] = 4611686018427387904LL; },
         "accessor 0: 4611686018427387904 elements run past bufferView 0"},
        {"accessors not an array", [](GlbBuilder& b) { b.json()["accessors"] = Json::object(); },
         "'accessors' is not an array"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read_error(spoiled(c.spoil)), c.error);
    }
}

TEST(ShipModelReader, FileWithoutBinChunkNeverYieldsAModel) {
    GlbBuilder b = triangle_file();
    EXPECT_EQ(read_error(fixtures::glb_container(b.json().dump(), {})), "bufferView 0: runs past the binary chunk");
}

TEST(ShipModelReader, PrimitiveRefusals) {
    const auto prim = [](GlbBuilder& b) -> Json& { return b.json()["meshes"][0]["primitives"][0]; };
    const struct {
        const char* name;
        std::function<void(GlbBuilder&)> spoil;
        std::string error;
    } kCases[] = {
        {"strip", [&](GlbBuilder& b) { prim(b)["mode"] = 5; }, "mesh 0 primitive 0: only triangle lists (mode 4) are read"},
        {"no attributes", [&](GlbBuilder& b) { prim(b).erase("attributes"); }, "mesh 0 primitive 0: no attributes"},
        {"attributes an array", [&](GlbBuilder& b) { prim(b)["attributes"] = Json::array(); },
         "mesh 0 primitive 0: no attributes"},
        {"primitive not an object", [&](GlbBuilder& b) { prim(b) = 7; }, "mesh 0 primitive 0: no attributes"},
        {"no POSITION", [&](GlbBuilder& b) { prim(b)["attributes"] = {{"NORMAL", 0}}; },
         "mesh 0 primitive 0: 'POSITION' is missing"},
        {"NORMAL count", [&](GlbBuilder& b) { prim(b)["attributes"]["NORMAL"] = b.normals({{0, 0, 1}}); },
         "mesh 0 primitive 0: NORMAL and POSITION counts differ"},
        {"TEXCOORD count", [&](GlbBuilder& b) { prim(b)["attributes"]["TEXCOORD_0"] = b.texcoords({{0, 0}, {1, 1}}); },
         "mesh 0 primitive 0: TEXCOORD_0 and POSITION counts differ"},
        {"TEXCOORD VEC3", [&](GlbBuilder& b) { prim(b)["attributes"]["TEXCOORD_0"] = 0; },
         "accessor 0: type is not the 2-component type mesh 0 primitive 0 TEXCOORD_0 needs"},
        {"index past", [&](GlbBuilder& b) { prim(b)["indices"] = b.indices({0, 1, 3}, 5123); },
         "mesh 0 primitive 0: index 3 is past its 3 vertices"},
        {"float indices", [&](GlbBuilder& b) { prim(b)["indices"] = b.accessor(0, 5126, 3, "SCALAR"); },
         "accessor 1: componentType 5126 is not one mesh 0 primitive 0 indices takes"},
        {"index count 4", [&](GlbBuilder& b) { prim(b)["indices"] = b.indices({0, 1, 2, 0}); },
         "mesh 0 primitive 0: the index count is not a multiple of 3"},
        {"position count 4", [&](GlbBuilder& b) {
             prim(b)["attributes"]["POSITION"] = b.positions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
         },
         "mesh 0 primitive 0: the index count is not a multiple of 3"},
        {"material missing", [&](GlbBuilder& b) { prim(b)["material"] = 0; }, "mesh 0 primitive 0: material 0 does not exist"},
        {"NaN position", [&](GlbBuilder& b) {
             const int view = b.view(float_bytes({0, 0, 0, 1, 0, 0, 0, std::nanf(""), 0}));
             prim(b)["attributes"]["POSITION"] = b.accessor(view, 5126, 3, "VEC3");
         },
         "mesh 0 primitive 0: a POSITION is not finite"},
        {"infinite texture coordinate", [&](GlbBuilder& b) {
             const int view = b.view(float_bytes({0, 0, 1, INFINITY, 0, 1}));
             prim(b)["attributes"]["TEXCOORD_0"] = b.accessor(view, 5126, 3, "VEC2");
         },
         "mesh 0 primitive 0: a TEXCOORD_0 is not finite"},
        {"mesh missing", [](GlbBuilder& b) { b.json()["nodes"][0]["mesh"] = 3; }, "mesh 3 does not exist"},
        {"flat node", [](GlbBuilder& b) { b.json()["nodes"][0]["scale"] = {1, 0, 1}; }, "mesh 0 is placed by a flat transform"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read_error(spoiled(c.spoil)), c.error);
    }
}

TEST(ShipModelReader, SceneAndNodeRefusals) {
    const struct {
        const char* name;
        std::function<void(GlbBuilder&)> spoil;
        std::string error;
    } kCases[] = {
        {"no scenes", [](GlbBuilder& b) { b.json().erase("scenes"); }, "no scenes"},
        {"empty scenes", [](GlbBuilder& b) { b.json()["scenes"] = Json::array(); }, "no scenes"},
        {"scene 3", [](GlbBuilder& b) { b.json()["scene"] = 3; }, "scene 3 does not exist"},
        {"scene -1", [](GlbBuilder& b) { b.json()["scene"] = -1; }, "the file: 'scene' is not a whole number >= 0"},
        {"scene node a string", [](GlbBuilder& b) { b.json()["scenes"][0]["nodes"] = {"0"}; },
         "scene 0: a node is not an index"},
        {"LOD scene node a float", [](GlbBuilder& b) { b.scene({}, "Lod1"); b.json()["scenes"][1]["nodes"] = {0.5}; },
         "scene 1: a node is not an index"},
        {"node missing", [](GlbBuilder& b) { b.json()["scenes"][0]["nodes"] = {4}; }, "node 4 does not exist"},
        {"node negative", [](GlbBuilder& b) { b.json()["scenes"][0]["nodes"] = {-1}; }, "node -1 does not exist"},
        {"mesh 1.0", [](GlbBuilder& b) { b.json()["nodes"][0]["mesh"] = 1.0; }, "node 0: 'mesh' is not a whole number >= 0"},
        {"child a string", [](GlbBuilder& b) { b.json()["nodes"][0]["children"] = {"x"}; }, "node 0: a child is not a node index"},
        {"children an object", [](GlbBuilder& b) { b.json()["nodes"][0]["children"] = Json::object(); },
         "'children' is not an array"},
        {"cycle", [](GlbBuilder& b) { b.json()["nodes"][0]["children"] = {0}; }, "the node tree is deeper than 32"},
        {"matrix of 15", [](GlbBuilder& b) { b.json()["nodes"][0]["matrix"] = std::vector<int>(15, 0); },
         "node 0: 'matrix' is not 16 numbers"},
        {"matrix with a string", [](GlbBuilder& b) {
             Json m = std::vector<int>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
             m[5] = "1";
             b.json()["nodes"][0]["matrix"] = m;
         },
         "node 0.matrix is not a finite number"},
        {"matrix past float range", [](GlbBuilder& b) {
             Json m = std::vector<double>{1e39, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
             b.json()["nodes"][0]["matrix"] = m;
         },
         "node 0.matrix is not a finite number"},
        {"translation of 2", [](GlbBuilder& b) { b.json()["nodes"][0]["translation"] = {1, 2}; },
         "node 0: 'translation' is not 3 numbers"},
        {"scale with null", [](GlbBuilder& b) { b.json()["nodes"][0]["scale"] = {1, nullptr, 1}; },
         "node 0.scale is not a finite number"},
        {"zero rotation", [](GlbBuilder& b) { b.json()["nodes"][0]["rotation"] = {0, 0, 0, 0}; },
         "node 0: 'rotation' is not a rotation"},
        {"only under LOD1", [](GlbBuilder& b) {
             b.json()["nodes"][0]["name"] = "LOD1";
         },
         "the default scene draws no mesh"},
        {"only a hard point", [](GlbBuilder& b) { b.json()["nodes"][0]["name"] = "hp_gun"; }, "the default scene draws no mesh"},
        {"empty mesh", [](GlbBuilder& b) { b.json()["meshes"][0]["primitives"] = Json::array(); }, "LOD0 has no triangles"},
        {"empty indices", [](GlbBuilder& b) {
             b.json()["meshes"][0]["primitives"][0]["indices"] = b.indices({}, 5123);
         },
         "LOD0 has no triangles"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read_error(spoiled(c.spoil)), c.error);
    }
}

TEST(ShipModelReader, LevelLimits) {
    render::ModelLimits limits = render::library_model_limits();
    GlbBuilder b;
    const int cube = fixtures::add_cube(b);
    b.node({{"mesh", cube}});
    b.node({{"mesh", cube}, {"translation", {3, 0, 0}}});
    b.scene({0, 1});
    const Bytes two_cubes = b.build();
    limits.max_triangles = 23;
    EXPECT_EQ(read_error(two_cubes, limits), "LOD0 has more than 23 triangles");
    limits.max_triangles = 24;
    limits.max_vertices = 47;
    EXPECT_EQ(read_error(two_cubes, limits), "LOD0 has more than 47 vertices");
    limits.max_vertices = 48;
    EXPECT_EQ(read_ok(two_cubes, limits).lods[0].mesh.vertices.size(), 48u);

    // The limits hold per level: LOD1 counts its own triangles.
    GlbBuilder l;
    const int c2 = fixtures::add_cube(l);
    l.node({{"mesh", c2}});
    l.node({{"mesh", c2}});
    l.node({{"mesh", c2}, {"translation", {2, 0, 0}}});
    l.scene({0});
    l.scene({1, 2}, "LOD1");
    limits = render::library_model_limits();
    limits.max_triangles = 12;
    EXPECT_EQ(read_error(l.build(), limits), "LOD1 has more than 12 triangles");
}

// A node listed twice as the child of the one before it doubles the placements at each level:
// depth alone would let 32 levels place 2^32 meshes.
TEST(ShipModelReader, RepeatedChildrenAreCappedByVisitsAndPlacements) {
    enum MeshAt { Root, Leaf, Every };
    const auto chain = [](int levels, MeshAt at) {
        GlbBuilder b;
        const int tri = fixtures::add_triangle(b);
        for (int i = 0; i < levels; ++i) {
            Json n = Json::object();
            if (i + 1 < levels) n["children"] = {i + 1, i + 1};
            if (at == Every || (at == Root && i == 0) || (at == Leaf && i + 1 == levels)) n["mesh"] = tri;
            b.node(n);
        }
        b.scene({0});
        return b.build();
    };
    EXPECT_EQ(read_error(chain(32, Root)), "the scenes visit more than 65536 nodes");
    EXPECT_EQ(read_error(chain(32, Leaf)), "the scenes place more than 16384 meshes");
    EXPECT_EQ(read_error(chain(15, Every)), "the scenes place more than 16384 meshes");
    render::ModelLimits limits = render::library_model_limits();
    limits.max_node_visits = 100;
    EXPECT_EQ(read_error(chain(7, Root), limits), "the scenes visit more than 100 nodes");
    // 2^14 - 1 nodes visited, 2^13 placements of the last node: within both caps.
    const render::ShipModel ok = read_ok(chain(14, Leaf));
    EXPECT_EQ(ok.lods[0].mesh.indices.size(), 3u * 8192u);
}

TEST(ShipModelReader, MaterialRefusals) {
    const auto red_png = fixtures::solid_png(2, 2, 255, 0, 0);
    const auto textured = [&](const std::function<void(GlbBuilder&)>& spoil) {
        GlbBuilder b = triangle_file();
        const int image = b.image(red_png);
        b.texture(image);
        b.material({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}});
        spoil(b);
        return b.build();
    };
    const struct {
        const char* name;
        Bytes bytes;
        std::string error;
    } kCases[] = {
        {"texture missing", textured([](GlbBuilder& b) { b.json()["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"]["index"] = 2; }),
         "material 0: texture 2 does not exist"},
        {"index missing", textured([](GlbBuilder& b) { b.json()["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"].erase("index"); }),
         "material 0.baseColorTexture: 'index' is missing"},
        {"source missing", textured([](GlbBuilder& b) { b.json()["textures"][0].erase("source"); }),
         "texture 0: 'source' is missing"},
        {"image missing", textured([](GlbBuilder& b) { b.json()["textures"][0]["source"] = 5; }),
         "material 0: image 5 does not exist"},
        {"image uri", textured([](GlbBuilder& b) { b.json()["images"][0] = {{"uri", "data:image/png;base64,AAAA"}}; }),
         "image 0: an image outside the .glb (uri) is not read"},
        {"image without view", textured([](GlbBuilder& b) { b.json()["images"][0].erase("bufferView"); }),
         "image 0: 'bufferView' is missing"},
        {"image view missing", textured([](GlbBuilder& b) { b.json()["images"][0]["bufferView"] = 9; }),
         "image 0: bufferView 9 does not exist"},
        {"not a picture", textured([](GlbBuilder& b) { b.json()["images"][0]["bufferView"] = 0; }),
         "image 0: not a PNG or JPEG image stb_image can read (unknown image type)"},
        {"PNG header only", [&] {
             GlbBuilder b = triangle_file();
             b.texture(b.image(fixtures::png_header(2, 2)));
             b.material({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}});
             return b.build();
         }(),
         "image 0: could not be decoded ("},
        {"over the side limit", [&] {
             GlbBuilder b = triangle_file();
             b.texture(b.image(fixtures::png_header(4097, 16)));
             b.material({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}});
             return b.build();
         }(),
         "image 0: 4097x16 is over the 4096 texel side limit"},
        // stb_image would size its buffers from these before reading them.
        {"PNG data unpacking to 16 MiB", [&] {
             GlbBuilder b = triangle_file();
             b.texture(b.image(fixtures::png_from_raw(2, 2, 6, Bytes(16 << 20, 0))));
             b.material({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}});
             return b.build();
         }(),
         "image 0: could not be decoded (its image data unpacks to more than its size needs)"},
        {"PNG chunk stating 2 GiB", [&] {
             GlbBuilder b = triangle_file();
             Bytes png = fixtures::png_header(2, 2);
             const Bytes idat = fixtures::png_chunk("IDAT", Bytes(16, 1));
             png.insert(png.end(), idat.begin(), idat.end());
             png[33] = 0x7F;  // the IDAT chunk's length
             b.texture(b.image(png));
             b.material({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}});
             return b.build();
         }(),
         "image 0: could not be decoded (a chunk runs past the end of the file)"},
        {"lower-case mask", textured([](GlbBuilder& b) { b.json()["materials"][0]["alphaMode"] = "mask"; }),
         "material 0: alphaMode 'mask' is not OPAQUE, MASK or BLEND"},
        {"alphaMode a number", textured([](GlbBuilder& b) { b.json()["materials"][0]["alphaMode"] = 1; }),
         "material 0: 'alphaMode' is not a string"},
        {"alphaCutoff a string", textured([](GlbBuilder& b) { b.json()["materials"][0]["alphaCutoff"] = "0.5"; }),
         "material 0.alphaCutoff is not a finite number"},
        {"three colour numbers", textured([](GlbBuilder& b) {
             b.json()["materials"][0]["pbrMetallicRoughness"]["baseColorFactor"] = {1, 1, 1};
         }),
         "material 0: 'baseColorFactor' is not 4 numbers"},
        {"materials an object", textured([](GlbBuilder& b) { b.json()["materials"] = Json::object(); }),
         "'materials' is not an array"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // stb_image words its own reasons.
        if (c.error.ends_with("("))
            EXPECT_TRUE(read_error(c.bytes).starts_with(c.error)) << read_error(c.bytes);
        else
            EXPECT_EQ(read_error(c.bytes), c.error);
    }
}

TEST(ShipModelReader, ImageAndMaterialCounts) {
    const auto with_images = [](int count) {
        GlbBuilder b = triangle_file();
        for (int i = 0; i < count; ++i) {
            b.texture(b.image(fixtures::solid_png(1, 1, std::uint8_t(i), 0, 0)));
            b.material({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", i}}}}}});
        }
        return b.build();
    };
    EXPECT_EQ(read_ok(with_images(64)).images.size(), 64u);
    EXPECT_EQ(read_error(with_images(65)), "more than 64 images");

    GlbBuilder b = triangle_file();
    for (int i = 0; i < 257; ++i) b.material(Json::object());
    EXPECT_EQ(read_error(b.build()), "more than 256 materials");
}

TEST(ShipModelReader, AnImageNoMaterialNamesIsNeverRead) {
    GlbBuilder b = triangle_file();
    b.json()["images"] = {{{"uri", "outside.png"}}, {{"bufferView", 0}}};
    EXPECT_EQ(read_ok(b.build()).images.size(), 0u);
}

TEST(ShipModelReader, ASideOf4096Passes) {
    GlbBuilder b = triangle_file();
    b.texture(b.image(fixtures::png_from_raw(4096, 1, 0, Bytes(4097, 0))));
    b.material({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}});
    const render::ShipModel m = read_ok(b.build());
    ASSERT_EQ(m.images.size(), 1u);
    EXPECT_EQ(m.images[0].width, 4096);
    EXPECT_EQ(m.images[0].rgba.size(), 4096u * 4u);
}

TEST(ShipModelReader, MaterialsAndSharedPictures) {
    GlbBuilder b = triangle_file();
    const int image = b.image(fixtures::write_png(2, 1, 1, {10, 200}));  // grey: decoded to four channels
    b.texture(image);
    b.json()["textures"].push_back({{"source", image}, {"sampler", 3}});
    b.material({{"name", "hull"},
                {"pbrMetallicRoughness", {{"baseColorFactor", {2, -1, 0.5, 1}}, {"baseColorTexture", {{"index", 0}}}}},
                {"alphaMode", "MASK"},
                {"alphaCutoff", 1.5},
                {"doubleSided", true}});
    b.material({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 1}}}}}, {"doubleSided", "yes"}});
    b.material({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}, {"texCoord", 1}}}}}, {"alphaMode", "BLEND"}});
    b.material(7);
    b.json()["meshes"][0]["primitives"][0]["material"] = 2;
    const render::ShipModel m = read_ok(b.build());
    ASSERT_EQ(m.materials.size(), 4u);
    EXPECT_EQ(m.materials[0].name, "hull");
    EXPECT_EQ(m.materials[0].base_colour[0], 1.0f);
    EXPECT_EQ(m.materials[0].base_colour[1], 0.0f);
    EXPECT_EQ(m.materials[0].base_colour[2], 0.5f);
    EXPECT_EQ(m.materials[0].alpha_mode, 1);
    EXPECT_EQ(m.materials[0].alpha_cutoff, 1.0f);
    EXPECT_TRUE(m.materials[0].double_sided);
    EXPECT_EQ(m.materials[0].image, 0);
    EXPECT_EQ(m.materials[1].image, 0);  // another texture of the same source
    EXPECT_FALSE(m.materials[1].double_sided);
    EXPECT_EQ(m.materials[2].image, -1);  // texture coordinate set 1 is not read
    EXPECT_EQ(m.materials[2].alpha_mode, 2);
    EXPECT_EQ(m.materials[3].name, "");  // not an object: all defaults
    ASSERT_EQ(m.images.size(), 1u);
    EXPECT_EQ(m.images[0].rgba, (Bytes{10, 10, 10, 255, 200, 200, 200, 255}));
    ASSERT_EQ(m.lods[0].ranges.size(), 1u);
    EXPECT_EQ(m.lods[0].ranges[0].material, 2);
}

TEST(ShipModelReader, DefaultMaterialFollowsTheDeclaredOnes) {
    GlbBuilder b = triangle_file();
    for (int i = 0; i < 5; ++i) b.material({{"name", "m" + std::to_string(i)}});
    const render::ShipModel m = read_ok(b.build());
    ASSERT_EQ(m.materials.size(), 6u);
    EXPECT_EQ(m.materials[5].name, "(default)");
    EXPECT_EQ(m.materials[5].alpha_cutoff, 0.5f);
    EXPECT_EQ(m.lods[0].ranges[0].material, 5);

    const render::ShipModel none = read_ok(triangle_file().build());
    ASSERT_EQ(none.materials.size(), 1u);
    EXPECT_EQ(none.materials[0].name, "(default)");
}

TEST(ShipModelReader, RangesInMaterialOrder) {
    GlbBuilder b;
    for (int i = 0; i < 4; ++i) b.material(Json::object());
    const int pos = b.positions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    b.mesh({GlbBuilder::primitive(pos, -1, 3), GlbBuilder::primitive(pos, -1, 1), GlbBuilder::primitive(pos, -1, 3)});
    b.node({{"mesh", 0}});
    b.scene({0});
    const render::ShipModel m = read_ok(b.build());
    const auto& lod = m.lods[0];
    ASSERT_EQ(lod.ranges.size(), 2u);
    EXPECT_EQ(lod.ranges[0], (render::ModelDrawRange{0, 3, 1}));
    EXPECT_EQ(lod.ranges[1], (render::ModelDrawRange{3, 6, 3}));
    // Material 1's triangle is the second primitive's: vertices 3 to 5.
    EXPECT_EQ(lod.mesh.indices, (std::vector<std::uint32_t>{3, 4, 5, 0, 1, 2, 6, 7, 8}));
}

TEST(ShipModelReader, AxesAndSmoothNormals) {
    GlbBuilder b = triangle_file();
    b.json()["nodes"][0]["translation"] = {1, 2, 3};
    const render::ShipModel m = read_ok(b.build());
    const auto& v = m.lods[0].mesh.vertices;
    ASSERT_EQ(v.size(), 3u);
    // glTF (x, y, z) + (1, 2, 3) becomes (-x, z, y).
    const float expected[3][3] = {{-1, 3, 2}, {-2, 3, 2}, {-1, 3, 3}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(v[std::size_t(i)].position[c], expected[i][c]);
        // The face normal glTF +z is model +y.
        EXPECT_FLOAT_EQ(v[std::size_t(i)].normal[0], 0);
        EXPECT_FLOAT_EQ(v[std::size_t(i)].normal[1], 1);
        EXPECT_FLOAT_EQ(v[std::size_t(i)].normal[2], 0);
        EXPECT_EQ(v[std::size_t(i)].uv[0], 0);
        EXPECT_EQ(v[std::size_t(i)].colour[3], 255);
    }
    EXPECT_FLOAT_EQ(m.bounds.radius, std::sqrt(1.0f + 9 + 9));  // the vertex (-1, 3, 3)
}

TEST(ShipModelReader, MirroredNodeKeepsFacesOutward) {
    GlbBuilder plain;
    plain.node({{"mesh", fixtures::add_cube(plain)}});
    plain.scene({0});
    GlbBuilder mirrored;
    mirrored.node({{"mesh", fixtures::add_cube(mirrored)}, {"scale", {-1, 1, 1}}});
    mirrored.scene({0});
    const render::ShipModel a = read_ok(plain.build());
    const render::ShipModel b = read_ok(mirrored.build());
    const auto& ia = a.lods[0].mesh.indices;
    const auto& ib = b.lods[0].mesh.indices;
    ASSERT_EQ(ia.size(), ib.size());
    for (std::size_t t = 0; t < ia.size(); t += 3) {
        EXPECT_EQ(ib[t], ia[t]);
        EXPECT_EQ(ib[t + 1], ia[t + 2]);
        EXPECT_EQ(ib[t + 2], ia[t + 1]);
    }
    EXPECT_TRUE(render::mesh_is_closed(b.lods[0].mesh));
    // Normals still point away from the centre.
    for (const render::MeshVertex& v : b.lods[0].mesh.vertices) {
        const double d = double(v.normal[0]) * v.position[0] + double(v.normal[1]) * v.position[1] +
                         double(v.normal[2]) * v.position[2];
        EXPECT_GT(d, 0.0);
    }
}

TEST(ShipModelReader, UnusedPositionsCountAndStay) {
    GlbBuilder b;
    const int pos = b.positions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}});
    b.mesh({GlbBuilder::primitive(pos, b.indices({0, 1, 2}, 5121))});
    b.node({{"mesh", 0}});
    b.scene({0});
    render::ModelLimits limits = render::library_model_limits();
    EXPECT_EQ(read_ok(b.build(), limits).lods[0].mesh.vertices.size(), 4u);
    limits.max_vertices = 3;
    EXPECT_EQ(read_error(b.build(), limits), "LOD0 has more than 3 vertices");
}

TEST(ShipModelReader, DegenerateTrianglesKeepTheDefaultNormal) {
    GlbBuilder b;
    const int pos = b.positions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    b.mesh({GlbBuilder::primitive(pos)});
    b.node({{"mesh", 0}});
    b.scene({0});
    const render::ShipModel m = read_ok(b.build());
    for (const render::MeshVertex& v : m.lods[0].mesh.vertices) {
        EXPECT_EQ(v.normal[0], 0);
        EXPECT_EQ(v.normal[1], 0);
        EXPECT_EQ(v.normal[2], 1);
    }
}

TEST(ShipModelReader, Exhausts) {
    GlbBuilder b;
    const int cube = fixtures::add_cube(b);
    b.node({{"mesh", cube}, {"children", {1, 2, 3}}, {"translation", {0, 0, 1}}});
    b.node({{"name", "EXHAUST_left"}, {"translation", {0.25, 0, -0.5}}, {"mesh", cube},
            {"extras", {{"flame_radius", -2}, {"flame_length", 0.75}, {"direction", {0, 0, -2}}}}});
    b.node({{"name", "exhaust_up"}, {"extras", {{"direction", {0, 1, 0}}, {"flame_radius", "big"}}}});
    b.node({{"name", "LOD1"}, {"children", {4}}, {"mesh", cube}});
    b.node({{"name", "EXHAUST_under_lod1"}});
    b.node({{"name", "EXHAUST_lod_scene"}});
    b.scene({0});
    b.scene({5, 0}, "LOD1");
    const render::ShipModel m = read_ok(b.build());
    ASSERT_EQ(m.exhausts.size(), 2u);
    const render::ModelExhaust& left = m.exhausts[0];
    EXPECT_FLOAT_EQ(left.position[0], -0.25f);
    EXPECT_FLOAT_EQ(left.position[1], 0.5f);
    EXPECT_FLOAT_EQ(left.position[2], 0.0f);
    EXPECT_EQ(left.flame_radius, 0.0f);
    EXPECT_FLOAT_EQ(left.flame_length, 0.75f);
    EXPECT_FLOAT_EQ(left.direction[0], 0);
    EXPECT_FLOAT_EQ(left.direction[1], -1);
    EXPECT_FLOAT_EQ(left.direction[2], 0);
    const render::ModelExhaust& up = m.exhausts[1];
    EXPECT_EQ(up.flame_radius, 0.0f);
    EXPECT_FLOAT_EQ(up.direction[2], 1);  // glTF +y is model +z
    // The exhaust node's mesh is not drawn. LOD1 holds the LOD1 node's cube and, from the LOD1
    // scene, node 0's cube and again the LOD1 node's (a plain node there).
    EXPECT_EQ(m.lods[0].mesh.indices.size(), 36u);
    ASSERT_EQ(m.lods.size(), 2u);
    EXPECT_EQ(m.lods[1].mesh.indices.size(), 108u);
}

TEST(ShipModelReader, TheSeventeenthExhaustIsDropped) {
    GlbBuilder b;
    Json children = Json::array();
    for (int i = 0; i < 17; ++i) children.push_back(i + 1);
    b.node({{"mesh", fixtures::add_triangle(b)}, {"children", children}});
    for (int i = 0; i < 17; ++i) b.node({{"name", "EXHAUST_" + std::to_string(i)}, {"translation", {i, 0, 0}}});
    b.scene({0});
    const render::ShipModel m = read_ok(b.build());
    ASSERT_EQ(m.exhausts.size(), 16u);
    EXPECT_FLOAT_EQ(m.exhausts[15].position[0], -15.0f);
}

TEST(ShipModelReader, LevelsOfDetail) {
    for (const auto& c : fixtures::good_glb_cases()) {
        if (c.name != "LOD nodes" && c.name != "LOD scene") continue;
        SCOPED_TRACE(c.name);
        const render::ShipModel m = read_ok(c.bytes);
        EXPECT_EQ(m.lods[0].mesh.indices.size(), 36u);
        ASSERT_GE(m.lods.size(), 2u);
        EXPECT_EQ(m.lods[1].mesh.indices.size(), 3u);
        EXPECT_EQ(m.lods.size(), c.name == std::string("LOD nodes") ? 3u : 2u);
        EXPECT_FLOAT_EQ(m.bounds.radius, std::sqrt(3.0f));
    }
    // A LOD2 without a LOD1 is dropped.
    GlbBuilder b;
    b.node({{"mesh", fixtures::add_triangle(b)}});
    b.scene({0});
    b.scene({0}, "LOD2");
    EXPECT_EQ(read_ok(b.build()).lods.size(), 1u);
    // A LOD1 without triangles ends the list, and LOD2 with it.
    GlbBuilder e;
    e.node({{"mesh", fixtures::add_triangle(e)}});
    e.mesh({});
    e.node({{"mesh", 1}});
    e.scene({0});
    e.scene({1}, "LOD1");
    e.scene({0}, "LOD2");
    EXPECT_EQ(read_ok(e.build()).lods.size(), 1u);
}

TEST(ShipModelReader, ANodeUnderTwoParentsIsPlacedTwice) {
    for (const auto& c : fixtures::good_glb_cases()) {
        if (c.name != "a node under two parents") continue;
        const render::ShipModel m = read_ok(c.bytes);
        EXPECT_EQ(m.lods[0].mesh.vertices.size(), 48u);
        EXPECT_FLOAT_EQ(m.bounds.min[0], -1.2f);
        EXPECT_FLOAT_EQ(m.bounds.max[0], 1.2f);
    }
}

// With VOIDHAUL_GLB_SEEDS set to a folder, the cases are also written there: the fuzzer's seeds.
TEST(ShipModelReader, EveryGoodCaseReads) {
    const char* seeds = std::getenv("VOIDHAUL_GLB_SEEDS");
    for (const auto& c : fixtures::good_glb_cases()) {
        SCOPED_TRACE(c.name);
        if (seeds) {
            std::string file = c.name;
            for (char& ch : file) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
            std::ofstream(std::string(seeds) + "/" + file + ".glb", std::ios::binary)
                .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        }
        const render::ShipModel m = read_ok(c.bytes);
        ASSERT_FALSE(m.lods.empty());
        for (const render::ModelLod& lod : m.lods) {
            std::uint32_t next = 0;
            for (const render::ModelDrawRange& r : lod.ranges) {
                EXPECT_EQ(r.first_index, next);
                EXPECT_GT(r.index_count, 0u);
                next += r.index_count;
            }
            EXPECT_EQ(next, lod.mesh.indices.size());
        }
    }
}

}  // namespace
}  // namespace voidhaul
