#include "ui/chat_comm_texts.h"

#include "formats/texts/i18n.h"

namespace voidhaul::ui::chat {

std::string comm_pilot_send_text() { return i18n::get("chat_comm_send", "Send a message"); }

std::string comm_pilot_contact_text(const std::string& callsign) {
    std::string name = i18n::for_fonts(callsign);
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    const std::string format = i18n::get("chat_comm_pilot", "Pilot %s");
    const std::size_t at = format.find("%s");
    if (at == std::string::npos) return format + " " + name;
    return format.substr(0, at) + name + format.substr(at + 2);
}

}  // namespace voidhaul::ui::chat
