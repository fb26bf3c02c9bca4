#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/gpu/fault_injection.h"
#include "render/upload_fixture.h"
#include "render/upload_batch.h"
#include "support/log_capture.h"

namespace voidhaul {
namespace {

using gpu::FaultPoint;

render::RgbaImage solid(std::int32_t w, std::int32_t h, std::uint32_t rgba) {
    render::RgbaImage out = render::blank_rgba(w, h);
    for (std::size_t i = 0; i < out.pixels.size(); i += 4) {
        out.pixels[i] = std::uint8_t(rgba >> 24);
        out.pixels[i + 1] = std::uint8_t(rgba >> 16);
        out.pixels[i + 2] = std::uint8_t(rgba >> 8);
        out.pixels[i + 3] = std::uint8_t(rgba);
    }
    return out;
}

std::size_t count_lines(const test::LogCapture& log, const std::string& text) {
    std::size_t n = 0;
    for (const std::string& line : log.lines())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

class UploadBatchTest : public test::UploadTest {
protected:
    void TearDown() override {
        for (gpu::Texture* t : made) gpu::release_texture(device, t);
        UploadTest::TearDown();
    }
    gpu::Texture* keep(gpu::Texture* t) {
        if (t) made.push_back(t);
        return t;
    }
    gpu::Texture* up(screens::GpuUploadBatch& batch, const render::RgbaImage& picture) {
        return keep(screens::upload_texture_batched(device, batch, picture));
    }

    std::vector<gpu::Texture*> made;
    test::LogCapture log;
};

TEST_F(UploadBatchTest, ThreeMipLevelsReadBackAtEachLevel) {
    const std::uint32_t colours[] = {0x102030FFu, 0x405060FFu, 0x708090FFu, 0xA0B0C0FFu};
    render::CpuDrawItem item;
    item.image = solid(8, 8, colours[0]);
    item.mips = {solid(4, 4, colours[1]), solid(2, 2, colours[2]), solid(1, 1, colours[3])};
    screens::GpuUploadBatch batch = screens::begin_gpu_upload_batch(device);
    gpu::Texture* t = keep(screens::upload_draw_item_texture(device, batch, item));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(batch.staged.size(), 4u);
    for (const auto& s : batch.staged) EXPECT_EQ(s.offset % 16, 0u);
    EXPECT_EQ(batch.roll.bytes, (64u + 16u + 4u + 1u) * 4u);
    screens::end_gpu_upload_batch(device, batch);
    EXPECT_EQ(screens::frame_gpu_upload_submission_count(), 1u);
    gpu::wait_for_idle(device);
    for (std::uint32_t level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        const auto pixels = read(t, level);
        const std::uint32_t side = 8u >> level;
        for (std::uint32_t y = 0; y < side; ++y)
            for (std::uint32_t x = 0; x < side; ++x) ASSERT_EQ(test::pixel(pixels, side, x, y), colours[level]);
    }
    EXPECT_EQ(screens::gpu_upload_totals().textures_created, 1u);
    EXPECT_EQ(screens::gpu_upload_totals().hd_textures, 0u);
}

// Rows missing from short pixel data come out as zeros, not as what the staging memory held.
TEST_F(UploadBatchTest, ShortPixelDataUploadsZerosForTheMissingRows) {
    screens::GpuUploadBatch first = screens::begin_gpu_upload_batch(device);
    up(first, solid(64, 64, 0xABABABABu));
    screens::end_gpu_upload_batch(device, first);
    gpu::wait_for_idle(device);

    render::RgbaImage short_picture = solid(64, 64, 0x11223344u);
    short_picture.pixels.resize(64 * 4 * 10 + 7);  // ten whole rows and a scrap
    screens::GpuUploadBatch second = screens::begin_gpu_upload_batch(device);
    gpu::Texture* t = up(second, short_picture);
    ASSERT_NE(t, nullptr);
    screens::end_gpu_upload_batch(device, second);
    gpu::wait_for_idle(device);
    const auto pixels = read(t);
    for (std::uint32_t y = 0; y < 64; ++y)
        for (std::uint32_t x = 0; x < 64; ++x)
            ASSERT_EQ(test::pixel(pixels, 64, x, y), y < 10 ? 0x11223344u : 0u) << x << "," << y;
}

TEST_F(UploadBatchTest, RollsBeforeThe513thTexture) {
    screens::GpuUploadBatch batch = screens::begin_gpu_upload_batch(device);
    for (int i = 0; i < 512; ++i) ASSERT_NE(up(batch, solid(1, 1, 0xFFFFFFFFu)), nullptr);
    EXPECT_EQ(batch.roll.rolls, 0u);
    EXPECT_EQ(screens::frame_gpu_upload_submission_count(), 0u);
    ASSERT_NE(up(batch, solid(1, 1, 0xFFFFFFFFu)), nullptr);
    EXPECT_EQ(batch.roll.rolls, 1u);
    EXPECT_EQ(batch.roll.uploads, 1u);
    EXPECT_EQ(batch.roll.textures_recorded, 513u);
    EXPECT_EQ(screens::frame_gpu_upload_submission_count(), 1u);
    EXPECT_TRUE(log.contains("INFO    [gpu upload  ] batch roll 1: 512 textures recorded so far, submitting 512 uploads "
                             "(2 KiB) and waiting for the GPU"));
    screens::end_gpu_upload_batch(device, batch);
    EXPECT_EQ(screens::frame_gpu_upload_submission_count(), 2u);
}

TEST_F(UploadBatchTest, RollsPast32MiBButNeverForTheFirstTextureAfterARoll) {
    screens::GpuUploadBatch batch = screens::begin_gpu_upload_batch(device);
    const render::RgbaImage sixteen_mib = solid(2048, 2048, 0x01020304u);
    ASSERT_NE(up(batch, sixteen_mib), nullptr);
    ASSERT_NE(up(batch, sixteen_mib), nullptr);  // exactly 32 MiB pending: no roll
    EXPECT_EQ(batch.roll.rolls, 0u);
    ASSERT_NE(up(batch, solid(1, 1, 0)), nullptr);  // four more bytes would pass the limit
    EXPECT_EQ(batch.roll.rolls, 1u);
    EXPECT_TRUE(log.contains("batch roll 1: 2 textures recorded so far, submitting 2 uploads (32768 KiB)"));
    screens::end_gpu_upload_batch(device, batch);

    // A texture larger than the limit is staged alone, without a roll of an empty batch.
    screens::GpuUploadBatch big = screens::begin_gpu_upload_batch(device);
    ASSERT_NE(up(big, solid(2048, 4100, 0x05060708u)), nullptr);
    EXPECT_EQ(big.roll.rolls, 0u);
    EXPECT_GE(big.staging_capacity, 2048u * 4100u * 4u);
    screens::end_gpu_upload_batch(device, big);
}

TEST_F(UploadBatchTest, RefusedTextureIsRetriedOnceAfterARoll) {
    gpu::inject_fault(FaultPoint::CreateTexture, 1, 1, "out of device memory");
    screens::GpuUploadBatch batch = screens::begin_gpu_upload_batch(device);
    gpu::Texture* t = up(batch, solid(4, 4, 0x99999999u));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(batch.failed_in_a_row, 0u);
    EXPECT_EQ(batch.failed_textures, 0u);
    EXPECT_EQ(batch.roll.rolls, 1u);
    EXPECT_EQ(count_lines(log, "WARNING"), 1u);
    EXPECT_TRUE(log.contains("SDL_CreateGPUTexture failed for a 4x4 texture (64 bytes): out of device memory; batch "
                             "holds 0 uploads (0 KiB), 0 textures recorded"));
    EXPECT_TRUE(log.contains("-- rolling the batch and retrying once"));
    EXPECT_EQ(screens::gpu_upload_failure_count(), 0u);
    screens::end_gpu_upload_batch(device, batch);
    gpu::wait_for_idle(device);
    EXPECT_EQ(test::pixel(read(t), 4, 3, 3), 0x99999999u);
}

TEST_F(UploadBatchTest, TwoRefusalsInARowStopTheBatch) {
    gpu::inject_fault_always(FaultPoint::CreateTexture, "driver says no");
    screens::GpuUploadBatch batch = screens::begin_gpu_upload_batch(device);
    EXPECT_EQ(up(batch, solid(2, 2, 0)), nullptr);
    EXPECT_FALSE(batch.stopped);
    EXPECT_EQ(up(batch, solid(2, 2, 0)), nullptr);
    EXPECT_TRUE(batch.stopped);
    EXPECT_EQ(gpu::fault_point_calls(FaultPoint::CreateTexture), 4u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(up(batch, solid(2, 2, 0)), nullptr);
    EXPECT_EQ(gpu::fault_point_calls(FaultPoint::CreateTexture), 4u);  // no GPU call for the skipped ones
    EXPECT_EQ(batch.not_tried, 10u);
    EXPECT_EQ(screens::gpu_upload_totals().textures_not_tried, 10u);
    EXPECT_EQ(screens::gpu_upload_failure_count(), 2u);
    EXPECT_EQ(count_lines(log, "the graphics driver refused 2 textures in a row, each after a roll: this batch "
                               "creates no more textures and the rest of its images will be blank; 0 textures "
                               "created this session"),
              1u);
    EXPECT_EQ(count_lines(log, "-- giving up, this texture will be missing"), 2u);
    screens::end_gpu_upload_batch(device, batch);
    EXPECT_TRUE(log.contains("WARNING [gpu upload  ] 10 textures of this batch were not tried after the driver ran out "
                             "(2 could not be created)"));
}

TEST_F(UploadBatchTest, ASuccessBetweenRefusalsKeepsTheBatchGoing) {
    gpu::inject_fault(FaultPoint::CreateTexture, 1, 2, "no");
    gpu::inject_fault(FaultPoint::CreateTexture, 4, 2, "no");
    screens::GpuUploadBatch batch = screens::begin_gpu_upload_batch(device);
    EXPECT_EQ(up(batch, solid(2, 2, 0)), nullptr);
    EXPECT_NE(up(batch, solid(2, 2, 0)), nullptr);
    EXPECT_EQ(batch.failed_in_a_row, 0u);
    EXPECT_EQ(up(batch, solid(2, 2, 0)), nullptr);
    EXPECT_EQ(batch.failed_in_a_row, 1u);
    EXPECT_EQ(batch.failed_textures, 2u);
    EXPECT_FALSE(batch.stopped);
    screens::end_gpu_upload_batch(device, batch);
}

TEST_F(UploadBatchTest, The17thWarningIsWithheldAndSummarised) {
    // Eight textures refused twice each (16 warnings), each followed by a success so the
    // batch never stops; then one refusal that the retry mends: the 17th warning.
    std::uint64_t call = 1;
    for (int i = 0; i < 8; ++i, call += 3) gpu::inject_fault(FaultPoint::CreateTexture, call, 2, "refused");
    gpu::inject_fault(FaultPoint::CreateTexture, call, 1, "refused");
    screens::GpuUploadBatch batch = screens::begin_gpu_upload_batch(device);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(up(batch, solid(1, 1, 0)), nullptr);
        EXPECT_NE(up(batch, solid(1, 1, 0)), nullptr);
    }
    EXPECT_EQ(screens::upload_failure_log().written, 16u);
    EXPECT_NE(up(batch, solid(1, 1, 0)), nullptr);
    EXPECT_EQ(screens::upload_failure_log().written, 16u);
    EXPECT_EQ(screens::upload_failure_log().suppressed, 1u);
    EXPECT_EQ(count_lines(log, "SDL_CreateGPUTexture failed"), 16u);
    screens::end_gpu_upload_batch(device, batch);
    EXPECT_TRUE(log.contains("1 more upload failure warnings were not written; 8 textures could not be created this "
                             "session"));
    EXPECT_EQ(screens::upload_failure_log().suppressed, 0u);
}

TEST_F(UploadBatchTest, PictureWithoutPixelsIsNoDriverRefusal) {
    screens::GpuUploadBatch batch = screens::begin_gpu_upload_batch(device);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(up(batch, render::RgbaImage{}), nullptr);
    EXPECT_EQ(gpu::fault_point_calls(FaultPoint::CreateTexture), 0u);
    EXPECT_EQ(batch.failed_in_a_row, 0u);
    EXPECT_EQ(batch.roll.rolls, 0u);
    EXPECT_FALSE(batch.stopped);
    EXPECT_NE(up(batch, solid(2, 2, 0)), nullptr);
    screens::end_gpu_upload_batch(device, batch);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(UploadBatchTest, BatchWithoutCommandBufferIsInert) {
    gpu::inject_fault(FaultPoint::AcquireCommandBuffer, 1, 1, "no command buffer");
    screens::GpuUploadBatch batch = screens::begin_gpu_upload_batch(device);
    EXPECT_EQ(batch.command_buffer, nullptr);
    EXPECT_EQ(batch.copy_pass, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(up(batch, solid(2, 2, 0)), nullptr);
    EXPECT_EQ(gpu::fault_point_calls(FaultPoint::CreateTexture), 0u);
    EXPECT_EQ(batch.failed_textures, 0u);
    EXPECT_EQ(batch.not_tried, 0u);
    screens::end_gpu_upload_batch(device, batch);
    EXPECT_EQ(screens::frame_gpu_upload_submission_count(), 0u);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(UploadBatchTest, RefusedStagingBufferOrMappingLosesOnlyThatTexture) {
    const struct {
        const char* name;
        FaultPoint point;
        std::uint64_t count;
        const char* message;
    } kCases[] = {
        {"transfer buffer", FaultPoint::CreateTransferBuffer, 2,
         "SDL_CreateGPUTransferBuffer failed for a 8x8 texture (256 bytes): no staging"},
        {"mapping", FaultPoint::MapTransferBuffer, 1,
         "SDL_MapGPUTransferBuffer failed for a 8x8 texture: no staging"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        gpu::reset_fault_injection();
        screens::reset_gpu_upload_state_for_tests();
        log.clear();
        gpu::inject_fault(c.point, 1, c.count, "no staging");
        const std::uint32_t textures_before = gpu::device_stats(device).textures;
        screens::GpuUploadBatch batch = screens::begin_gpu_upload_batch(device);
        EXPECT_EQ(up(batch, solid(8, 8, 0)), nullptr);
        EXPECT_TRUE(log.contains(c.message));
        EXPECT_TRUE(log.contains("this texture will be missing"));
        EXPECT_EQ(batch.failed_in_a_row, 1u);
        EXPECT_EQ(batch.staging_open, false);
        EXPECT_TRUE(batch.staged.empty());
        EXPECT_EQ(screens::gpu_upload_failure_count(), 1u);
        gpu::Texture* next = up(batch, solid(8, 8, 0x01010101u));
        EXPECT_NE(next, nullptr);
        screens::end_gpu_upload_batch(device, batch);
        gpu::wait_for_idle(device);
        EXPECT_EQ(gpu::device_stats(device).textures, textures_before + 1);  // the refused one was released
        EXPECT_EQ(test::pixel(read(next), 8, 7, 7), 0x01010101u);
    }
}

TEST_F(UploadBatchTest, FailedWaitAndLostCommandBufferAtARollAreReported) {
    gpu::inject_fault(FaultPoint::CreateTexture, 1, 1, "refused");
    gpu::inject_fault(FaultPoint::WaitForIdle, 1, 1, "device lost");
    gpu::inject_fault(FaultPoint::AcquireCommandBuffer, 2, 1, "no buffers");
    screens::GpuUploadBatch batch = screens::begin_gpu_upload_batch(device);
    EXPECT_EQ(up(batch, solid(2, 2, 0)), nullptr);
    EXPECT_TRUE(log.contains("SDL_WaitForGPUIdle failed during an upload roll: device lost"));
    EXPECT_TRUE(log.contains("SDL_AcquireGPUCommandBuffer failed after an upload roll: no buffers -- the rest of this "
                             "batch's textures will be missing"));
    EXPECT_EQ(batch.copy_pass, nullptr);
    EXPECT_EQ(up(batch, solid(2, 2, 0)), nullptr);
    EXPECT_EQ(gpu::fault_point_calls(FaultPoint::CreateTexture), 1u);
    screens::end_gpu_upload_batch(device, batch);
}

TEST_F(UploadBatchTest, LazyBatchOpensOnFirstUseAndFinishesOnce) {
    {
        screens::LazyGpuUploadBatch lazy(device);
        EXPECT_FALSE(lazy.is_open);
        EXPECT_EQ(gpu::fault_point_calls(FaultPoint::AcquireCommandBuffer), 0u);
        keep(screens::upload_texture_batched(device, lazy.open(), solid(2, 2, 0)));
        EXPECT_TRUE(lazy.is_open);
        lazy.open();
        EXPECT_EQ(gpu::fault_point_calls(FaultPoint::AcquireCommandBuffer), 1u);
    }
    EXPECT_EQ(screens::frame_gpu_upload_submission_count(), 1u);
    screens::reset_frame_gpu_upload_submission_count();
    EXPECT_EQ(screens::frame_gpu_upload_submission_count(), 0u);
}

TEST_F(UploadBatchTest, SingleUploadSizesItsStagingToThePicture) {
    gpu::Texture* t = keep(screens::upload_texture(device, solid(10, 3, 0x0A0B0C0Du)));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(screens::gpu_upload_totals().staging_buffers, 1u);
    EXPECT_EQ(screens::gpu_upload_totals().staging_bytes, 120u);
    gpu::wait_for_idle(device);
    EXPECT_EQ(test::pixel(read(t), 10, 9, 2), 0x0A0B0C0Du);
}

TEST_F(UploadBatchTest, DescriptorSuffixNamesTheOpenDescriptors) {
    const std::string suffix = screens::open_fd_suffix();
    ASSERT_EQ(suffix.rfind(", open file descriptors ", 0), 0u);
    EXPECT_GT(std::stoi(suffix.substr(24)), 0);
}

}  // namespace
}  // namespace voidhaul
