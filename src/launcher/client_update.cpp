#include "launcher/client_update.h"

#include "platform/os/stand_in_journal.h"

namespace voidhaul::update {

void client_update_poll() {}
void client_update_open_download_page() { stand_ins::note("update::client_update_open_download_page"); }
void client_update_dismiss_notice() { stand_ins::note("update::client_update_dismiss_notice"); }

}  // namespace voidhaul::update
