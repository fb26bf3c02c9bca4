#pragma once

// The release check: whether a newer build exists, and the title screen's notice about it.
// No check is made yet, so there is never a notice.
namespace voidhaul::update {

// Collects a finished release check and logs its outcome.
void client_update_poll();
// Opens the download page in the web browser.
void client_update_open_download_page();
// Dismisses the new-build notice and saves the setting.
void client_update_dismiss_notice();

}  // namespace voidhaul::update
