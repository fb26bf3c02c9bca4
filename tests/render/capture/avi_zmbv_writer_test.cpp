#include "render/capture/avi_zmbv_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "fixtures/avi_reader.h"
#include "fixtures/zmbv_decoder.h"
#include "render/capture/capture_test_util.h"
#include "support/temp_dir.h"

namespace voidhaul {
namespace {

using capture::AviZmbvWriter;
using capture::CapturePixelOrder;
using fixtures::AviFile;
using fixtures::Bytes;

constexpr std::uint64_t kSecond = 1'000'000'000;

AviFile read(const std::filesystem::path& path) {
    std::string error;
    auto avi = fixtures::read_avi(test::read_bytes(path), &error);
    EXPECT_TRUE(avi.has_value()) << error;
    return avi ? *avi : AviFile{};
}

std::vector<Bytes> frames_of(int w, int h, int count, std::uint32_t seed) {
    std::vector<Bytes> frames;
    for (int i = 0; i < count; ++i) frames.push_back(test::hashed_picture(w, h, seed + std::uint32_t(i / 3), i));
    return frames;
}

// Every field, chunk, pad byte and index entry of a finished file.
void expect_layout(const AviFile& avi, int w, int h, std::uint32_t frames, std::uint32_t us_per_frame,
                   std::uint32_t rate) {
    EXPECT_EQ(avi.riff_size, avi.file_size - 8);
    EXPECT_EQ(avi.riff_type, "AVI ");
    ASSERT_EQ(avi.top_level.size(), 4u);
    EXPECT_EQ(avi.hdrl.offset, 12u);
    EXPECT_EQ(avi.hdrl.size, 192u);
    EXPECT_EQ(avi.avih_chunk.offset, 24u);
    EXPECT_EQ(avi.avih_chunk.size, 56u);
    EXPECT_EQ(avi.avih.micro_sec_per_frame, us_per_frame);
    EXPECT_EQ(avi.avih.max_bytes_per_sec, 0u);
    EXPECT_EQ(avi.avih.padding_granularity, 0u);
    EXPECT_EQ(avi.avih.flags, 0x110u);
    EXPECT_EQ(avi.avih.total_frames, frames);
    EXPECT_EQ(avi.avih.initial_frames, 0u);
    EXPECT_EQ(avi.avih.streams, 1u);
    EXPECT_EQ(avi.avih.suggested_buffer_size, 0u);
    EXPECT_EQ(avi.avih.width, std::uint32_t(w));
    EXPECT_EQ(avi.avih.height, std::uint32_t(h));
    for (std::uint32_t r : avi.avih.reserved) EXPECT_EQ(r, 0u);

    EXPECT_EQ(avi.strl.offset, 88u);
    EXPECT_EQ(avi.strl.size, 116u);
    EXPECT_EQ(avi.strh_chunk.offset, 100u);
    EXPECT_EQ(avi.strh_chunk.size, 56u);
    EXPECT_EQ(avi.strh.type, "vids");
    EXPECT_EQ(avi.strh.handler, "ZMBV");
    EXPECT_EQ(avi.strh.flags, 0u);
    EXPECT_EQ(avi.strh.priority, 0u);
    EXPECT_EQ(avi.strh.language, 0u);
    EXPECT_EQ(avi.strh.initial_frames, 0u);
    EXPECT_EQ(avi.strh.scale, 1'000'000u);
    EXPECT_EQ(avi.strh.rate, rate);
    EXPECT_EQ(avi.strh.start, 0u);
    EXPECT_EQ(avi.strh.length, frames);
    EXPECT_EQ(avi.strh.suggested_buffer_size, 0u);
    EXPECT_EQ(avi.strh.quality, 0xFFFFFFFFu);
    EXPECT_EQ(avi.strh.sample_size, 0u);
    for (std::uint16_t f : avi.strh.frame) EXPECT_EQ(f, 0u);

    EXPECT_EQ(avi.strf_chunk.offset, 164u);
    EXPECT_EQ(avi.strf_chunk.size, 40u);
    EXPECT_EQ(avi.strf.header_size, 40u);
    EXPECT_EQ(avi.strf.width, w);
    EXPECT_EQ(avi.strf.height, h);
    EXPECT_EQ(avi.strf.planes, 0u);
    EXPECT_EQ(avi.strf.bit_count, 0u);
    EXPECT_EQ(avi.strf.compression, "ZMBV");
    EXPECT_EQ(avi.strf.image_size, std::uint32_t(w * h * 4));
    EXPECT_EQ(avi.strf.x_pels_per_meter, 0);
    EXPECT_EQ(avi.strf.y_pels_per_meter, 0);
    EXPECT_EQ(avi.strf.colours_used, 0u);
    EXPECT_EQ(avi.strf.colours_important, 0u);

    EXPECT_EQ(avi.junk.offset, 212u);
    EXPECT_EQ(avi.junk.size, 268u);
    EXPECT_TRUE(avi.junk_all_zero);

    EXPECT_EQ(avi.movi.offset, 488u);
    EXPECT_EQ(avi.movi.list_type, "movi");
    std::uint64_t chunk_bytes = 0;
    ASSERT_EQ(avi.frames.size(), frames);
    ASSERT_EQ(avi.index.size(), frames);
    for (std::size_t i = 0; i < avi.frames.size(); ++i) {
        SCOPED_TRACE("chunk " + std::to_string(i));
        const auto& c = avi.frames[i];
        EXPECT_EQ(c.id, "00dc");
        EXPECT_EQ(c.offset, 500 + chunk_bytes);
        if (c.has_pad) {
            EXPECT_EQ(c.pad_byte, 0);
        }
        const auto& e = avi.index[i];
        EXPECT_EQ(e.id, "00dc");
        EXPECT_EQ(e.offset, chunk_bytes + 4);  // from the "movi" word at 496
        EXPECT_EQ(e.length, c.data.size());
        const bool key = !c.data.empty() && (c.data[0] & 1);
        EXPECT_EQ(e.flags, key ? 0x10u : 0u);
        chunk_bytes += 8 + c.data.size() + (c.has_pad ? 1 : 0);
    }
    EXPECT_EQ(avi.movi.size, chunk_bytes + 4);
    EXPECT_EQ(avi.idx1.offset, 500 + chunk_bytes);
    EXPECT_EQ(avi.idx1.size, 16u * frames);
    EXPECT_EQ(avi.file_size, 500 + chunk_bytes + 8 + 16u * frames);
}

TEST(AviZmbvWriterTest, OneFrameKeepsTheRequestedRate) {
    test::TempDir dir;
    const auto path = dir.path() / "one.avi";
    const auto frames = frames_of(40, 24, 1, 1);
    ASSERT_EQ(test::record(path.string(), 40, 24, frames, CapturePixelOrder::Bgrx, 3 * kSecond), 1u);
    const AviFile avi = read(path);
    expect_layout(avi, 40, 24, 1, 16'666, 60'000'000);
    std::string error;
    auto decoded = test::decode_file(test::read_bytes(path), &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ((*decoded)[0], test::as_stored(frames[0], CapturePixelOrder::Bgrx));
}

TEST(AviZmbvWriterTest, TheMeasuredRateIsWritten) {
    EXPECT_FLOAT_EQ(capture::measured_fps(600, 12'500'000'000ull, 60.0f), 48.0f);
    EXPECT_FLOAT_EQ(capture::measured_fps(1, 12'500'000'000ull, 60.0f), 60.0f);
    EXPECT_FLOAT_EQ(capture::measured_fps(600, 999, 60.0f), 60.0f);

    test::TempDir dir;
    const auto path = dir.path() / "rate.avi";
    const std::vector<Bytes> frames(600, test::hashed_picture(16, 16, 4));
    ASSERT_EQ(test::record(path.string(), 16, 16, frames, CapturePixelOrder::Bgrx, 12'500'000'000ull), 600u);
    expect_layout(read(path), 16, 16, 600, 20'833, 48'000'000);
}

TEST(AviZmbvWriterTest, EveryThreeHundredthFrameIsAKeyFrame) {
    test::TempDir dir;
    const auto path = dir.path() / "keys.avi";
    const auto frames = frames_of(32, 16, 601, 9);
    ASSERT_EQ(test::record(path.string(), 32, 16, frames, CapturePixelOrder::Bgrx, 12'020'000'000ull), 601u);
    const AviFile avi = read(path);
    expect_layout(avi, 32, 16, 601, 20'000, 50'000'000);
    for (std::size_t i = 0; i < avi.frames.size(); ++i) {
        const bool key = i % 300 == 0;
        ASSERT_EQ(avi.frames[i].data[0] & 1, key ? 1 : 0) << "frame " << i;
        ASSERT_EQ(avi.index[i].flags, key ? 0x10u : 0u) << "frame " << i;
    }
    std::string error;
    auto decoded = test::decode_file(test::read_bytes(path), &error);
    ASSERT_TRUE(decoded) << error;
    for (std::size_t i = 0; i < frames.size(); ++i)
        ASSERT_EQ((*decoded)[i], test::as_stored(frames[i], CapturePixelOrder::Bgrx)) << "frame " << i;
}

TEST(AviZmbvWriterTest, OddFramesArePadded) {
    test::TempDir dir;
    const auto path = dir.path() / "odd.avi";
    ASSERT_EQ(test::record(path.string(), 24, 24, frames_of(24, 24, 12, 3), CapturePixelOrder::Bgrx, kSecond), 12u);
    const AviFile avi = read(path);
    expect_layout(avi, 24, 24, 12, 83'333, 12'000'000);
    bool odd = false, even = false;
    for (const auto& c : avi.frames) (c.data.size() % 2 ? odd : even) = true;
    EXPECT_TRUE(odd && even) << "the frames should include odd and even lengths";
}

TEST(AviZmbvWriterTest, BothPixelOrdersAndRowStrides) {
    const int w = 20, h = 10;
    for (CapturePixelOrder order : {CapturePixelOrder::Bgrx, CapturePixelOrder::Rgba}) {
        SCOPED_TRACE(order == CapturePixelOrder::Rgba ? "RGBA" : "BGRX");
        test::TempDir dir;
        const auto path = dir.path() / "order.avi";
        AviZmbvWriter writer(test::test_now_ns);
        std::string error;
        ASSERT_TRUE(writer.open(path.string(), w, h, 60.0f, &error)) << error;
        // Rows 100 bytes apart, with bytes between them that are no pixels.
        const Bytes picture = test::hashed_picture(w, h, 21);
        Bytes strided(std::size_t(h) * 100, 0xEE);
        for (int r = 0; r < h; ++r)
            std::copy_n(picture.begin() + r * w * 4, w * 4, strided.begin() + r * 100);
        EXPECT_TRUE(writer.submit_frame(strided.data(), w, h, 100, order));
        EXPECT_TRUE(writer.submit_frame(picture.data(), w, h, w * 4, order));
        EXPECT_FALSE(writer.submit_frame(picture.data(), w + 2, h, (w + 2) * 4, order));
        EXPECT_FALSE(writer.submit_frame(picture.data(), w, h, w * 4 - 4, order));
        EXPECT_EQ(writer.close(), 2u);
        EXPECT_EQ(writer.status(), AviZmbvWriter::Status::Recording);
        std::string decode_error;
        auto decoded = test::decode_file(test::read_bytes(path), &decode_error);
        ASSERT_TRUE(decoded) << decode_error;
        ASSERT_EQ(decoded->size(), 2u);
        for (const Bytes& f : *decoded) EXPECT_EQ(f, test::as_stored(picture, order));
    }
}

TEST(AviZmbvWriterTest, OpenRefusals) {
    test::TempDir dir;
    AviZmbvWriter writer;
    std::string error;
    EXPECT_FALSE(writer.open((dir.path() / "a.avi").string(), 0, 200, 60.0f, &error));
    EXPECT_EQ(error, "invalid frame size");
    EXPECT_FALSE(writer.open((dir.path() / "a.avi").string(), 320, -1, 60.0f, &error));
    EXPECT_EQ(error, "invalid frame size");
    EXPECT_FALSE(writer.open((dir.path() / "a.avi").string(), 40000, 40000, 60.0f, &error));
    EXPECT_EQ(error, "invalid frame size");
    const std::string missing = (dir.path() / "no such folder" / "a.avi").string();
    EXPECT_FALSE(writer.open(missing, 320, 200, 60.0f, &error));
    EXPECT_EQ(error, "failed to open " + missing + " for writing");
    EXPECT_FALSE(writer.is_open());
    EXPECT_EQ(writer.close(), 0u);
    EXPECT_FALSE(writer.submit_frame(Bytes(320 * 200 * 4).data(), 320, 200, 1280, CapturePixelOrder::Bgrx));
}

// A file the size limit would overflow is finished before that frame: a valid file with the
// frames that fit.
TEST(AviZmbvWriterTest, TheSizeLimitFinishesTheFileEarly) {
    test::TempDir dir;
    const auto path = dir.path() / "limit.avi";
    const int w = 32, h = 32;
    const std::uint64_t limit = 9000;
    AviZmbvWriter writer(test::test_now_ns);
    writer.set_file_size_limit(limit);
    std::string error;
    ASSERT_TRUE(writer.open(path.string(), w, h, 60.0f, &error)) << error;
    const auto frames = frames_of(w, h, 20, 31);
    int taken = 0;
    for (const Bytes& f : frames) taken += writer.submit_frame(f.data(), w, h, w * 4, CapturePixelOrder::Bgrx);
    const std::uint32_t written = writer.close();
    EXPECT_EQ(writer.status(), AviZmbvWriter::Status::SizeLimit);
    EXPECT_GT(written, 0u);
    EXPECT_LT(written, 20u);
    EXPECT_LE(std::uint32_t(taken), 20u);
    EXPECT_LE(std::filesystem::file_size(path), limit);
    const AviFile avi = read(path);
    ASSERT_EQ(avi.frames.size(), written);
    EXPECT_EQ(avi.avih.total_frames, written);
    EXPECT_EQ(avi.index.size(), written);
    EXPECT_EQ(avi.riff_size, avi.file_size - 8);
    auto decoded = test::decode_file(test::read_bytes(path), &error);
    ASSERT_TRUE(decoded) << error;
    for (std::size_t i = 0; i < decoded->size(); ++i)
        EXPECT_EQ((*decoded)[i], test::as_stored(frames[i], CapturePixelOrder::Bgrx));
}

TEST(AviZmbvWriterTest, AFullDeviceFailsTheOpen) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    AviZmbvWriter writer;
    std::string error;
    EXPECT_FALSE(writer.open("/dev/full", 32, 32, 60.0f, &error));
    EXPECT_EQ(error, "could not write /dev/full: No space left on device");
    EXPECT_FALSE(writer.is_open());
}

// The file size limit of the process (RLIMIT_FSIZE) makes writes fail part-way, as a disk
// filling up does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = saved_;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST(AviZmbvWriterTest, AFailedWriteEndsTheRecording) {
    test::TempDir dir;
    const auto path = dir.path() / "short.avi";
    const int w = 32, h = 32;
    AviZmbvWriter writer(test::test_now_ns);
    std::string error;
    std::uint32_t written = 0;
    int taken = 0;
    {
        FileSizeLimit limit(12000);
        ASSERT_TRUE(writer.open(path.string(), w, h, 60.0f, &error)) << error;
        for (const Bytes& f : frames_of(w, h, 40, 5))
            taken += writer.submit_frame(f.data(), w, h, w * 4, CapturePixelOrder::Bgrx);
        written = writer.close();
    }
    EXPECT_EQ(writer.status(), AviZmbvWriter::Status::WriteFailed);
    EXPECT_EQ(writer.error(), "could not write " + path.string() + ": File too large");
    EXPECT_GT(written, 0u);
    EXPECT_LT(written, 40u);
    EXPECT_LE(std::uint32_t(taken), 40u);
}

// A fast submitter fills the queue and waits for the worker: no frame is dropped.
TEST(AviZmbvWriterTest, AFullQueueWaitsInsteadOfDropping) {
    test::TempDir dir;
    const auto path = dir.path() / "queue.avi";
    const int w = 256, h = 128;
    const auto frames = frames_of(w, h, 40, 77);
    AviZmbvWriter writer(test::test_now_ns);
    std::string error;
    ASSERT_TRUE(writer.open(path.string(), w, h, 60.0f, &error)) << error;
    for (const Bytes& f : frames) ASSERT_TRUE(writer.submit_frame(f.data(), w, h, w * 4, CapturePixelOrder::Rgba));
    EXPECT_EQ(writer.close(), 40u);
    auto decoded = test::decode_file(test::read_bytes(path), &error);
    ASSERT_TRUE(decoded) << error;
    ASSERT_EQ(decoded->size(), 40u);
    for (std::size_t i = 0; i < frames.size(); ++i)
        ASSERT_EQ((*decoded)[i], test::as_stored(frames[i], CapturePixelOrder::Rgba)) << "frame " << i;
}

TEST(AviZmbvWriterTest, TheDestructorFinishesAnOpenRecording) {
    test::TempDir dir;
    const auto path = dir.path() / "dtor.avi";
    {
        AviZmbvWriter writer(test::test_now_ns);
        std::string error;
        ASSERT_TRUE(writer.open(path.string(), 16, 16, 60.0f, &error)) << error;
        const Bytes f = test::hashed_picture(16, 16, 1);
        writer.submit_frame(f.data(), 16, 16, 64, CapturePixelOrder::Bgrx);
    }
    EXPECT_EQ(read(path).avih.total_frames, 1u);
}

}  // namespace
}  // namespace voidhaul
