// Conversation streams in both dialects, the fixer-pack reader and the caption helpers.
#include "formats/texts/pfc.h"
#include "formats/texts/pfc_text.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void exercise(const voidhaul::pfc::Conversation& conv, std::size_t size) {
    namespace pfc = voidhaul::pfc;
    // Every record but a close-up consumes at least one byte of the stream.
    std::size_t read = 0;
    for (const auto& r : conv.records) {
        if (!r.closeup) ++read;
        // Close-up fields come from the line's text and may be longer than a name field.
        check(r.text.size() <= size && r.speaker.size() <= (r.closeup ? size : 9) &&
              r.background.size() <= (r.closeup ? size : 9) && r.expression.size() <= (r.closeup ? size : 9));
        check(r.portrait_x >= 0 && r.portrait_x <= 65535 && r.portrait_y >= 0 && r.portrait_y <= 65535);
        const auto lines = pfc::wrap_text_box(r.text);
        std::size_t total = 0;
        for (const auto& line : lines) {
            check(!line.empty() || r.text.empty());
            check(line.size() <= pfc::kTextBoxWidth);
            total += line.size();
        }
        check(total <= r.text.size());
        const auto out = pfc::substitute_tokens(r.text, "N", "C", "B", {"1", "2", "3", "4", "5"});
        check(out.size() <= r.text.size() + 1);
    }
    check(read <= size);
    check(pfc::spoken_record_count(conv) <= conv.records.size());
    for (const auto& token : pfc::caption_tokens(conv)) check(token.size() >= 3 && token[0] == '$');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace pfc = voidhaul::pfc;
    const std::span<const std::uint8_t> bytes(data, size);
    exercise(pfc::parse(bytes, pfc::Dialect::conversation), size);
    exercise(pfc::parse(bytes, pfc::Dialect::fixer), size);
    try {
        for (const auto& conv : pfc::parse_fixer_pak(bytes)) exercise(conv, 16u * 1024 * 1024);
    } catch (const std::out_of_range&) {
    } catch (const std::runtime_error&) {
    }
    return 0;
}
