#include "formats/tables/comodtyp.h"

#include "formats/archive/chunk_reader.h"
#include "formats/archive/iff.h"
#include "formats/saves/savegame_bases.h"
#include "util/byte_cursor.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace voidhaul::comodtyp {

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kInfoBytes = 4;
constexpr std::size_t kTableBytes = 38;  // u16 base value, nine 4-byte category records
constexpr std::size_t kCategoryRecords = 9;
constexpr std::size_t kFromColumns = 9;
constexpr std::size_t kSellColumns = 40;
constexpr std::size_t kDestBytes = 25;
constexpr std::size_t kDestGroups = 4;
constexpr std::size_t kDestSlots = 5;
constexpr std::size_t kDestCandidates = 6;
constexpr std::uint8_t kNoCandidate = 255;
constexpr std::int32_t kUntraded = -1;
constexpr std::size_t kIconHeaderBytes = 9;

std::int32_t clamp_i32(std::int64_t v) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Prices never go below 0 nor past the 32-bit range, whatever a modded row holds.
std::int32_t clamp_price(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int32_t>::max()));
}

std::optional<iff::Chunk> leading_form(Bytes bytes, const char* type) {
    const auto top = iff::iter_chunks(bytes, 0, bytes.size());
    if (top.empty() || !top.front().is_form || top.front().form_type != type) return std::nullopt;
    return top.front();
}

// Nine records after the leading u16: u8 category, u8 (unused), i16 value.
void read_category_records(ByteCursor& table, std::map<Category, std::int32_t>& into) {
    for (std::size_t k = 0; k < kCategoryRecords; ++k) {
        const Category category = table.u8().value_or(0);
        table.skip(1);
        into[category] = table.i16_le().value_or(0);
    }
}

std::optional<std::int32_t> traded_spread(const CommodityEntry& entry, Category category) {
    const auto it = entry.category_prices.find(category);
    if (it == entry.category_prices.end() || it->second == kUntraded) return std::nullopt;
    return it->second;
}

// Columns of `stride` bytes: keys in row 0, maxima in row 1, candidates from row 2 on.
std::vector<MissionDestinationTables::Column> read_columns(Bytes p, std::size_t stride) {
    std::vector<MissionDestinationTables::Column> cols(stride);
    for (std::size_t c = 0; c < stride; ++c) cols[c].key = p[c];
    if (p.size() < 3 * stride) return cols;
    const std::size_t rows = p.size() / stride;
    for (std::size_t c = 0; c < stride; ++c) {
        const std::size_t max = p[stride + c];
        for (std::size_t r = 2; r < rows; ++r) {
            const std::uint8_t v = p[stride * r + c];
            if (v != kNoCandidate && cols[c].values.size() < max) cols[c].values.push_back(v);
        }
    }
    return cols;
}

// DEST: five slot categories, twenty maxima (group g, slot s at 5 + 5g + s), then for each
// group six rows of five candidates (25 + 30g + 5m + s).
void read_dest(Bytes p, MissionDestinationTables& out) {
    out.dest_categories.assign(p.begin(), p.begin() + kDestSlots);
    for (std::size_t g = 0; g < kDestGroups; ++g) {
        for (std::size_t s = 0; s < kDestSlots; ++s) {
            const std::size_t max = p[kDestSlots + kDestSlots * g + s];
            auto& list = out.dest_bases[g][s];
            for (std::size_t m = 0; m < kDestCandidates; ++m) {
                const std::size_t at = kDestBytes + 30 * g + 5 * m + s;
                if (at >= p.size()) break;
                if (p[at] != kNoCandidate && list.size() < max) list.push_back(p[at]);
            }
        }
    }
}

}  // namespace

// COMODTYP.IFF: FORM COMD holding one FORM COMM per commodity:
//   LABL name (one trailing NUL dropped)
//   INFO (4+): u16 (unused), i16 group
//   COST (38+): u16 base price, nine records: u8 category, u8, i16 spread
//   AVAL (38+): i16 base stock, nine records: u8 category, u8, i16 stock level
// Chunks are read in order; a later one overwrites what it sets, shorter ones are ignored.
std::vector<CommodityEntry> parse_comodtyp(Bytes bytes) {
    const auto comd = leading_form(bytes, "COMD");
    if (!comd) throw std::runtime_error("COMODTYP.IFF: no top-level FORM COMD");
    std::vector<CommodityEntry> out;
    const auto forms = iff::children_of(bytes, *comd);
    for (const iff::Chunk& comm : forms) {
        if (!comm.is_form || comm.form_type != "COMM") continue;
        CommodityEntry entry;
        const auto parts = iff::children_of(bytes, comm);
        for (const iff::Chunk& c : parts) {
            if (c.is_form) continue;
            const Bytes p = iff::payload_of(bytes, c);
            if (c.tag == "LABL") {
                const std::size_t n = (!p.empty() && p.back() == 0) ? p.size() - 1 : p.size();
                entry.name.assign(reinterpret_cast<const char*>(p.data()), n);
            } else if (c.tag == "INFO" && p.size() >= kInfoBytes) {
                entry.group = ByteCursor(p).from(2).i16_le().value_or(0);
            } else if (c.tag == "COST" && p.size() >= kTableBytes) {
                ByteCursor table(p);
                entry.base_price = table.u16_le().value_or(0);
                read_category_records(table, entry.category_prices);
            } else if (c.tag == "AVAL" && p.size() >= kTableBytes) {
                ByteCursor table(p);
                entry.base_stock = table.i16_le().value_or(0);
                read_category_records(table, entry.category_stock);
            }
        }
        out.push_back(std::move(entry));
    }
    return out;
}

// FORM MDAT: FROM (nine columns of price categories), SELL (forty columns of commodity ids),
// DEST (destination slots and their base codes). Candidate bytes of 255 are empty.
MissionDestinationTables parse_mission_destination_tables(Bytes bytes) {
    MissionDestinationTables out;
    const auto top = iff::iter_chunks(bytes, 0, bytes.size());
    std::optional<iff::Chunk> mdat;
    for (const iff::Chunk& c : top) {
        if (c.is_form && c.form_type == "MDAT") mdat = c;
    }
    if (!mdat) return out;
    const auto parts = iff::children_of(bytes, *mdat);
    for (const iff::Chunk& c : parts) {
        if (c.is_form) continue;
        const Bytes p = iff::payload_of(bytes, c);
        if (c.tag == "FROM" && p.size() >= 2 * kFromColumns) {
            out.from = read_columns(p, kFromColumns);
        } else if (c.tag == "SELL" && p.size() >= 2 * kSellColumns) {
            out.sell = read_columns(p, kSellColumns);
        } else if (c.tag == "DEST" && p.size() >= kDestBytes) {
            read_dest(p, out);
        }
    }
    return out;
}

// COMMSTUF.IFF: FORM COMD holding FORM ITRN forms; every chunk of an ITRN is one slot, and an
// INFO of more than 8 bytes holds a 9-byte header and the picture's SHP image.
std::vector<std::optional<shp::Image>> parse_commodity_icons(Bytes bytes) {
    const auto comd = leading_form(bytes, "COMD");
    if (!comd) throw std::runtime_error("COMMSTUF.IFF: no top-level FORM COMD");
    std::vector<std::optional<shp::Image>> out;
    const auto forms = iff::children_of(bytes, *comd);
    for (const iff::Chunk& itrn : forms) {
        if (!itrn.is_form || itrn.form_type != "ITRN") continue;
        const auto parts = iff::children_of(bytes, itrn);
        for (const iff::Chunk& c : parts) {
            std::optional<shp::Image> slot;
            const Bytes p = iff::payload_of(bytes, c);
            if (!c.is_form && c.tag == "INFO" && p.size() > kIconHeaderBytes - 1) {
                // The image is decoded inside its chunk; an incomplete header or an image past
                // the pixel cap leaves the slot empty.
                bool overflow = false;
                shp::Image image = shp::decode_image_limited(p, kIconHeaderBytes, shp::kMaxImagePixels, overflow);
                if (!overflow && p.size() - kIconHeaderBytes >= 8) slot = std::move(image);
            }
            out.push_back(std::move(slot));
        }
    }
    return out;
}

Category commodity_category_code(std::uint8_t base_code, bool expansion) {
    const std::uint8_t type = savegame::base_type(base_code, expansion);
    return type == 6 ? base_code : type;
}

// The roll adds trunc(s * r / 32768) for r in 0..32767, so the far end is
// trunc(s * 32767 / 32768): s - 1 for a positive spread, s + 1 for a negative one.
std::optional<std::pair<std::int32_t, std::int32_t>> commodity_cost_range(const CommodityEntry& entry,
                                                                         Category category) {
    const auto spread = traded_spread(entry, category);
    if (!spread) return std::nullopt;
    const std::int64_t base = entry.base_price;
    const std::int64_t far = base + (std::int64_t{*spread} * 32767) / 32768;
    return std::pair{clamp_price(std::min(base, far)), clamp_price(std::max(base, far))};
}

std::optional<std::int32_t> commodity_stock_capacity(const CommodityEntry& entry, Category category) {
    if (!traded_spread(entry, category)) return std::nullopt;
    const auto it = entry.category_stock.find(category);
    if (it == entry.category_stock.end() || it->second == kUntraded) return std::nullopt;
    return clamp_i32(std::int64_t{entry.base_stock} + it->second);
}

std::optional<std::int32_t> commodity_roll_cost(const CommodityEntry& entry, Category category, sim::Rng& rng) {
    const auto spread = traded_spread(entry, category);
    if (!spread) return std::nullopt;
    const std::int64_t r = sim::rand15(rng);
    return clamp_price(std::int64_t{entry.base_price} + (std::int64_t{*spread} * r) / 32768);
}

std::int32_t commodity_roll_stock(const CommodityEntry& entry, Category category, sim::Rng& rng) {
    const auto capacity = commodity_stock_capacity(entry, category);
    if (!capacity || *capacity < 1) return 0;
    const std::int64_t c = *capacity;
    // (r1 * 25) >> 13 is 0 to 99: a capacity of 100 or more is always in stock.
    const std::int64_t presence = (std::int64_t{sim::rand15(rng)} * 25) >> 13;
    if (c < presence) return 0;
    const std::int64_t amount = (std::int64_t{sim::rand15(rng)} * c) >> 15;
    return static_cast<std::int32_t>(std::max(amount, c >> 1));
}

}  // namespace voidhaul::comodtyp
