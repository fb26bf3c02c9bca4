#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/assets/shp.h"
#include "formats/saves/savegame_cargo.h"
#include "game/economy/piracy_ledger.h"
#include "screens/space/debris_effects.h"
#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"
#include "sim/values/rng.h"

// Cargo in space: canisters and ejected pilots (both sim::EjectedPilot objects) made when the
// player jettisons the hold, when an NPC dumps cargo, and when an NPC ship is destroyed. The
// objects are appended to the caller's list with object number 0.
namespace voidhaul::screens {

using ObjectList = std::vector<std::unique_ptr<sim::GameObject>>;

// The art of ejected pilots, and of each canister class.
struct EjectedPilotAssets {
    std::int32_t appearance_index = -1;  // -1: missing, nothing of this art is made
    std::string name;
    std::int32_t reference_size_px = 0;
    std::int32_t distance_offset = 0;
    std::int32_t frame_count = 0;
    std::optional<shp::Image> target_icon;
};

// Classes in the order FOOD, RAWMAT, PROCESS, CAPGOOD, MICRO, LUXURY, SLAVES, WEAPONS, FUELS,
// EJECT, MAGIC.
struct CargoCanisterAssets {
    std::array<EjectedPilotAssets, 11> classes{};
    savegame::CanisterClasses class_of_type{};
};

// How an object leaves its source (d its direction, p, v, R the source's position, velocity
// and size): past the hull, p + d (R + 10), v/4 + 40 d; alongside, p + 10 d, v + 40 d;
// gently, p + 10 d, v/4 + 10 d.
enum class CargoLaunchLaw : std::uint8_t { past_hull = 0, alongside = 1, gentle = 2 };

enum class CargoDropCause : std::uint8_t { destroyed = 0 };

inline constexpr std::uint8_t kCargoCodePilot = 41;
inline constexpr std::uint8_t kCargoCodeNeverDropped = 42;

// An object at its start: three signed random values give its direction ((0, 0, 1) when they
// are all about 0).
std::unique_ptr<sim::EjectedPilot> launch_box(const sim::Vector3& position, const sim::Vector3& velocity, float size,
                                              CargoLaunchLaw law, sim::Rng& rng);

// 1 when a canister was made: not for empty contents, a code without a canister class, a
// class without art or contents of 0 units.
int spawn_cargo_canister(ObjectList& objects, const sim::Vector3& position, const sim::Vector3& velocity, float size,
                         CargoLaunchLaw law, const std::vector<sim::CanisterRecord>& contents,
                         const CargoCanisterAssets& assets, sim::Rng& rng, std::uint64_t now_ns);

// The same along a given direction, its animation phase from `phase`; the canister or null.
sim::EjectedPilot* spawn_cargo_canister_along(ObjectList& objects, const sim::Vector3& position,
                                              const sim::Vector3& velocity, float size, CargoLaunchLaw law,
                                              const std::vector<sim::CanisterRecord>& contents,
                                              const CargoCanisterAssets& assets, const sim::Vector3& direction,
                                              std::uint32_t phase, std::uint64_t now_ns);

// One canister of the row, or for code 41 one pod a pilot; 1 when anything was made.
int spawn_cargo_row(ObjectList& objects, const sim::Vector3& position, const sim::Vector3& velocity, float size,
                    CargoLaunchLaw law, std::uint8_t code, std::int32_t count, const CargoCanisterAssets& canisters,
                    const EjectedPilotAssets& pilots, sim::Rng& rng, std::uint64_t now_ns);

// The whole hold as canisters and pods; stacks turned into objects leave the hold and their
// stolen marks move from the ledger (may be null) onto the canisters. Whether the hold held
// any stack.
bool jettison_player_cargo(ObjectList& objects, const sim::GameObject& ship, float size,
                           std::vector<savegame::CargoEntry>& cargo, const CargoCanisterAssets& canisters,
                           const EjectedPilotAssets& pilots, sim::Rng& rng, std::uint64_t now_ns,
                           game::PiracyLedger* ledger);

// A complying ship's share of every row, scattered by the piracy answer hash; the total units.
std::int64_t dump_demanded_cargo(ObjectList& objects, sim::NpcShip& ship, const CargoCanisterAssets& canisters,
                                 std::int32_t demand_permille, std::uint64_t now_ns);

// The cargo of a ship destroyed: canisters and pods, and body parts for the pilots who die with
// it (when `debris` is given).
void spawn_cargo_from_destroyed_ship(ObjectList& objects, const sim::NpcShip& ship, const CargoCanisterAssets& canisters,
                                     const EjectedPilotAssets& pilots, sim::Rng& rng, std::uint64_t now_ns,
                                     CargoDropCause cause, DebrisEffectState* debris);

}  // namespace voidhaul::screens
