#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "render/crt_filter.h"
#include "render/gpu_fixture.h"
#include "render/image_adjustments.h"
#include "render/xbrz_gpu_filter.h"

namespace voidhaul {
namespace {

using test::picture;
using test::pixel;

// A picture with hard edges, a diagonal and a few single pixels: something to blend.
std::uint32_t pattern(std::uint32_t x, std::uint32_t y) {
    if (x == y || x + 1 == y) return 0xF0F0F0FFu;
    if (x > 9 && y < 3) return 0x2050E0FFu;
    if ((x * 7 + y * 3) % 11 == 0) return 0xE03020FFu;
    return 0x101010FFu;
}

class PostPassTest : public test::GpuTest {
protected:
    gpu::Texture* source_of(std::uint32_t w, std::uint32_t h, const std::vector<std::uint8_t>& rgba) {
        gpu::Texture* t = make_texture(w, h, gpu::kTextureUsageSampler);
        upload(t, 0, rgba);
        textures.push_back(t);
        return t;
    }
    gpu::Texture* target_of(std::uint32_t w, std::uint32_t h,
                            gpu::TextureFormat format = gpu::TextureFormat::R8G8B8A8Unorm) {
        gpu::Texture* t = make_texture(w, h, gpu::kTextureUsageColorTarget, 1, format);
        textures.push_back(t);
        return t;
    }
    void TearDown() override {
        for (gpu::Texture* t : textures) gpu::release_texture(device, t);
        GpuTest::TearDown();
    }
    std::vector<gpu::Texture*> textures;
};

// ---- xBRZ ----

class XbrzTest : public PostPassTest {
protected:
    void SetUp() override {
        PostPassTest::SetUp();
        xbrz = render::xbrz_gpu_filter_create(device);
        ASSERT_NE(xbrz, nullptr);
    }
    void TearDown() override {
        render::xbrz_gpu_filter_destroy(xbrz);
        PostPassTest::TearDown();
    }
    std::vector<std::uint8_t> scale(gpu::Texture* source, std::uint32_t w, std::uint32_t h, std::uint32_t factor) {
        gpu::Texture* target = target_of(w * factor, h * factor);
        gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
        render::xbrz_gpu_filter_apply(xbrz, cb, source, w, h, target, w * factor, h * factor);
        finish(cb);
        return read(target);
    }
    render::XbrzGpuFilter* xbrz = nullptr;
};

TEST_F(XbrzTest, FlatPictureStaysFlatAtEveryScale) {
    gpu::Texture* source = source_of(7, 5, picture(7, 5, [](std::uint32_t, std::uint32_t) { return 0x3C8AD2FFu; }));
    for (std::uint32_t factor = 2; factor <= 5; ++factor) {
        SCOPED_TRACE(factor);
        const auto out = scale(source, 7, 5, factor);
        for (std::uint32_t y = 0; y < 5 * factor; ++y)
            for (std::uint32_t x = 0; x < 7 * factor; ++x) ASSERT_EQ(pixel(out, 7 * factor, x, y), 0x3C8AD2FFu);
    }
}

// 5x shows all 25 cells of each source pixel; 2x, 3x and 4x are point samples of those cells.
TEST_F(XbrzTest, SmallerScalesShowTheCellsOfTheFiveTimesGrid) {
    const std::uint32_t w = 14, h = 12;
    gpu::Texture* source = source_of(w, h, picture(w, h, pattern));
    const auto five = scale(source, w, h, 5);
    std::size_t blended = 0;
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            ASSERT_EQ(pixel(five, w * 5, x * 5 + 2, y * 5 + 2), pattern(x, y)) << x << "," << y;
            for (std::uint32_t c = 0; c < 25; ++c) blended += pixel(five, w * 5, x * 5 + c % 5, y * 5 + c / 5) != pattern(x, y);
        }
    EXPECT_GT(blended, 0u);  // the edges were smoothed

    const struct {
        std::uint32_t factor;
        std::vector<std::uint32_t> cells;
    } kScales[] = {{2, {1, 3}}, {3, {0, 2, 4}}, {4, {0, 1, 3, 4}}};
    for (const auto& s : kScales) {
        SCOPED_TRACE(s.factor);
        const auto out = scale(source, w, h, s.factor);
        for (std::uint32_t y = 0; y < h * s.factor; ++y)
            for (std::uint32_t x = 0; x < w * s.factor; ++x) {
                const std::uint32_t fx = (x / s.factor) * 5 + s.cells[x % s.factor];
                const std::uint32_t fy = (y / s.factor) * 5 + s.cells[y % s.factor];
                ASSERT_EQ(pixel(out, w * s.factor, x, y), pixel(five, w * 5, fx, fy)) << x << "," << y;
            }
    }
}

// A lone bright pixel on black: every corner rounds off, the centre stays.
TEST_F(XbrzTest, LonePixelGetsRoundCorners) {
    gpu::Texture* source =
        source_of(5, 5, picture(5, 5, [](std::uint32_t x, std::uint32_t y) { return x == 2 && y == 2 ? 0xFFFFFFFFu : 0x000000FFu; }));
    const auto out = scale(source, 5, 5, 5);
    EXPECT_EQ(pixel(out, 25, 12, 12), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(out, 25, 10, 12), 0xFFFFFFFFu);
    // Corner cells of the bright pixel are not the pure source colour.
    EXPECT_NE(pixel(out, 25, 14, 14), 0xFFFFFFFFu);
    EXPECT_NE(pixel(out, 25, 10, 10), 0xFFFFFFFFu);
}

// ---- Image adjustments ----

class ImageAdjustTest : public PostPassTest {
protected:
    void SetUp() override {
        PostPassTest::SetUp();
        adjust = render::image_adjustments_create(device, gpu::TextureFormat::R8G8B8A8Unorm);
        ASSERT_NE(adjust, nullptr);
    }
    void TearDown() override {
        render::image_adjustments_destroy(adjust);
        PostPassTest::TearDown();
    }
    std::vector<std::uint8_t> grade(gpu::Texture* source, std::uint32_t w, std::uint32_t h,
                                    const render::ImageAdjustmentSettings& settings) {
        gpu::Texture* target = target_of(w, h);
        gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
        render::image_adjustments_apply(adjust, cb, source, w, h, target, settings);
        finish(cb);
        return read(target);
    }
    render::ImageAdjustments* adjust = nullptr;
};

TEST_F(ImageAdjustTest, OffRoundTripsWithinOneStep) {
    auto colours = [](std::uint32_t x, std::uint32_t y) {
        return (x * 17u) << 24 | ((y * 29u) & 0xFFu) << 16 | ((x * y * 5u) & 0xFFu) << 8 | 0xFFu;
    };
    gpu::Texture* source = source_of(16, 9, picture(16, 9, colours));
    render::ImageAdjustmentSettings off;
    off.enabled = false;
    off.red_gain = 3;  // gains are graded only with the adjustments on
    const auto out = grade(source, 16, 9, off);
    for (std::uint32_t y = 0; y < 9; ++y)
        for (std::uint32_t x = 0; x < 16; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                const int expected = int(colours(x, y) >> (24 - 8 * ch) & 0xFFu);
                ASSERT_NEAR(out[(y * 16 + x) * 4 + ch], expected, 1) << x << "," << y << " channel " << ch;
            }

    // Rec.2020 primaries still apply with the adjustments off.
    off.color_space = 6;
    const auto wide = grade(source, 16, 9, off);
    EXPECT_NE(pixel(wide, 16, 15, 8), pixel(out, 16, 15, 8));
}

TEST_F(ImageAdjustTest, ColourTemperature6600KIsNeutral) {
    gpu::Texture* source = source_of(4, 1, picture(4, 1, [](std::uint32_t x, std::uint32_t) {
        const std::uint32_t v = 40 + x * 60;
        return v << 24 | v << 16 | v << 8 | 0xFFu;
    }));
    render::ImageAdjustmentSettings on;
    on.color_temperature_kelvin = 6600;
    on.color_temperature_luma_preserve = 0;
    const auto neutral = grade(source, 4, 1, on);
    for (std::uint32_t x = 0; x < 4; ++x) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(neutral[x * 4], neutral[x * 4 + 1], 1);
        EXPECT_NEAR(neutral[x * 4], neutral[x * 4 + 2], 1);
    }
    on.color_temperature_kelvin = 3000;
    const auto warm = grade(source, 4, 1, on);
    EXPECT_GT(warm[3 * 4], warm[3 * 4 + 2] + 10);  // red well above blue
}

// ---- CRT looks ----

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

// The looks' arithmetic on the CPU, for pixel (X, Y) of a target whose viewport is vp.
class CrtReference {
public:
    CrtReference(std::uint32_t w, std::uint32_t h, std::vector<std::uint8_t> rgba) : w_(w), h_(h), rgba_(std::move(rgba)) {}

    Rgba texel(int x, int y) const {
        x = std::clamp(x, 0, int(w_) - 1);
        y = std::clamp(y, 0, int(h_) - 1);
        const std::uint8_t* p = &rgba_[(std::size_t(y) * w_ + std::size_t(x)) * 4];
        return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0};
    }

    std::array<double, 3> dosbox(double fx, double fy, const gpu::Rect& vp) const {
        const render::VgaFragUniforms u = render::crt_dosbox_uniforms(w_, h_);
        const double S[2] = {double(w_), double(h_)};
        const double v[2] = {(fx - vp.x) / vp.w * S[0], (fy - vp.y) / vp.h * S[1]};
        const double P[2] = {std::ceil(vp.w / S[0]), std::ceil(vp.h / S[1])};
        double p[2];
        for (int i = 0; i < 2; ++i) {
            const double hh = 0.5 / P[i];
            const double f = v[i] - std::floor(v[i]) - 0.5;
            const double q = std::floor(v[i]) + (f - std::clamp(f, hh - 0.5, 0.5 - hh)) * P[i] + 0.5;
            p[i] = std::min(q, S[i] - 0.5) - 0.5;
        }
        const int bx = int(std::floor(p[0])), by = int(std::floor(p[1]));
        const double tx = p[0] - bx, ty = p[1] - by;
        auto lin = [&](int x, int y) {
            Rgba t = texel(x, y);
            const double g = u.gammaInput;
            return Rgba{std::pow(t.r, g), std::pow(t.g, g), std::pow(t.b, g), std::pow(t.a, g)};
        };
        auto mix = [](Rgba a, Rgba b, double t) {
            return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
        };
        const Rgba c = mix(mix(lin(bx, by), lin(bx + 1, by), tx), mix(lin(bx, by + 1), lin(bx + 1, by + 1), tx), ty);
        const double r = std::floor(std::fmod(fy, 2.0));
        const double luma = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
        const double scan = std::clamp(
            r + (1 - u.scanlineStrengthMax) + ((1 - u.scanlineStrengthMin) - (1 - u.scanlineStrengthMax)) * luma, 0.0, 1.0);
        const double boost = u.colorBoostEven + (u.colorBoostOdd - u.colorBoostEven) * r;
        double rgb[3] = {c.r * scan * boost, c.g * scan * boost, c.b * scan * boost};
        const double e = 1.2 + (1.03 - 1.2) * r;
        const double s[4] = {std::pow(rgb[0] + 1e-7, e), std::pow(rgb[1] + 1e-7, e), std::pow(rgb[2] + 1e-7, e), c.a};
        const double slen = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2] + s[3] * s[3]);
        const double len = std::sqrt(rgb[0] * rgb[0] + rgb[1] * rgb[1] + rgb[2] * rgb[2] + c.a * c.a);
        for (int i = 0; i < 3; ++i) rgb[i] = s[i] / slen * len;
        const double m = u.maskStrength;
        const double k = std::floor(std::fmod(fx, 2.0));
        const double A[3] = {1 - m, 1, 1 - m}, B[3] = {1, 1 - m, 1};
        const int layout = int(u.phosphorLayout);
        for (int i = 0; i < 3; ++i) {
            double mask = 1;
            if (layout == 1) mask = k == 0 ? B[i] : A[i];
            if (layout == 2) mask = (k == 0) == (r == 0) ? B[i] : A[i];
            rgb[i] = std::clamp(std::pow(std::fabs(rgb[i] * mask), 1 / u.gammaOutput), 0.0, 1.0);
        }
        return {rgb[0], rgb[1], rgb[2]};
    }

    std::array<double, 3> hyllian(double fx, double fy, const gpu::Rect& vp) const {
        const render::CRTUniforms u = render::crt_hyllian_uniforms(w_, h_, vp.w, vp.h);
        const double gx = (fx - vp.x) / vp.w * w_ - 0.5, gy = (fy - vp.y) / vp.h * h_ + 0.5;
        const int jx = int(std::floor(gx)), jy = int(std::floor(gy));
        const double t = gx - jx, ty = gy - jy;
        const double w[4] = {-0.5 * t * t * t + t * t - 0.5 * t, 1.5 * t * t * t - 2.5 * t * t + 1,
                             -1.5 * t * t * t + 2 * t * t + 0.5 * t, 0.5 * t * t * t - 0.5 * t * t};
        auto channel = [](const Rgba& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : c.b; };
        std::array<double, 3> out{};
        for (int i = 0; i < 3; ++i) {
            double sum = 0;
            for (int row = 0; row < 2; ++row) {
                const int y = jy - 1 + row;
                double px[4];
                for (int k = 0; k < 4; ++k) px[k] = std::pow(channel(texel(jx - 1 + k, y), i), double(u.inputGamma));
                double rr = w[0] * px[0] + w[1] * px[1] + w[2] * px[2] + w[3] * px[3];
                if ((px[0] - px[1]) * (px[2] - px[3]) >= 0) {
                    const double limited = std::clamp(rr, std::min(px[1], px[2]), std::max(px[1], px[2]));
                    rr += (limited - rr) * u.antiRinging;
                }
                const double d = row == 0 ? ty : 1 - ty;
                const double width = u.beamMin + (u.beamMax - u.beamMin) * rr;
                const double x = 4 * u.scanlines * d / (width + 1e-7);
                sum += rr * std::exp(-x * x);
            }
            sum *= u.colorBoost;
            const double m = u.maskIntensity;
            const bool even_column = std::floor(std::fmod(fx, 2.0)) == 0;
            const bool even_row = std::fmod(std::floor(gy), 2.0) == 0;
            const double A[3] = {1, 1 - m, 1}, B[3] = {1 - m, 1, 1 - m};
            double mask = 1;
            if (int(u.phosphorLayout) == 1) mask = even_column ? A[i] : B[i];
            if (int(u.phosphorLayout) == 2) mask = even_column == even_row ? A[i] : B[i];
            out[i] = std::clamp(std::pow(std::fabs(sum * mask), 1 / double(u.outputGamma)), 0.0, 1.0);
        }
        return out;
    }

private:
    std::uint32_t w_, h_;
    std::vector<std::uint8_t> rgba_;
};

TEST_F(PostPassTest, BothCrtLooksLeaveBarsAndMatchTheReference) {
    ASSERT_TRUE(gpu::texture_supports_format(device, gpu::TextureFormat::B8G8R8A8Unorm, gpu::kTextureUsageColorTarget));
    crt_filter_params_reset_all();
    const std::uint32_t sw = 16, sh = 10;
    const auto rgba = picture(sw, sh, [](std::uint32_t x, std::uint32_t y) {
        return (x * 15u + 10u) << 24 | ((y * 25u) & 0xFFu) << 16 | (((x + y) * 11u) & 0xFFu) << 8 | 0xFFu;
    });
    gpu::Texture* source = source_of(sw, sh, rgba);
    const CrtReference reference(sw, sh, rgba);
    render::CrtFilter* crt =
        render::crt_filter_create_for_format(device, gpu::TextureFormat::B8G8R8A8Unorm, gpu::Filter::Nearest);
    ASSERT_NE(crt, nullptr);
    const gpu::Rect vp{12, 4, 56, 40};
    // Tolerance: 3 of 255, for the GPU's pow and exp against double precision.
    constexpr int kTolerance = 3;
    for (int mode = 1; mode <= 2; ++mode) {
        SCOPED_TRACE(mode);
        gpu::Texture* target = target_of(80, 48, gpu::TextureFormat::B8G8R8A8Unorm);
        gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
        render::crt_filter_apply(crt, mode, cb, source, sw, sh, target, vp.x, vp.y, vp.w, vp.h);
        finish(cb);
        const auto out = read(target);  // B, G, R, A
        for (std::uint32_t y = 0; y < 48; ++y)
            for (std::uint32_t x = 0; x < 80; ++x) {
                const bool inside = int(x) >= vp.x && int(x) < vp.x + vp.w && int(y) >= vp.y && int(y) < vp.y + vp.h;
                if (!inside) {
                    ASSERT_EQ(pixel(out, 80, x, y), 0x000000FFu) << "bar at " << x << "," << y;
                }
            }
        int compared = 0;
        for (std::uint32_t y = vp.y; y < std::uint32_t(vp.y + vp.h); y += 3)
            for (std::uint32_t x = vp.x; x < std::uint32_t(vp.x + vp.w); x += 5) {
                const auto want = mode == 1 ? reference.dosbox(x + 0.5, y + 0.5, vp) : reference.hyllian(x + 0.5, y + 0.5, vp);
                const std::uint8_t* p = &out[(y * 80 + x) * 4];
                EXPECT_NEAR(p[2], std::lround(want[0] * 255), kTolerance) << x << "," << y;
                EXPECT_NEAR(p[1], std::lround(want[1] * 255), kTolerance) << x << "," << y;
                EXPECT_NEAR(p[0], std::lround(want[2] * 255), kTolerance) << x << "," << y;
                ++compared;
            }
        EXPECT_GT(compared, 100);
    }
    render::crt_filter_destroy(crt);
}

TEST_F(PostPassTest, CrtApplyIgnoresMissingPieces) {
    render::CrtFilter* crt =
        render::crt_filter_create_for_format(device, gpu::TextureFormat::R8G8B8A8Unorm, gpu::Filter::Linear);
    ASSERT_NE(crt, nullptr);
    EXPECT_TRUE(render::crt_filter_set_texture_filter(crt, gpu::Filter::Nearest));
    gpu::Texture* source = source_of(2, 2, picture(2, 2, [](std::uint32_t, std::uint32_t) { return 0xFFFFFFFFu; }));
    gpu::Texture* target = target_of(4, 4);
    gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
    render::crt_filter_apply(crt, 0, cb, source, 2, 2, target, 0, 0, 4, 4);
    render::crt_filter_apply(crt, 3, cb, source, 2, 2, target, 0, 0, 4, 4);
    render::crt_filter_apply(crt, 1, cb, nullptr, 2, 2, target, 0, 0, 4, 4);
    render::crt_filter_apply(crt, 1, cb, source, 2, 2, target, 0, 0, 0, 4);
    finish(cb);
    EXPECT_EQ(render::crt_filter_create(device, nullptr, gpu::Filter::Linear), nullptr);
    render::crt_filter_destroy(crt);
    render::crt_filter_destroy(nullptr);
}

}  // namespace
}  // namespace voidhaul
