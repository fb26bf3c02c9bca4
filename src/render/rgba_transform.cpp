#include "render/rgba_transform.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace voidhaul::render {

namespace {

// One source pixel's share of an output pixel along one axis, in source pixels (not
// normalised: a whole output pixel's spans sum to 1 / f).
struct Span {
    std::int32_t index = 0;
    double weight = 0;
};

// Four doubles a pixel: red, green, blue times alpha, and alpha, all in 0..1.
std::vector<double> premultiplied(const RgbaImage& image) {
    std::vector<double> out(image.pixels.size());
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        const double a = image.pixels[i + 3] / 255.0;
        for (int k = 0; k < 3; ++k) out[i + k] = image.pixels[i + k] / 255.0 * a;
        out[i + 3] = a;
    }
    return out;
}

std::vector<std::vector<Span>> spans(std::int32_t length, std::int32_t output_length, double f) {
    std::vector<std::vector<Span>> out(static_cast<std::size_t>(output_length));
    for (std::int32_t i = 0; i < output_length; ++i) {
        const double s = i / f;
        const double e = (i + 1) / f;
        const auto first = static_cast<std::int32_t>(std::max(0.0, std::floor(s)));
        const auto last = static_cast<std::int32_t>(std::min<double>(std::ceil(e), length));
        for (std::int32_t j = first; j < last; ++j) {
            const double weight = std::min<double>(j + 1, e) - std::max<double>(j, s);
            if (weight > 0) out[static_cast<std::size_t>(i)].push_back({j, weight});
        }
    }
    return out;
}

// Output size of ceil(v - 1e-9), at least 1; nothing when it would not fit an int32.
std::optional<std::int32_t> output_size(double v) {
    const double n = std::ceil(v - 1e-9);
    if (!(n < 2147483647.0)) return std::nullopt;
    return std::max(1, static_cast<std::int32_t>(n));
}

std::uint8_t colour_byte(double v) { return static_cast<std::uint8_t>(std::clamp(std::floor(v * 255 + 0.5), 0.0, 255.0)); }

}  // namespace

RgbaImage resample_rgba_box(const RgbaImage& image, double factor) {
    if (!has_exact_pixels(image) || !(factor > 0) || !std::isfinite(factor)) return {};
    const auto out_w = output_size(image.width * factor);
    const auto out_h = output_size(image.height * factor);
    if (!out_w || !out_h) return {};
    const auto columns = spans(image.width, *out_w, factor);
    const auto rows = spans(image.height, *out_h, factor);
    const std::vector<double> src = premultiplied(image);
    const double f2 = factor * factor;
    RgbaImage out = blank_rgba(*out_w, *out_h);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < columns.size(); ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (const Span& row : rows[y]) {
                for (const Span& column : columns[x]) {
                    const double* p = src.data() + (std::size_t(row.index) * std::size_t(image.width) + std::size_t(column.index)) * 4;
                    const double q = column.weight * row.weight;
                    for (int k = 0; k < 4; ++k) sum[k] += p[k] * q;
                }
            }
            double a = sum[3] * f2;
            std::uint8_t* d = out.pixels.data() + (y * columns.size() + x) * 4;
            if (a >= 1) {
                d[3] = 255;
                a = 1;
            } else {
                const double alpha = std::floor(a * 255 + 0.5);
                if (alpha <= 0) continue;
                d[3] = static_cast<std::uint8_t>(alpha);
            }
            for (int k = 0; k < 3; ++k) d[k] = colour_byte(f2 * sum[k] / a);
        }
    }
    return out;
}

RgbaImage rotate_rgba(const RgbaImage& image, double degrees) {
    if (!has_exact_pixels(image) || !std::isfinite(degrees)) return {};
    const std::int32_t w = image.width;
    const std::int32_t h = image.height;
    const double turns = degrees / 90.0;
    const double q = std::round(turns);
    if (std::fabs(turns - q) <= 1e-9) {
        const int k = static_cast<int>(std::fmod(q, 4.0)) & 3;
        RgbaImage out = (k & 1) ? blank_rgba(h, w) : blank_rgba(w, h);
        for (std::int32_t y = 0; y < out.height; ++y) {
            for (std::int32_t x = 0; x < out.width; ++x) {
                std::int32_t sx = x;
                std::int32_t sy = y;
                if (k == 1) {
                    sx = w - 1 - y;
                    sy = x;
                } else if (k == 2) {
                    sx = w - 1 - x;
                    sy = h - 1 - y;
                } else if (k == 3) {
                    sx = y;
                    sy = h - 1 - x;
                }
                std::copy_n(image.pixels.begin() + (std::size_t(sy) * std::size_t(w) + std::size_t(sx)) * 4, 4,
                            out.pixels.begin() + (std::size_t(y) * std::size_t(out.width) + std::size_t(x)) * 4);
            }
        }
        return out;
    }

    const double s = std::sin(degrees * 0.017453292519943295);
    const double c = std::cos(degrees * 0.017453292519943295);
    const auto out_w = output_size(std::fabs(h * s) + std::fabs(w * c));
    const auto out_h = output_size(std::fabs(h * c) + std::fabs(w * s));
    if (!out_w || !out_h) return {};
    RgbaImage out = blank_rgba(*out_w, *out_h);
    const std::vector<double> src = premultiplied(image);
    const auto sample = [&](std::int64_t x, std::int64_t y, int k) {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0.0;
        return src[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + std::size_t(k)];
    };
    for (std::int32_t i = 0; i < out.height; ++i) {
        for (std::int32_t j = 0; j < out.width; ++j) {
            const double dx = j + 0.5 - out.width / 2.0;
            const double dy = i + 0.5 - out.height / 2.0;
            const double sx = c * dx - s * dy + w / 2.0 - 0.5;
            const double sy = s * dx + c * dy + h / 2.0 - 0.5;
            const double fx = std::floor(sx);
            const double fy = std::floor(sy);
            const auto x0 = static_cast<std::int64_t>(fx);
            const auto y0 = static_cast<std::int64_t>(fy);
            const double u = sx - fx;
            const double v = sy - fy;
            double p[4];
            for (int k = 0; k < 4; ++k) {
                p[k] = (sample(x0, y0, k) * (1 - u) + sample(x0 + 1, y0, k) * u) * (1 - v) +
                       (sample(x0, y0 + 1, k) * (1 - u) + sample(x0 + 1, y0 + 1, k) * u) * v;
            }
            const double alpha = std::floor(p[3] * 255 + 0.5);
            if (alpha <= 0) continue;
            std::uint8_t* d = out.pixels.data() + (std::size_t(i) * std::size_t(out.width) + std::size_t(j)) * 4;
            d[3] = static_cast<std::uint8_t>(std::min(alpha, 255.0));
            for (int k = 0; k < 3; ++k) d[k] = colour_byte(p[k] / p[3]);
        }
    }
    return out;
}

}  // namespace voidhaul::render
