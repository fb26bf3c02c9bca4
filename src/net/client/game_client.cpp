#include "net/client/game_client.h"

#include "platform/os/stand_in_journal.h"

namespace voidhaul::client {

// The requests go out with the transport; until then each is noted.
void GameClient::request_autopilot(std::int32_t) {
    stand_ins::note_with("client::GameClient::request_autopilot", this);
}
void GameClient::request_jump(std::uint8_t) { stand_ins::note_with("client::GameClient::request_jump", this); }
void GameClient::request_landing(std::uint8_t, std::uint8_t) {
    stand_ins::note_with("client::GameClient::request_landing", this);
}

}  // namespace voidhaul::client
