#include <algorithm>

#include "platform/locations/paths.h"

namespace voidhaul::platform {
namespace {

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

template <typename F>
void for_each_language_dir(const DataSearchInputs& inputs, F&& f) {
    for (const auto* dirs : {&inputs.language_dirs, &inputs.lang_data_env, &inputs.lang_data_user})
        for (const LanguageDataDir& d : *dirs)
            if (!d.dir.empty()) f(d);
}

}  // namespace

bool valid_language_code(const std::string& code) {
    if (code.size() < 2 || code.size() > 3) return false;
    return std::all_of(code.begin(), code.end(), is_ascii_letter);
}

std::string normalized_language_code(const std::string& code) {
    std::string out = code;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::optional<LanguageDataDir> parse_language_data_arg(const std::string& text) {
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos) return std::nullopt;
    LanguageDataDir result{normalized_language_code(text.substr(0, eq)), text.substr(eq + 1)};
    if (!valid_language_code(result.code) || result.dir.empty()) return std::nullopt;
    return result;
}

std::vector<LanguageDataDir> parse_language_data_list(const std::string& text, char separator,
                                                      std::vector<std::string>* rejected) {
    std::vector<LanguageDataDir> result;
    for (const std::string& item : split_path_list(text, separator)) {
        if (auto parsed = parse_language_data_arg(item)) result.push_back(std::move(*parsed));
        else if (rejected) rejected->push_back(item);
    }
    return result;
}

bool has_language_data(const DataSearchInputs& inputs, const std::string& code) {
    const std::string want = normalized_language_code(code);
    if (!valid_language_code(want)) return false;
    bool found = false;
    for_each_language_dir(inputs, [&](const LanguageDataDir& d) {
        if (normalized_language_code(d.code) == want) found = true;
    });
    return found;
}

std::vector<std::string> registered_languages(const DataSearchInputs& inputs) {
    std::vector<std::string> codes;
    for_each_language_dir(inputs, [&](const LanguageDataDir& d) {
        const std::string code = normalized_language_code(d.code);
        if (valid_language_code(code) && std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(code);
    });
    std::sort(codes.begin(), codes.end());
    return codes;
}

}  // namespace voidhaul::platform
