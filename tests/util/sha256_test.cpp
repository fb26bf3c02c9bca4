#include "util/sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voidhaul::sha256 {
namespace {

const unsigned char* bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Reference digests of runs of 'a' (from an independent implementation) and of the FIPS examples.
const struct { const char* name; std::string input; const char* hex; } kVectors[] = {
    {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"two blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"55 bytes", std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
    {"56 bytes", std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
    {"63 bytes", std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
    {"64 bytes", std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    {"65 bytes", std::string(65, 'a'), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
    {"1000 bytes", std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
};

TEST(Sha256, KnownDigests) {
    for (const auto& v : kVectors) {
        SCOPED_TRACE(v.name);
        EXPECT_EQ(hex_digest(bytes(v.input), v.input.size()), v.hex);
        EXPECT_EQ(to_hex(digest(bytes(v.input), v.input.size())), v.hex);
    }
}

TEST(Sha256, PiecewiseFeedingMatchesOneShot) {
    std::string message;
    for (int i = 0; i < 777; ++i) message.push_back(static_cast<char>(i * 31 + 7));
    const Digest whole = digest(bytes(message), message.size());
    for (const std::size_t piece : {1u, 3u, 55u, 63u, 64u, 65u, 200u}) {
        SCOPED_TRACE(piece);
        Hasher hasher;
        for (std::size_t pos = 0; pos < message.size(); pos += piece) {
            hasher.update(bytes(message) + pos, std::min(piece, message.size() - pos));
            hasher.update(nullptr, 0);  // empty pieces change nothing
        }
        EXPECT_EQ(hasher.finish(), whole);
    }
}

TEST(Sha256, HexIsLowerCaseAndFullLength) {
    Digest d{};
    for (std::size_t i = 0; i < d.size(); ++i) d[i] = static_cast<unsigned char>(0xF0 + (i % 16));
    const std::string hex = to_hex(d);
    ASSERT_EQ(hex.size(), 64u);
    EXPECT_EQ(hex.substr(0, 6), "f0f1f2");
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
}

}  // namespace
}  // namespace voidhaul::sha256
