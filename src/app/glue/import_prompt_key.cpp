#include "app/glue/import_prompt_key.h"

#include "formats/texts/i18n.h"
#include "formats/texts/text_codec.h"
#include "util/ascii.h"

namespace voidhaul::app {

char import_prompt_key(const std::string& key, const std::string& default_text) {
    const std::string folded = text_codec::to_ascii(i18n::get_raw(key, default_text));
    const std::string& source = folded.empty() ? default_text : folded;
    return source.empty() ? '\0' : ascii::to_lower(source.front());
}

}  // namespace voidhaul::app
