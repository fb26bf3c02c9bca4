#include "launcher/hosted_server.h"

namespace voidhaul::launcher::host {

void stop_hosted_server() {}

}  // namespace voidhaul::launcher::host
