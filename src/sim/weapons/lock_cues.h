#pragma once

// The lock sounds of one round, as indexes into the client's sound list; -1 none.
namespace voidhaul::sim {

struct LockCues {
    int acquiring = -1;  // looped while a lock builds
    int locked = -1;
    int lock_lost = -1;

    bool operator==(const LockCues&) const = default;
};

}  // namespace voidhaul::sim
