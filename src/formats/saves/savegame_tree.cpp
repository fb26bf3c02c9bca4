#include "formats/saves/savegame_tree.h"

#include "formats/archive/iff.h"
#include "util/byte_cursor.h"

namespace voidhaul::savegame {

namespace {

std::string four(const std::uint8_t* bytes) { return std::string(reinterpret_cast<const char*>(bytes), 4); }

// The chunks of the cursor's bytes, which they must fill exactly. `depth` counts the enclosing
// forms; `nodes_left` is what the whole tree may still hold.
bool parse_children(ByteCursor cur, std::vector<IffNode>& out, std::size_t depth, std::size_t& nodes_left) {
    if (cur.at_end()) return true;
    if (depth > kMaxIffDepth) return false;
    while (!cur.at_end()) {
        if (nodes_left == 0) return false;
        --nodes_left;
        iff::ChunkHeader header;
        if (!iff::read_chunk_header(cur, header) || (header.is_form() && header.size < 4)) return false;
        IffNode node;
        node.tag = four(header.tag);
        ByteCursor data = cur.sub(header.is_form() ? header.size - 4 : header.size);
        if (header.size & 1) node.pad = cur.u8().value_or(0);
        if (cur.failed()) return false;
        if (header.is_form()) {
            node.form_type = four(header.form_type);
            if (!parse_children(data, node.children, depth + 1, nodes_left)) return false;
        } else {
            node.payload.assign(data.rest().begin(), data.rest().end());
        }
        out.push_back(std::move(node));
    }
    return true;
}

void put_four(std::vector<std::uint8_t>& out, const std::string& text) {
    for (std::size_t i = 0; i < 4; ++i) out.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0x20);
}

void emit(const IffNode& node, std::vector<std::uint8_t>& out) {
    put_four(out, node.tag);
    const std::size_t size_at = out.size();
    out.insert(out.end(), 4, 0);
    if (node.tag == "FORM") {
        put_four(out, node.form_type);
        for (const IffNode& child : node.children) emit(child, out);
    } else {
        out.insert(out.end(), node.payload.begin(), node.payload.end());
    }
    const auto size = static_cast<std::uint32_t>(out.size() - size_at - 4);
    out[size_at] = static_cast<std::uint8_t>(size >> 24);
    out[size_at + 1] = static_cast<std::uint8_t>(size >> 16);
    out[size_at + 2] = static_cast<std::uint8_t>(size >> 8);
    out[size_at + 3] = static_cast<std::uint8_t>(size);
    if (size & 1) out.push_back(node.pad);
}

// The leaf reached by following the last child from the root; null when a form ends empty.
const IffNode* final_leaf(const IffNode& root) {
    const IffNode* node = &root;
    while (node->tag == "FORM") {
        if (node->children.empty()) return nullptr;
        node = &node->children.back();
    }
    return node;
}

bool last_leaf_is_odd(const IffNode& root) {
    const IffNode* leaf = final_leaf(root);
    return leaf && (leaf->payload.size() & 1);
}

}  // namespace

std::optional<IffNode> parse_iff_blob(std::span<const std::uint8_t> blob) {
    ByteCursor cur(blob);
    iff::ChunkHeader root;
    if (!iff::read_chunk_header(cur, root) || !root.is_form()) return std::nullopt;
    const std::uint64_t declared = std::uint64_t{root.size} + 8;
    std::vector<std::uint8_t> copy(blob.begin(), blob.end());
    const bool pad_missing = declared == std::uint64_t{blob.size()} + 1;
    if (pad_missing) {
        copy.push_back(0);
    } else if (declared != blob.size()) {
        return std::nullopt;
    }
    std::vector<IffNode> top;
    std::size_t nodes_left = kMaxIffNodes;
    if (!parse_children(ByteCursor(copy), top, 0, nodes_left) || top.size() != 1 || top[0].tag != "FORM") {
        return std::nullopt;
    }
    // The one missing byte must be the final leaf's pad byte; a record cut inside its data is
    // not mended with a 0.
    if (pad_missing && !last_leaf_is_odd(top[0])) return std::nullopt;
    // The final pad byte is never written back, so a value it had is not kept either: the tree
    // then parses again from its own bytes to an equal tree.
    IffNode* node = &top[0];
    while (node->tag == "FORM" && !node->children.empty()) node = &node->children.back();
    if (node->tag != "FORM") node->pad = 0;
    return std::move(top[0]);
}

std::vector<std::uint8_t> serialize_iff_blob(const IffNode& root) {
    std::vector<std::uint8_t> out;
    emit(root, out);
    if (last_leaf_is_odd(root)) out.pop_back();
    return out;
}

IffNode* find_child(IffNode& node, const std::string& tag, const std::string& form_type) {
    for (IffNode& child : node.children) {
        if (child.tag == tag && (form_type.empty() || child.form_type == form_type)) return &child;
    }
    return nullptr;
}

const IffNode* find_child(const IffNode& node, const std::string& tag, const std::string& form_type) {
    return find_child(const_cast<IffNode&>(node), tag, form_type);
}

IffNode leaf_node(const char* tag, std::vector<std::uint8_t> payload) {
    IffNode n;
    n.tag = tag;
    n.payload = std::move(payload);
    return n;
}

IffNode form_node(const char* form_type, std::vector<IffNode> children) {
    IffNode n;
    n.tag = "FORM";
    n.form_type = form_type;
    n.children = std::move(children);
    return n;
}

}  // namespace voidhaul::savegame
