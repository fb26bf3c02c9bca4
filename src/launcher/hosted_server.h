#pragma once

// The dedicated server that the launcher's Host a session page starts.
namespace voidhaul::launcher::host {

// Stops the hosted server when one runs (none can be started yet); does nothing otherwise.
void stop_hosted_server();

}  // namespace voidhaul::launcher::host
