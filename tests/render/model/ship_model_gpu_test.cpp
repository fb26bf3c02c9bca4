#include <gtest/gtest.h>

#include "render/mesh/mesh_scene_fixture.h"
#include "render/model/model_mips.h"
#include "render/model/ship_model_gpu.h"

namespace voidhaul {
namespace {

render::ModelLod lod_of(std::size_t vertex_count, std::size_t index_count) {
    render::ModelLod lod;
    lod.mesh.vertices.resize(vertex_count);
    lod.mesh.indices.resize(index_count);
    lod.ranges.push_back({0, std::uint32_t(index_count), 0});
    return lod;
}

render::ModelImage image_of(std::int32_t w, std::int32_t h) {
    render::ModelImage img;
    img.width = w;
    img.height = h;
    img.rgba.assign(std::size_t(w) * std::size_t(h) * 4, 200);
    return img;
}

TEST(ShipModelGpu, StagingLayout) {
    // Two LODs of 100 and 60 vertex bytes and 24 and 12 index bytes.
    const render::StagingBlocks b = render::lay_out_staging({100, 24, 60, 12});
    EXPECT_EQ(b.offsets, (std::vector<std::uint64_t>{0, 256, 512, 768}));
    EXPECT_EQ(b.size, 780u);
    EXPECT_EQ(b.bytes, 196u);
    EXPECT_EQ(render::lay_out_staging({256, 1}).offsets, (std::vector<std::uint64_t>{0, 256}));

    render::ShipModel two;
    two.lods.push_back(lod_of(2, 6));
    two.lods.push_back(lod_of(1, 3));
    const auto l = render::model_staging_layout(two, {}, nullptr);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->vertex_offsets, (std::vector<std::uint64_t>{0, 512}));
    EXPECT_EQ(l->index_offsets, (std::vector<std::uint64_t>{256, 768}));
    EXPECT_EQ(l->size, 780u);
    EXPECT_EQ(l->bytes, 72u + 24 + 36 + 12);

    // With a picture: its chain's levels follow, each at the next 256.
    render::ShipModel textured;
    textured.lods.push_back(lod_of(3, 3));
    textured.images.push_back(image_of(8, 2));
    const auto t = render::model_staging_layout(textured, {render::build_mip_chain(textured.images[0])}, nullptr);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->level_offsets, (std::vector<std::vector<std::uint64_t>>{{512, 768, 1024, 1280}}));
    EXPECT_EQ(t->size, 1284u);
    EXPECT_EQ(t->bytes, 108u + 12 + 92);
}

TEST(ShipModelGpu, RefusedLayouts) {
    render::ShipModel one_image;
    one_image.lods.push_back(lod_of(3, 3));
    one_image.images.push_back(image_of(64, 32));
    std::vector<render::ModelImage> full = render::build_mip_chain(one_image.images[0]);
    ASSERT_EQ(full.size(), 7u);
    std::vector<render::ModelImage> six(full.begin(), full.end() - 1);
    std::vector<render::ModelImage> odd = full;
    odd[3].rgba.pop_back();
    const struct {
        const char* name;
        render::ShipModel model;
        std::vector<std::vector<render::ModelImage>> chains;
        const char* error;
    } kCases[] = {
        {"no LODs", render::ShipModel{}, {}, "nothing to upload"},
        {"two chains for one image", one_image, {full, full}, "nothing to upload"},
        {"six levels of seven", one_image, {six}, "an image has no complete mip chain"},
        {"an empty chain", one_image, {{}}, "an image has no complete mip chain"},
        {"a level one byte short", one_image, {odd}, "an image has no complete mip chain"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(render::model_staging_layout(c.model, c.chains, &error));
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    EXPECT_EQ(render::ship_model_gpu_create(nullptr, one_image, {full}, nullptr, &error), nullptr);
    EXPECT_EQ(error, "nothing to upload");
}

TEST(ShipModelGpu, AccessorsOfNothing) {
    EXPECT_EQ(render::ship_model_gpu_lod_count(nullptr), 0);
    EXPECT_EQ(render::ship_model_gpu_radius(nullptr), 0.0f);
    EXPECT_EQ(render::ship_model_gpu_bounds(nullptr).radius, 0.0f);
    EXPECT_TRUE(render::ship_model_gpu_exhausts(nullptr).empty());
    EXPECT_FALSE(render::ship_model_gpu_has_blend(nullptr, 0));
    render::ship_model_gpu_destroy(nullptr, nullptr);
}

class ShipModelGpuTest : public test::MeshPassTest {};

render::ShipModel textured_model() {
    render::ShipModel m;
    m.lods.push_back(lod_of(3, 3));
    m.lods[0].mesh.indices = {0, 1, 2};
    m.materials.resize(1);
    m.images.push_back(image_of(16, 8));
    m.exhausts.resize(2);
    m.bounds.radius = 2;
    return m;
}

TEST_F(ShipModelGpuTest, UploadsAndReleases) {
    ASSERT_NE(make_renderer(), nullptr);
    gpu::wait_for_idle(device);
    const gpu::DeviceStats before = gpu::device_stats(device);
    std::uint64_t bytes = 0;
    render::ShipModelGpu* g = upload(textured_model(), &bytes);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(bytes, 108u + 12 + render::mip_chain_bytes(16, 8));
    EXPECT_EQ(render::ship_model_gpu_lod_count(g), 1);
    EXPECT_EQ(render::ship_model_gpu_radius(g), 2.0f);
    EXPECT_EQ(render::ship_model_gpu_exhausts(g).size(), 2u);
    EXPECT_EQ(g->lod_triangles[0], 1u);
    ASSERT_EQ(g->textures.size(), 1u);
    // Every level arrived.
    const std::vector<std::uint8_t> level3 = read(g->textures[0], 3);
    EXPECT_EQ(level3, std::vector<std::uint8_t>(2 * 1 * 4, 200));
    EXPECT_EQ(gpu::device_stats(device).textures, before.textures + 1);
    EXPECT_EQ(gpu::device_stats(device).buffers, before.buffers + 2);
    render::ship_model_gpu_destroy(renderer, g);
    gpu::wait_for_idle(device);
    EXPECT_EQ(gpu::device_stats(device).textures, before.textures);
    EXPECT_EQ(gpu::device_stats(device).buffers, before.buffers);
    EXPECT_EQ(gpu::device_stats(device).transfer_buffers, before.transfer_buffers);
}

TEST_F(ShipModelGpuTest, FailedUploadsLeaveNothing) {
    ASSERT_NE(make_renderer(), nullptr);
    gpu::wait_for_idle(device);
    const gpu::DeviceStats before = gpu::device_stats(device);
    const render::ShipModel model = textured_model();
    const std::vector<std::vector<render::ModelImage>> chains{render::build_mip_chain(model.images[0])};
    const struct {
        const char* name;
        gpu::FaultPoint point;
        std::string error;
    } kCases[] = {
        {"texture", gpu::FaultPoint::CreateTexture, "a buffer or texture could not be created (refused)"},
        {"transfer buffer", gpu::FaultPoint::CreateTransferBuffer, "the upload failed (refused)"},
        {"mapping", gpu::FaultPoint::MapTransferBuffer, "the upload failed (refused)"},
        {"command buffer", gpu::FaultPoint::AcquireCommandBuffer, "the upload failed (refused)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        gpu::reset_fault_injection();
        gpu::inject_fault_always(c.point, "refused");
        std::string error;
        std::uint64_t bytes = 77;
        EXPECT_EQ(render::ship_model_gpu_create(renderer, model, chains, &bytes, &error), nullptr);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(bytes, 77u);
        gpu::reset_fault_injection();
        gpu::wait_for_idle(device);
        const gpu::DeviceStats after = gpu::device_stats(device);
        EXPECT_EQ(after.textures, before.textures);
        EXPECT_EQ(after.buffers, before.buffers);
        EXPECT_EQ(after.transfer_buffers, before.transfer_buffers);
    }
}

TEST_F(ShipModelGpuTest, APictureOfTheWrongSizeIsRefusedWithoutAGpuCall) {
    ASSERT_NE(make_renderer(), nullptr);
    gpu::reset_fault_injection();
    render::ModelImage bad = image_of(2, 2);
    bad.rgba.pop_back();
    EXPECT_EQ(render::upload_texture(renderer, bad), nullptr);
    EXPECT_EQ(render::upload_texture(renderer, render::ModelImage{}), nullptr);
    EXPECT_EQ(gpu::fault_point_calls(gpu::FaultPoint::CreateTexture), 0u);
    gpu::Texture* t = render::upload_texture(renderer, image_of(2, 2));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(read(t), std::vector<std::uint8_t>(16, 200));
    gpu::release_texture(device, t);
    gpu::inject_fault_always(gpu::FaultPoint::AcquireCommandBuffer, "busy");
    EXPECT_EQ(render::upload_texture(renderer, image_of(2, 2)), nullptr);
    gpu::reset_fault_injection();
    gpu::wait_for_idle(device);
    EXPECT_EQ(gpu::device_stats(device).transfer_buffers, 0u);
}

}  // namespace
}  // namespace voidhaul
