#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The records of a stock save that are IFF FORM trees (PLAY, SSSS, REAL, every carried MSSN),
// held as nodes that keep every byte: raw tag and form type, leaf data, child order and the
// value of each pad byte, so an unchanged tree serializes to the bytes it was parsed from.
//   chunk: char tag[4], u32 size (big-endian, header and own pad byte not counted), data, one
//   pad byte after an odd size. Tag "FORM": char type[4], then the children back to back.
// A whole record leaves out the pad byte of its very last leaf while every enclosing size
// still counts it, so the root size says one byte more than the record holds.
namespace voidhaul::savegame {

struct IffNode {
    std::string tag;                    // the four tag bytes as read; "FORM" makes a form
    std::string form_type;              // a form's four type bytes; empty for a leaf
    std::vector<std::uint8_t> payload;  // a leaf's data; never written for a form
    std::vector<IffNode> children;      // a form's children in file order; never written for a leaf
    std::uint8_t pad = 0;               // the pad byte after an odd-sized chunk, as read

    bool operator==(const IffNode&) const = default;
};

// A leaf with its data, and a form with its children, for the writers.
IffNode leaf_node(const char* tag, std::vector<std::uint8_t> payload);
IffNode form_node(const char* form_type, std::vector<IffNode> children);

// At most this many forms inside each other: the stock records nest four deep, and a crafted
// record must not run the parser out of stack.
inline constexpr std::size_t kMaxIffDepth = 64;
// At most this many chunks in one tree: a stock record stays below 64 KiB (the chunk table
// holds 16-bit offsets), so below 8,192 chunks, while a large crafted blob of 8-byte chunks
// would otherwise become millions of nodes of some hundred bytes each.
inline constexpr std::size_t kMaxIffNodes = std::size_t{1} << 16;

// The root form of a blob holding exactly one well-formed form of at most kMaxIffNodes
// chunks, with or without the pad byte of its last leaf; nothing otherwise (a blob one byte short whose last leaf is even-sized was
// cut inside its data).
std::optional<IffNode> parse_iff_blob(std::span<const std::uint8_t> blob);

// The bytes of the tree in the stock record convention (no pad byte after the final leaf).
std::vector<std::uint8_t> serialize_iff_blob(const IffNode& root);

// The first child with the tag and, when `form_type` is not empty, that form type.
IffNode* find_child(IffNode& node, const std::string& tag, const std::string& form_type);
const IffNode* find_child(const IffNode& node, const std::string& tag, const std::string& form_type);

}  // namespace voidhaul::savegame
