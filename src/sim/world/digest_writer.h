#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/values/matrix3x3.h"
#include "sim/values/vector3.h"
#include "util/sha256.h"

// The byte stream the simulation digests hash: each value in a fixed layout, so two runs that
// hold the same values give the same digest.
namespace voidhaul::sim {

// Little-endian bytes of each value, so that the digest means the same on every host.
class DigestWriter {
public:
    void u8(std::uint8_t v) { bytes(&v, 1); }
    void b(bool v) { u8(v ? 1 : 0); }
    void u16(std::uint16_t v) { le(v, 2); }
    void u32(std::uint32_t v) { le(v, 4); }
    void u64(std::uint64_t v) { le(v, 8); }
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void text(const std::string& s) {
        u64(s.size());
        bytes(reinterpret_cast<const unsigned char*>(s.data()), s.size());
    }
    void vec(const Vector3& v) {
        f32(v.x);
        f32(v.y);
        f32(v.z);
    }
    void mat(const Matrix3x3& m) {
        for (const float f : m.m) f32(f);
    }
    template <class T, class F>
    void list(const std::vector<T>& items, F each) {
        u64(items.size());
        for (const T& item : items) each(*this, item);
    }
    sha256::Digest finish() { return hasher_.finish(); }

private:
    void le(std::uint64_t v, int n) {
        unsigned char out[8];
        for (int i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(v >> (8 * i));
        bytes(out, static_cast<std::size_t>(n));
    }
    void bytes(const unsigned char* data, std::size_t size) { hasher_.update(data, size); }

    sha256::Hasher hasher_;
};

}  // namespace voidhaul::sim
