#include "screens/space/cargo_canisters.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/economy/cargo_canister_plan.h"
#include "game/economy/piracy_rules.h"
#include "sim/world/hull_debris.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {

namespace {

constexpr std::uint64_t kMaxUnits = std::numeric_limits<std::uint16_t>::max();

// The canister class art of the contents' first record, or null when there is none to make.
const EjectedPilotAssets* canister_art(const std::vector<sim::CanisterRecord>& contents,
                                       const CargoCanisterAssets& assets, int* canister_class) {
    if (contents.empty()) return nullptr;
    const int c = savegame::cargo_canister_class_for_type(contents.front().code, assets.class_of_type);
    if (c < 0 || c >= static_cast<int>(assets.classes.size())) return nullptr;
    const EjectedPilotAssets& art = assets.classes[static_cast<std::size_t>(c)];
    if (art.appearance_index < 0) return nullptr;
    *canister_class = c;
    return &art;
}

// Summed in 64 bits: many 65,535-unit records must not wrap before the cap.
std::uint64_t total_units(const std::vector<sim::CanisterRecord>& contents) {
    std::uint64_t total = 0;
    for (const sim::CanisterRecord& r : contents) total += r.units;
    return total;
}

void place(sim::EjectedPilot& object, const sim::Vector3& p, const sim::Vector3& v, float size, CargoLaunchLaw law,
           const sim::Vector3& d) {
    switch (law) {
        case CargoLaunchLaw::past_hull:
            object.position = p + d * (size + 10.0f);
            object.velocity = v * 0.25f + d * 40.0f;
            break;
        case CargoLaunchLaw::alongside:
            object.position = p + d * 10.0f;
            object.velocity = v + d * 40.0f;
            break;
        case CargoLaunchLaw::gentle:
            object.position = p + d * 10.0f;
            object.velocity = v * 0.25f + d * 10.0f;
            break;
    }
}

void dress(sim::EjectedPilot& object, const EjectedPilotAssets& art, std::uint64_t now_ns) {
    object.appearance_index = art.appearance_index;
    object.reference_size_px = art.reference_size_px;
    object.distance_offset = art.distance_offset;
    object.spawn_ns = now_ns;
}

void fill_canister(sim::EjectedPilot& object, const std::vector<sim::CanisterRecord>& contents, int canister_class,
                   std::uint64_t total) {
    object.is_canister = true;
    object.contents = contents;
    object.canister_class = canister_class;
    object.code = contents.front().code;
    object.units = static_cast<std::uint16_t>(std::min(total, kMaxUnits));
}

}  // namespace

std::unique_ptr<sim::EjectedPilot> launch_box(const sim::Vector3& position, const sim::Vector3& velocity, float size,
                                              CargoLaunchLaw law, sim::Rng& rng) {
    auto object = std::make_unique<sim::EjectedPilot>();
    const float x = static_cast<float>(sim::signed_random_value(rng));
    const float y = static_cast<float>(sim::signed_random_value(rng));
    const float z = static_cast<float>(sim::signed_random_value(rng));
    const float l = std::sqrt(x * x + y * y + z * z);
    const sim::Vector3 d = l > 0.0001f ? sim::Vector3{x / l, y / l, z / l} : sim::Vector3{0.0f, 0.0f, 1.0f};
    place(*object, position, velocity, size, law, d);
    return object;
}

int spawn_cargo_canister(ObjectList& objects, const sim::Vector3& position, const sim::Vector3& velocity, float size,
                         CargoLaunchLaw law, const std::vector<sim::CanisterRecord>& contents,
                         const CargoCanisterAssets& assets, sim::Rng& rng, std::uint64_t now_ns) {
    int canister_class = -1;
    const EjectedPilotAssets* art = canister_art(contents, assets, &canister_class);
    const std::uint64_t total = total_units(contents);
    if (!art || total == 0) return 0;
    std::unique_ptr<sim::EjectedPilot> object = launch_box(position, velocity, size, law, rng);
    dress(*object, *art, now_ns);
    fill_canister(*object, contents, canister_class, total);
    if (art->frame_count > 0) object->start_frame = sim::rand15(rng) * art->frame_count / 32768;
    objects.push_back(std::move(object));
    return 1;
}

sim::EjectedPilot* spawn_cargo_canister_along(ObjectList& objects, const sim::Vector3& position,
                                              const sim::Vector3& velocity, float size, CargoLaunchLaw law,
                                              const std::vector<sim::CanisterRecord>& contents,
                                              const CargoCanisterAssets& assets, const sim::Vector3& direction,
                                              std::uint32_t phase, std::uint64_t now_ns) {
    int canister_class = -1;
    const EjectedPilotAssets* art = canister_art(contents, assets, &canister_class);
    const std::uint64_t total = total_units(contents);
    if (!art || total == 0) return nullptr;
    auto object = std::make_unique<sim::EjectedPilot>();
    place(*object, position, velocity, size, law, direction);
    dress(*object, *art, now_ns);
    fill_canister(*object, contents, canister_class, total);
    if (art->frame_count > 0)
        object->start_frame = static_cast<std::int32_t>(phase % static_cast<std::uint32_t>(art->frame_count));
    sim::EjectedPilot* made = object.get();
    objects.push_back(std::move(object));
    return made;
}

int spawn_cargo_row(ObjectList& objects, const sim::Vector3& position, const sim::Vector3& velocity, float size,
                    CargoLaunchLaw law, std::uint8_t code, std::int32_t count, const CargoCanisterAssets& canisters,
                    const EjectedPilotAssets& pilots, sim::Rng& rng, std::uint64_t now_ns) {
    if (count <= 0) return 0;
    if (code != kCargoCodePilot) {
        const std::vector<sim::CanisterRecord> contents{
            {code, static_cast<std::uint16_t>(std::min<std::int64_t>(count, kMaxUnits)), 0}};
        return spawn_cargo_canister(objects, position, velocity, size, law, contents, canisters, rng, now_ns);
    }
    if (pilots.appearance_index < 0) return 0;
    for (std::int32_t i = 0; i < count; ++i) {
        std::unique_ptr<sim::EjectedPilot> pod = launch_box(position, velocity, size, law, rng);
        dress(*pod, pilots, now_ns);
        pod->is_canister = false;
        pod->contents = {{kCargoCodePilot, 1, 0}};
        pod->code = kCargoCodePilot;
        pod->canister_class = -1;
        pod->units = 1;
        if (pilots.frame_count > 0) pod->start_frame = sim::rand15(rng) * pilots.frame_count / 32768;
        objects.push_back(std::move(pod));
    }
    return 1;
}

bool jettison_player_cargo(ObjectList& objects, const sim::GameObject& ship, float size,
                           std::vector<savegame::CargoEntry>& cargo, const CargoCanisterAssets& canisters,
                           const EjectedPilotAssets& pilots, sim::Rng& rng, std::uint64_t now_ns,
                           game::PiracyLedger* ledger) {
    const bool had_cargo = !cargo.empty();
    std::vector<bool> jettisoned(cargo.size(), false);
    for (const std::vector<std::size_t>& group : game::plan_cargo_canisters(cargo, canisters.class_of_type)) {
        const savegame::CargoEntry& first = cargo[group.front()];
        int made = 0;
        if (first.type == kCargoCodePilot) {
            made = spawn_cargo_row(objects, ship.position, ship.velocity, size, CargoLaunchLaw::past_hull,
                                   kCargoCodePilot, first.quantity, canisters, pilots, rng, now_ns);
        } else {
            std::vector<sim::CanisterRecord> records;
            for (const std::size_t i : group)
                records.push_back({cargo[i].type, cargo[i].quantity, static_cast<std::uint8_t>(cargo[i].hidden ? 1 : 0)});
            made = spawn_cargo_canister(objects, ship.position, ship.velocity, size, CargoLaunchLaw::past_hull,
                                        records, canisters, rng, now_ns);
            if (made && ledger && !ledger->stolen.empty()) {
                auto& canister = static_cast<sim::EjectedPilot&>(*objects.back());
                canister.stolen_units = game::take_stolen_for_jettison(*ledger, records);
            }
        }
        if (made)
            for (const std::size_t i : group) jettisoned[i] = true;
    }
    std::size_t at = 0;
    std::erase_if(cargo, [&](const savegame::CargoEntry&) { return jettisoned[at++]; });
    return had_cargo;
}

std::int64_t dump_demanded_cargo(ObjectList& objects, sim::NpcShip& ship, const CargoCanisterAssets& canisters,
                                 std::int32_t demand_permille, std::uint64_t now_ns) {
    std::int64_t total = 0;
    for (std::size_t i = 0; i < ship.cargo.size(); ++i) {
        sim::ShipCargoStack& row = ship.cargo[i];
        if (row.amount <= 0 || row.commodity == kCargoCodePilot || row.commodity == kCargoCodeNeverDropped) continue;
        const std::int32_t n = game::piracy_dump_units(row.amount, demand_permille);
        const std::uint32_t salt = static_cast<std::uint32_t>(i) << 20 ^ ship.id;
        const auto hash = [&](std::uint32_t k) {
            return game::piracy_answer_hash(salt ^ (k << 28), ship.piracy_answer, static_cast<std::int32_t>(i));
        };
        sim::Vector3 d;
        float* c[3] = {&d.x, &d.y, &d.z};
        for (std::uint32_t k = 1; k <= 3; ++k)
            *c[k - 1] = static_cast<float>(hash(k) % 2001) / 1000.0f - 1.0f;
        const float l = sim::length(d);
        d = l > 0.001f ? d * (1.0f / l) : sim::Vector3{0.0f, 1.0f, 0.0f};
        const std::uint16_t units = static_cast<std::uint16_t>(std::min<std::int64_t>(n, kMaxUnits));
        sim::EjectedPilot* canister =
            spawn_cargo_canister_along(objects, ship.position, ship.velocity, ship.radius, CargoLaunchLaw::past_hull,
                                       {{row.commodity, units, 0}}, canisters, d, hash(4), now_ns);
        if (!canister) continue;
        canister->stolen_units = {units};
        total += n;
        row.amount -= n;
    }
    std::erase_if(ship.cargo, [](const sim::ShipCargoStack& row) { return row.amount <= 0; });
    return total;
}

void spawn_cargo_from_destroyed_ship(ObjectList& objects, const sim::NpcShip& ship, const CargoCanisterAssets& canisters,
                                     const EjectedPilotAssets& pilots, sim::Rng& rng, std::uint64_t now_ns,
                                     CargoDropCause cause, DebrisEffectState* debris) {
    if (cause != CargoDropCause::destroyed) return;
    for (const sim::ShipCargoStack& row : ship.cargo) {
        if (row.commodity == kCargoCodeNeverDropped) continue;
        if (row.commodity == kCargoCodePilot && row.flag != 0) {
            if (debris) spawn_debris(*debris, sim::roll_ship_death_body_parts(ship.velocity, row.amount, rng), ship.position);
            continue;
        }
        spawn_cargo_row(objects, ship.position, ship.velocity, ship.radius, CargoLaunchLaw::past_hull, row.commodity,
                        row.amount, canisters, pilots, rng, now_ns);
    }
}

}  // namespace voidhaul::screens
