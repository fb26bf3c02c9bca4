#pragma once

#include <string>
#include <string_view>

namespace voidhaul::universe {
struct UniverseData;
}

// The long reports the command line asks for at start-up: logged line by line and, when asked,
// printed whole on standard output.
namespace voidhaul::screens {

// Each line of the text as an INFO line of the category ("%s"); a line feed at the very end
// gives no empty last line, an empty text logs nothing. With `echo` the whole text then goes to
// standard output unchanged.
void log_report_lines(const char* category, std::string_view text, bool echo);

// "--encounters-report[=system]": the stock encounter records of every real system, or of the
// one the key or name gives. No universe mod is read yet, so no table changes them; `in_effect`
// is the registry's answer whether mods' encounters would fly now. A key that names no system
// gives a WARNING and the same line on standard output.
void report_stock_encounters(const universe::UniverseData& universe, bool in_effect, const std::string& system);

}  // namespace voidhaul::screens
