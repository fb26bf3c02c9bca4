#include "formats/saves/savegame_tree.h"

#include "fixtures/byte_writer.h"
#include "fixtures/iff_writer.h"
#include "fixtures/save_builder.h"

#include <gtest/gtest.h>

namespace voidhaul::savegame {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;
using fixtures::iff_chunk;
using fixtures::iff_form;

fixtures::IffNode odd_leaf(std::string tag, Bytes data, std::uint8_t pad) {
    fixtures::IffNode n = iff_chunk(std::move(tag), std::move(data));
    n.pad_value = pad;
    return n;
}

// A PLAY record with odd leaves whose pad bytes are not 0, LIST and CAT leaves, a nested form,
// ending in an odd leaf as a stored record does.
fixtures::IffNode sample_tree() {
    return iff_form("PLAY", {odd_leaf("SCOR", {1, 2, 3}, 0xAA), iff_chunk("LIST", Bytes{9, 9}),
                             iff_form("INNR", {odd_leaf("CAT ", {7}, 0x55), iff_chunk("KILL", Bytes(18, 2))}),
                             odd_leaf("LAST", {4, 5, 6, 7, 8}, 0x11)});
}

IffNode node_leaf(std::string tag, std::vector<std::uint8_t> payload) {
    IffNode n;
    n.tag = std::move(tag);
    n.payload = std::move(payload);
    return n;
}

IffNode node_form(std::string type, std::vector<IffNode> children) {
    IffNode n;
    n.tag = "FORM";
    n.form_type = std::move(type);
    n.children = std::move(children);
    return n;
}

TEST(SaveTree, StoredRecordRoundTripsByteForByte) {
    const Bytes stored = fixtures::stored_form(sample_tree());
    ASSERT_EQ(stored.size() + 1, std::size_t{stored[7]} + 8);  // the root size counts the missing pad byte
    const auto root = parse_iff_blob(stored);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->form_type, "PLAY");
    ASSERT_EQ(root->children.size(), 4u);
    EXPECT_EQ(root->children[0].pad, 0xAA);
    EXPECT_EQ(root->children[1].tag, "LIST");
    EXPECT_TRUE(root->children[1].children.empty());
    EXPECT_EQ(root->children[2].children[0].tag, "CAT ");
    EXPECT_EQ(root->children[2].children[0].pad, 0x55);
    EXPECT_EQ(serialize_iff_blob(*root), stored);
}

TEST(SaveTree, RecordWithItsFinalPadByteComesBackWithoutIt) {
    const Bytes full = fixtures::write_iff(sample_tree());
    const auto root = parse_iff_blob(full);
    ASSERT_TRUE(root);
    const Bytes out = serialize_iff_blob(*root);
    EXPECT_EQ(out, Bytes(full.begin(), full.end() - 1));
    // Whatever the dropped byte held, the tree parses again from its own bytes to itself.
    EXPECT_EQ(root->children.back().pad, 0);
    EXPECT_EQ(parse_iff_blob(out), root);
}

TEST(SaveTree, EmptyFormIsTwelveBytes) {
    const Bytes empty = fixtures::write_iff(iff_form("MSSN", {}));
    const auto root = parse_iff_blob(empty);
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->children.empty());
    EXPECT_EQ(serialize_iff_blob(*root), empty);
    EXPECT_EQ(empty.size(), 12u);
}

TEST(SaveTree, MalformedBlobsGiveNoTree) {
    const Bytes good = fixtures::stored_form(sample_tree());
    auto with_root_size = [&](std::uint32_t size) {
        Bytes b = good;
        b[4] = static_cast<std::uint8_t>(size >> 24);
        b[5] = static_cast<std::uint8_t>(size >> 16);
        b[6] = static_cast<std::uint8_t>(size >> 8);
        b[7] = static_cast<std::uint8_t>(size);
        return b;
    };
    fixtures::IffNode small = iff_form("PLAY", {iff_form("INNR", {})});
    small.children[0].declared_size = 2;
    fixtures::IffNode tight = iff_form("PLAY", {iff_form("INNR", {iff_chunk("ODD ", Bytes{1})}), iff_chunk("NEXT", Bytes{2, 2})});
    tight.children[0].declared_size = 4 + 8 + 1;  // the inner odd leaf's pad byte lies outside its form
    fixtures::IffNode overfull = iff_form("PLAY", {iff_form("INNR", {iff_chunk("LEAF", Bytes{1, 2})}), iff_chunk("NEXT", Bytes{2, 2})});
    overfull.children[0].declared_size = 4 + 8 + 2 + 2;  // the children do not fill their form
    const struct {
        const char* name;
        Bytes blob;
    } cases[] = {
        {"eleven bytes", fixtures::truncated(fixtures::write_iff(iff_form("MSSN", {})), 11)},
        {"root size two too large", with_root_size(static_cast<std::uint32_t>(good.size()) - 8 + 2)},
        {"root size one too small", with_root_size(static_cast<std::uint32_t>(good.size()) - 8 - 1)},
        {"two top-level chunks", fixtures::write_iff(std::vector<fixtures::IffNode>{iff_form("A   ", {}), iff_form("B   ", {})})},
        {"a top-level leaf", fixtures::write_iff(iff_chunk("LEAF", Bytes(8, 1)))},
        {"form with size below 4", fixtures::write_iff(small)},
        {"odd leaf without room for its pad byte", fixtures::write_iff(tight)},
        {"children short of their form", fixtures::write_iff(overfull)},
        {"cut inside an even final leaf",
         fixtures::truncated(fixtures::write_iff(iff_form("PLAY", {iff_chunk("SCOR", Bytes(18, 1))})), 8 + 4 + 8 + 17)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(parse_iff_blob(c.blob));
    }
}

TEST(SaveTree, NestingBeyondTheCapIsRefused) {
    // `depth` forms inside each other around one 2-byte leaf, written flat (a tree of nodes
    // this deep would itself exhaust the stack).
    auto nested = [](std::size_t depth) {
        ByteWriter w;
        for (std::size_t level = 0; level < depth; ++level) {
            w.str("FORM").u32_be(static_cast<std::uint32_t>(4 + 12 * (depth - level - 1) + 10)).str("DEEP");
        }
        return w.str("LEAF").u32_be(2).u8(1).u8(2).take();
    };
    EXPECT_TRUE(parse_iff_blob(nested(kMaxIffDepth)));
    EXPECT_FALSE(parse_iff_blob(nested(kMaxIffDepth + 1)));
    // Deep enough to exhaust the stack without the cap.
    EXPECT_FALSE(parse_iff_blob(nested(200'000)));
}

TEST(SaveTree, BuiltNodesFillShortTagsAndIgnoreTheOtherKind) {
    IffNode root = node_form("AB", {node_leaf("XY", {1, 2}), node_form("TOOLONG", {})});
    root.children[0].children.push_back(node_leaf("GONE", {5, 5}));  // children of a leaf
    root.children[1].payload = {9, 9, 9};                            // payload of a form
    root.children.push_back(node_leaf("LONGER", {3}));
    const Bytes expected = ByteWriter()
                               .str("FORM").u32_be(4 + 10 + 12 + 10)
                               .str("AB  ")
                               .str("XY  ").u32_be(2).u8(1).u8(2)
                               .str("FORM").u32_be(4).str("TOOL")
                               .str("LONG").u32_be(1).u8(3)  // final pad byte left out
                               .take();
    EXPECT_EQ(serialize_iff_blob(root), expected);
}

TEST(SaveTree, FindChildMatchesTagAndOptionalFormType) {
    IffNode root = node_form("REAL", {node_leaf("FORM", {}), node_form("WEAP", {}), node_form("FITE", {})});
    EXPECT_EQ(find_child(root, "FORM", ""), &root.children[0]);
    EXPECT_EQ(find_child(root, "FORM", "FITE"), &root.children[2]);
    EXPECT_EQ(find_child(root, "FORM", "NONE"), nullptr);
    EXPECT_EQ(find_child(root, "CTRL", ""), nullptr);
    find_child(root, "FORM", "FITE")->children.push_back(node_leaf("CTRL", {1}));
    EXPECT_EQ(root.children[2].children.size(), 1u);
}

// A stored form of more chunks than any stock record can hold is not a tree: each chunk
// would be a node of some hundred bytes (870 MB for 50 MB of empty chunks).
TEST(SaveTree, BlobOfTooManyChunksIsRefused) {
    const auto blob = [](std::size_t chunks) {
        fixtures::ByteWriter w;
        w.str("FORM").u32_be(static_cast<std::uint32_t>(4 + 8 * chunks)).str("REAL");
        for (std::size_t i = 0; i < chunks; ++i) w.str("NAVQ").u32_be(0);
        return w.take();
    };
    EXPECT_TRUE(parse_iff_blob(blob(kMaxIffNodes - 1)));
    EXPECT_FALSE(parse_iff_blob(blob(kMaxIffNodes)));
}

}  // namespace
}  // namespace voidhaul::savegame
