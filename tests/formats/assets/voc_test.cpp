#include "formats/assets/voc.h"

#include "fixtures/voc_writer.h"

#include <gtest/gtest.h>

namespace voidhaul {
namespace {

using fixtures::Bytes;
using fixtures::VocBlock;
using fixtures::voc_sound;
using fixtures::write_voc;

VocBlock continuation(std::size_t count) {
    VocBlock b;
    b.type = 2;
    b.samples.assign(count, 200);
    return b;
}

VocBlock other_block(std::uint8_t type, std::size_t count) {
    VocBlock b;
    b.type = type;
    b.samples.assign(count, 1);
    return b;
}

TEST(VocDecode, Cases) {
    Bytes cut = write_voc({voc_sound(156, 100)}, false);
    cut.resize(cut.size() - 40);
    VocBlock overlong = voc_sound(56, 10);
    overlong.declared_length = 5000;
    Bytes bad_magic = fixtures::voc_clip(156, 10);
    bad_magic[0] = 'c';
    Bytes small_header = fixtures::voc_clip(156, 10);
    small_header[20] = 4;
    const struct {
        const char* name;
        Bytes file;
        std::uint32_t rate;
        std::size_t samples;
    } kCases[] = {
        {"one block, time constant 156", fixtures::voc_clip(156, 1000), 10000, 1000},
        {"time constant 0", fixtures::voc_clip(0, 10), 3906, 10},
        {"rate of the first sound block; continuation joins",
         write_voc({voc_sound(156, 10), continuation(5), voc_sound(56, 20)}), 10000, 35},
        {"a compressed block gives its rate but no samples", write_voc({voc_sound(131, 10, 1), voc_sound(56, 4)}), 8000,
         4},
        {"a continuation of a compressed block is dropped", write_voc({voc_sound(131, 10, 1), continuation(6)}), 8000, 0},
        {"other blocks are passed over", write_voc({other_block(8, 4), voc_sound(156, 3), other_block(5, 9)}), 10000, 3},
        {"stops at the end block", fixtures::concat({write_voc({voc_sound(156, 3)}), write_voc({voc_sound(156, 3)})}), 10000, 3},
        {"cut short: what is there", cut, 10000, 60},
        {"declared beyond the end", write_voc({overlong}, false), 5000, 10},
        {"no sound block", write_voc({other_block(8, 4)}), 0, 0},
        {"empty", Bytes{}, 0, 0},
        {"wrong magic", bad_magic, 0, 0},
        {"header size inside the magic", small_header, 0, 0},
        {"sound block of one byte", write_voc({[] {
                                                 VocBlock b = voc_sound(156, 0);
                                                 b.declared_length = 1;
                                                 return b;
                                             }()}),
         0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const voc::Sample s = voc::decode(c.file);
        EXPECT_EQ(s.rate, c.rate);
        EXPECT_EQ(s.data.size(), c.samples);
    }
}

TEST(VocDecode, SamplesAndDuration) {
    const voc::Sample s = voc::decode(write_voc({voc_sound(156, 4), continuation(2)}));
    EXPECT_EQ(s.data, (Bytes{128, 129, 130, 131, 200, 200}));
    EXPECT_FLOAT_EQ(voc::duration_s(voc::decode(fixtures::voc_clip(156, 5000))), 0.5f);
    EXPECT_EQ(voc::duration_s(voc::Sample{}), 0.0f);
}

}  // namespace
}  // namespace voidhaul
