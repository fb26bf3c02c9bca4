#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// SHA-256 (FIPS 180-4): incremental hasher, one-shot digest and lower-case hex text.
namespace voidhaul::sha256 {

using Digest = std::array<unsigned char, 32>;

class Hasher {
public:
    Hasher();
    void update(const unsigned char* data, std::size_t size);
    // Once: the hasher is spent afterwards.
    Digest finish();

private:
    void compress(const unsigned char* block64);

    std::array<std::uint32_t, 8> state;
    unsigned char block[64];
    std::size_t block_len = 0;
    std::uint64_t total_len = 0;
};

Digest digest(const unsigned char* data, std::size_t size);
std::string to_hex(const Digest& digest);
std::string hex_digest(const unsigned char* data, std::size_t size);

}  // namespace voidhaul::sha256
