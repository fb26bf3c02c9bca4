// The ship model reader against tinygltf on every .glb the tests write that the reader
// accepts: tinygltf parses the file, this test places its meshes by the reader's rules (LOD
// nodes and scenes, EXHAUST_ and HP_ nodes) and the counts, placements and positions after the
// axis change must agree. Where the assimp command is installed it must read the same files.
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fixtures/glb_builder.h"
#include "render/model/ship_model_reader.h"
#include "support/temp_dir.h"
#include "util/ascii.h"

namespace voidhaul {
namespace {

using Mat = std::array<double, 16>;  // column-major

Mat mul(const Mat& a, const Mat& b) {
    Mat r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k) r[std::size_t(c * 4 + row)] += a[std::size_t(k * 4 + row)] * b[std::size_t(c * 4 + k)];
    return r;
}

Mat local(const tinygltf::Node& n) {
    Mat m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (n.matrix.size() == 16) {
        for (int i = 0; i < 16; ++i) m[std::size_t(i)] = double(float(n.matrix[std::size_t(i)]));
        return m;
    }
    double q[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < n.rotation.size(); ++i) q[i] = double(float(n.rotation[i]));
    const double len = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    const double x = q[0] / len, y = q[1] / len, z = q[2] / len, w = q[3] / len;
    const double rot[9] = {1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w),
                           2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w),
                           2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y)};
    double s[3] = {1, 1, 1};
    for (std::size_t i = 0; i < n.scale.size(); ++i) s[i] = double(float(n.scale[i]));
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) m[std::size_t(c * 4 + r)] = rot[c * 3 + r] * s[c];
    for (std::size_t i = 0; i < n.translation.size(); ++i) m[12 + i] = double(float(n.translation[i]));
    return m;
}

bool starts(const std::string& name, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    return name.size() >= n && ascii::iequals(std::string_view(name).substr(0, n), prefix);
}

struct Placed {
    int mesh;
    Mat world;
};

struct Walk {
    const tinygltf::Model& model;
    std::array<std::vector<Placed>, 3> lods;
    std::vector<std::array<double, 3>> exhausts;

    void node(int index, const Mat& parent, std::vector<Placed>& out, bool lod0) {
        const tinygltf::Node& n = model.nodes[std::size_t(index)];
        if (lod0 && starts(n.name, "EXHAUST_")) {
            const Mat w = mul(parent, local(n));
            if (exhausts.size() < 16) exhausts.push_back({-w[12], w[14], w[13]});
            return;
        }
        if (starts(n.name, "HP_") || starts(n.name, "EXHAUST_")) return;
        std::vector<Placed>* chosen = &out;
        if (lod0 && (ascii::iequals(n.name, "LOD1") || ascii::iequals(n.name, "LOD2"))) {
            chosen = &lods[ascii::iequals(n.name, "LOD1") ? 1 : 2];
            lod0 = false;
        }
        const Mat w = mul(parent, local(n));
        if (n.mesh >= 0) chosen->push_back({n.mesh, w});
        for (int c : n.children) node(c, w, *chosen, lod0);
    }
};

const Mat kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

std::vector<std::array<float, 3>> positions_of(const tinygltf::Model& m, const tinygltf::Primitive& p, const Mat& w) {
    const tinygltf::Accessor& a = m.accessors[std::size_t(p.attributes.at("POSITION"))];
    const tinygltf::BufferView& v = m.bufferViews[std::size_t(a.bufferView)];
    const std::size_t stride = std::size_t(a.ByteStride(v));
    const unsigned char* base = m.buffers[std::size_t(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
    std::vector<std::array<float, 3>> out;
    for (std::size_t i = 0; i < a.count; ++i) {
        float f[3];
        std::memcpy(f, base + i * stride, sizeof f);
        double g[3];
        for (int r = 0; r < 3; ++r)
            g[r] = w[std::size_t(r)] * f[0] + w[std::size_t(4 + r)] * f[1] + w[std::size_t(8 + r)] * f[2] + w[std::size_t(12 + r)];
        out.push_back({float(-g[0]), float(g[2]), float(g[1])});
    }
    return out;
}

std::size_t triangles_of(const tinygltf::Model& m, const tinygltf::Primitive& p) {
    const std::size_t count = p.indices >= 0 ? m.accessors[std::size_t(p.indices)].count
                                             : m.accessors[std::size_t(p.attributes.at("POSITION"))].count;
    return count / 3;
}

// Every .glb the reader's tests write and the reader accepts.
std::vector<fixtures::GlbCase> accepted_cases() {
    std::vector<fixtures::GlbCase> cases = fixtures::good_glb_cases();
    return cases;
}

TEST(ShipModelCrossCheck, TinyGltfAgreesOnCountsPlacementsAndPositions) {
    for (const fixtures::GlbCase& c : accepted_cases()) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto ours = render::read_ship_model(c.bytes, &error, render::library_model_limits());
        ASSERT_TRUE(ours) << error;

        tinygltf::TinyGLTF loader;
        tinygltf::Model theirs;
        std::string err;
        std::string warn;
        ASSERT_TRUE(loader.LoadBinaryFromMemory(&theirs, &err, &warn, c.bytes.data(), unsigned(c.bytes.size())))
            << err;

        Walk walk{theirs, {}, {}};
        const int scene = theirs.defaultScene >= 0 ? theirs.defaultScene : 0;
        for (int n : theirs.scenes[std::size_t(scene)].nodes) walk.node(n, kIdentity, walk.lods[0], true);
        for (std::size_t s = 0; s < theirs.scenes.size(); ++s) {
            if (int(s) == scene) continue;
            const std::string& name = theirs.scenes[s].name;
            if (!ascii::iequals(name, "LOD1") && !ascii::iequals(name, "LOD2")) continue;
            for (int n : theirs.scenes[s].nodes)
                walk.node(n, kIdentity, walk.lods[ascii::iequals(name, "LOD1") ? 1 : 2], false);
        }

        std::size_t lod_count = 0;
        while (lod_count < 3 && !walk.lods[lod_count].empty()) ++lod_count;
        ASSERT_EQ(ours->lods.size(), lod_count);
        for (std::size_t l = 0; l < lod_count; ++l) {
            SCOPED_TRACE("LOD" + std::to_string(l));
            std::vector<std::array<float, 3>> expected;
            std::size_t triangles = 0;
            for (const Placed& placed : walk.lods[l])
                for (const tinygltf::Primitive& p : theirs.meshes[std::size_t(placed.mesh)].primitives) {
                    const auto points = positions_of(theirs, p, placed.world);
                    expected.insert(expected.end(), points.begin(), points.end());
                    triangles += triangles_of(theirs, p);
                }
            const render::MeshData& mesh = ours->lods[l].mesh;
            ASSERT_EQ(mesh.vertices.size(), expected.size());
            EXPECT_EQ(mesh.indices.size(), triangles * 3);
            for (std::size_t i = 0; i < expected.size(); ++i)
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(mesh.vertices[i].position[k], expected[i][std::size_t(k)], 1e-5) << "vertex " << i;
        }
        ASSERT_EQ(ours->exhausts.size(), walk.exhausts.size());
        for (std::size_t i = 0; i < walk.exhausts.size(); ++i)
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(ours->exhausts[i].position[k], walk.exhausts[i][std::size_t(k)], 1e-5);

        std::size_t without_default = ours->materials.size();
        if (without_default > 0 && ours->materials.back().name == "(default)" &&
            without_default > theirs.materials.size())
            --without_default;
        EXPECT_EQ(without_default, theirs.materials.size());
        ASSERT_EQ(ours->images.size(), theirs.images.size());
        for (std::size_t i = 0; i < theirs.images.size(); ++i) {
            EXPECT_EQ(ours->images[i].width, theirs.images[i].width);
            EXPECT_EQ(ours->images[i].height, theirs.images[i].height);
            EXPECT_EQ(ours->images[i].rgba, theirs.images[i].image);
        }
    }
}

// The assimp command line, when installed, reads every accepted file; where each mesh of the
// file is placed once and no node is special, it counts the same faces.
TEST(ShipModelCrossCheck, AssimpReadsTheSameFiles) {
    if (std::system("command -v assimp >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "assimp-utils is not installed: the assimp cross-check is skipped";
    test::TempDir dir;
    for (const fixtures::GlbCase& c : accepted_cases()) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write("model.glb", c.bytes).string();
        FILE* pipe = popen(("assimp info '" + path + "' 2>&1").c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buf[512];
        while (std::fgets(buf, sizeof buf, pipe)) output += buf;
        EXPECT_EQ(pclose(pipe), 0) << output;
        const std::size_t at = output.find("Faces:");
        ASSERT_NE(at, std::string::npos) << output;
        const long faces = std::strtol(output.c_str() + at + 6, nullptr, 10);
        std::string error;
        const auto ours = render::read_ship_model(c.bytes, &error, render::library_model_limits());
        ASSERT_TRUE(ours);
        if (c.name == "one triangle" || c.name == "cube with normals and texture coordinates" ||
            c.name == "textured cube" || c.name == "two materials, blend and opaque" ||
            c.name == "interleaved view, byte indices")
            EXPECT_EQ(std::size_t(faces), ours->lods[0].mesh.indices.size() / 3) << output;
        else
            EXPECT_GT(faces, 0);
    }
}

}  // namespace
}  // namespace voidhaul
