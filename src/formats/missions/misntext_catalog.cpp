#include "formats/missions/misntext_catalog.h"

#include "formats/archive/chunk_reader.h"

#include <optional>
#include <stdexcept>

namespace voidhaul::misntext {

namespace {

std::optional<Category> category_of_form(const std::string& type) {
    static constexpr struct {
        const char* form;
        Category category;
    } kForms[] = {
        {"PTRL", Category::patrol}, {"SCOU", Category::scout},   {"DFND", Category::defend},
        {"CRGO", Category::cargo},  {"ATAK", Category::attack},  {"BNTY", Category::bounty},
        {"SMGL", Category::smuggle}, {"SPY ", Category::spy},    {"SABO", Category::sabotage},
    };
    for (const auto& f : kForms) {
        if (type == f.form) return f.category;
    }
    return std::nullopt;
}

std::string text_of(std::span<const std::uint8_t> p) {
    if (!p.empty() && p.back() == 0) p = p.first(p.size() - 1);
    return std::string(p.begin(), p.end());
}

// NAME: names separated by NUL bytes; empty pieces are skipped.
std::vector<std::string> names_of(std::span<const std::uint8_t> p) {
    std::vector<std::string> names;
    std::string current;
    for (const std::uint8_t b : p) {
        if (b == 0) {
            if (!current.empty()) names.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(static_cast<char>(b));
        }
    }
    if (!current.empty()) names.push_back(std::move(current));
    return names;
}

}  // namespace

// FORM MISN holds FORM ENMY and FORM CORP (NAME chunks: NUL-separated names, the last chunk
// wins) and one FORM per category (SMRY: the summary, the last one wins; COPY: board texts in
// order). A text drops one trailing NUL and keeps every other byte.
MisnTextCatalog parse_misntext(std::span<const std::uint8_t> bytes) {
    const iff::ChunkList top = iff::top_level(bytes);
    if (top.empty()) throw std::runtime_error("MISNTEXT.IFF: no top-level FORM MISN");
    const iff::Chunk root = top.front();
    if (!root.is_form || root.form_type != "MISN") throw std::runtime_error("MISNTEXT.IFF: no top-level FORM MISN");
    MisnTextCatalog catalog;
    for (const iff::Chunk& form : iff::children_of(bytes, root)) {
        if (!form.is_form) continue;
        if (form.form_type == "ENMY" || form.form_type == "CORP") {
            std::vector<std::string>& list = form.form_type == "ENMY" ? catalog.enemies : catalog.clients;
            for (const iff::Chunk& c : iff::children_of(bytes, form)) {
                if (!c.is_form && c.tag == "NAME") list = names_of(iff::payload_of(bytes, c));
            }
            continue;
        }
        const std::optional<Category> category = category_of_form(form.form_type);
        if (!category) continue;
        MisnTextEntry entry;
        for (const iff::Chunk& c : iff::children_of(bytes, form)) {
            if (c.is_form) continue;
            if (c.tag == "SMRY") entry.summary = text_of(iff::payload_of(bytes, c));
            if (c.tag == "COPY") entry.copies.push_back(text_of(iff::payload_of(bytes, c)));
        }
        catalog.entries[static_cast<std::uint32_t>(*category)] = std::move(entry);
    }
    return catalog;
}

}  // namespace voidhaul::misntext
