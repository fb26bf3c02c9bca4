#pragma once

// The release check: whether a newer build exists, and the title screen's notice about it.
// No check is made yet, so there is never a notice.
namespace voidhaul::update {

// Starts the release check on its own thread unless it is off: `no_update_check` ("--no-update-check"),
// the UpdateCheck setting off, or a development build (a label ending in "-dev"). Threads may
// run from here on, so it is called after the GPU device start-up. Logs whether it started.
bool client_update_start(bool no_update_check);
// Collects a finished release check and logs its outcome.
void client_update_poll();
// Opens the download page in the web browser.
void client_update_open_download_page();
// Dismisses the new-build notice and saves the setting.
void client_update_dismiss_notice();

}  // namespace voidhaul::update
