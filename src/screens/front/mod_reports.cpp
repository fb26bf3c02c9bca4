#include "screens/front/mod_reports.h"

#include <cstdio>

#include "game/universe/encounters_report.h"
#include "platform/logging/client_log.h"

namespace voidhaul::screens {

void log_report_lines(const char* category, std::string_view text, bool echo) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string line(text.substr(start, end - start));
        log_message(Info, category, "%s", line.c_str());
        start = end + 1;
    }
    if (!echo) return;
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void report_stock_encounters(const universe::UniverseData& universe, bool in_effect, const std::string& system) {
    const std::string header =
            std::string("In effect now: ") + (in_effect ? "yes" : "no") +
            " (Enhanced or Modern with the Dodi Duririru on, outside a multiplayer session; otherwise every real system "
            "flies its SECTORS.IFF records as they are)";
    std::string error;
    const std::optional<std::string> report =
            universe::encounters_report_text(universe, universe::EncountersMod{}, system, header, &error);
    if (report) {
        log_report_lines("encounters", *report, true);
        return;
    }
    log_message(Warning, "encounters", "--encounters-report=%s: %s", system.c_str(), error.c_str());
    std::printf("--encounters-report=%s: %s\n", system.c_str(), error.c_str());
    std::fflush(stdout);
}

}  // namespace voidhaul::screens
