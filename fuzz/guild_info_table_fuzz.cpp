// Guild information table: one text per TABL entry, never longer than a conversation name
// is kept and never holding a zero byte. Nothing may be thrown or logged.
#include "game/session/guild_office.h"
#include "platform/logging/log_output.h"
#include "sim/log.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void no_sim_log(int, const char*, const char*) { __builtin_trap(); }
void no_log_line(void*, const char*) { __builtin_trap(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voidhaul;
    sim::log_sink_slot() = &no_sim_log;
    platform::set_log_output({&no_log_line, nullptr});
    const auto names = game::parse_guild_info_table(std::span<const std::uint8_t>(data, size));
    check(names.size() <= size / 4);
    for (const std::string& name : names) {
        check(name.size() <= game::kMaxGuildConversationName);
        check(name.find('\0') == std::string::npos);
    }
    return 0;
}
