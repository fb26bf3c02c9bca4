#include "screens/combat/weapon_mod_sounds.h"

#include "mods/media/mod_sound.h"
#include "screens/combat/weapon_mod_assets.h"

#include <optional>

namespace voidhaul::screens {

namespace {

using weapons_mods::WeaponDef;

// One sound file of an owner; the warning "<mod>/<path> (<key> <field>): <reason>; <instead>".
struct SoundLoader {
    std::vector<voc::Sample>& samples;
    const mod_loader::ModFolderMap& folders;
    std::vector<std::string>& warnings;

    std::optional<voc::Sample> load(const std::string& mod, const std::string& path, const std::string& key,
                                    const char* field, const char* instead) const {
        std::string reason;
        std::optional<voc::Sample> sample;
        if (const auto file = folders.file(mod, path, &reason)) sample = mod_media::load_sound_file(*file, &reason);
        if (!sample) {
            warnings.push_back(mod + "/" + path + " (" + key + " " + field + "): " + reason + "; " + instead);
        }
        return sample;
    }

    int append(voc::Sample sample) const {
        samples.push_back(std::move(sample));
        return static_cast<int>(samples.size()) - 1;
    }

    // -1 for an empty path or a file that does not load.
    int cue(const std::string& mod, const std::string& path, const std::string& key, const char* field,
            const char* instead = "not used") const {
        if (path.empty()) return -1;
        std::optional<voc::Sample> sample = load(mod, path, key, field, instead);
        return sample ? append(std::move(*sample)) : -1;
    }
};

void gun_sounds(const SoundLoader& loader, const WeaponDef& gun, int type,
                std::map<int, GunPresentationOverride>& overrides) {
    const weapons_mods::WeaponSound& s = gun.sound;
    const std::string& mod = gun.sound_mod;
    if (gun.fire_mode == 1 && (!s.charge_loop.empty() || !s.charged.empty())) {
        GunPresentationOverride& entry = override_of(overrides, type);
        entry.charge_loop = loader.cue(mod, s.charge_loop, gun.key, "charge_loop");
        entry.charged = loader.cue(mod, s.charged, gun.key, "charged");
    }
    if (gun.fire_mode == 2 && !s.beam_loop.empty()) {
        override_of(overrides, type).beam_loop = loader.cue(mod, s.beam_loop, gun.key, "beam_loop");
    }
    if (weapons_mods::gun_heat_of(gun).capacity > 0 && !s.overheat.empty()) {
        override_of(overrides, type).overheat = loader.cue(mod, s.overheat, gun.key, "overheat");
    }
    if (weapons_mods::gun_ammo_of(gun).rounds > 0 && !s.empty.empty()) {
        override_of(overrides, type).empty = loader.cue(mod, s.empty, gun.key, "empty");
    }
    if (gun.warhead && !s.detonate.empty()) {
        override_of(overrides, type).detonate = loader.cue(mod, s.detonate, gun.key, "detonate");
    }
    const bool new_gun = gun.stock_type == -1;
    if (s.fire.empty() && !new_gun) return;
    GunPresentationOverride& entry = override_of(overrides, type);
    if (!s.fire.empty()) {
        if (std::optional<voc::Sample> fire = loader.load(mod, s.fire, gun.key, "fire", "not used")) {
            std::optional<voc::Sample> far;
            if (!s.fire_far.empty()) {
                far = loader.load(mod, s.fire_far, gun.key, "fire_far", "the fire sound at half volume is used");
            }
            if (!far) far = mod_media::half_volume(*fire);
            entry.fire = loader.append(std::move(*fire));
            entry.fire_far = loader.append(std::move(*far));
            return;
        }
    }
    // The stock sound list holds gun n's fire sound at n, but the ninth entry answers for type 9.
    if (new_gun) entry.fire = gun.base_index == 9 ? 8 : gun.base_index;
}

// Entries added on the way hold no mod sound.
template <typename T>
T& entry_at(std::vector<T>& table, int id, const T& none) {
    if (table.size() <= static_cast<std::size_t>(id)) table.resize(static_cast<std::size_t>(id) + 1, none);
    return table[static_cast<std::size_t>(id)];
}

// Stock round overrides under their id, then new rounds under their runtime id: the round,
// its id, its own key and the key of the stock round it is (or is like).
template <typename Visit>
void each_round(const weapons_mods::WeaponMods& mods, Visit visit) {
    for (const weapons_mods::OrdnanceDef& round : mods.ordnance) {
        if (!round.launcher) visit(round, round.id, round.key, round.key);
    }
    for (const weapons_mods::NewOrdnanceDef& round : mods.new_ordnance) {
        if (round.runtime_id >= 0) visit(round.ordnance, round.runtime_id, round.key, round.like);
    }
}

}  // namespace

void add_mod_gun_sounds(std::vector<voc::Sample>& samples, const weapons_mods::WeaponMods& mods,
                        const mod_loader::ModFolderMap& folders, std::map<int, GunPresentationOverride>& overrides,
                        std::vector<std::string>& warnings) {
    const SoundLoader loader{samples, folders, warnings};
    for (const WeaponDef& gun : mods.guns) gun_sounds(loader, gun, gun.stock_type, overrides);
    for (const WeaponDef& gun : mods.new_guns) {
        if (gun.type_id >= 0) gun_sounds(loader, gun, gun.type_id, overrides);
    }
}

std::vector<sim::LockCues> add_mod_ordnance_sounds(std::vector<voc::Sample>& samples,
                                                   const weapons_mods::WeaponMods& mods,
                                                   const mod_loader::ModFolderMap& folders,
                                                   std::vector<std::string>& warnings) {
    const SoundLoader loader{samples, folders, warnings};
    std::vector<sim::LockCues> cues;
    each_round(mods, [&](const weapons_mods::OrdnanceDef& round, int id, const std::string& key,
                          const std::string& stock_key) {
        const weapons_mods::OrdnanceSound& s = round.sound;
        if (id < 0 || (s.acquiring.empty() && s.locked.empty() && s.lock_lost.empty())) return;
        const bool torpedo = stock_key == "torpedo";
        if ((torpedo && !round.phase_decode) || stock_key == "dumbfire") return;  // Dumb Fire never locks
        sim::LockCues& entry = entry_at(cues, id, sim::LockCues{});
        entry = {};
        // Without an acquire phase the lock is instant: nothing to loop while it builds.
        if ((torpedo && round.phase_decode) || round.acquire) {
            entry.acquiring = loader.cue(round.sound_mod, s.acquiring, key, "acquiring");
        }
        entry.locked = loader.cue(round.sound_mod, s.locked, key, "locked");
        entry.lock_lost = loader.cue(round.sound_mod, s.lock_lost, key, "lock_lost");
    });
    return cues;
}

std::vector<int> add_mod_ordnance_launch_sounds(std::vector<voc::Sample>& samples,
                                                const weapons_mods::WeaponMods& mods,
                                                const mod_loader::ModFolderMap& folders,
                                                std::vector<std::string>& warnings) {
    const SoundLoader loader{samples, folders, warnings};
    std::vector<int> cues;
    for (const weapons_mods::NewOrdnanceDef& round : mods.new_ordnance) {
        const weapons_mods::OrdnanceDef& o = round.ordnance;
        if (round.runtime_id < 0 || o.sound.launch.empty()) continue;
        const int cue = loader.cue(o.sound_mod, o.sound.launch, round.key, "launch", "the stock cue plays");
        if (cue >= 0) entry_at(cues, round.runtime_id, -1) = cue;
    }
    return cues;
}

std::vector<int> add_mod_ordnance_detonate_sounds(std::vector<voc::Sample>& samples,
                                                  const weapons_mods::WeaponMods& mods,
                                                  const mod_loader::ModFolderMap& folders,
                                                  std::vector<std::string>& warnings) {
    const SoundLoader loader{samples, folders, warnings};
    std::vector<int> cues;
    each_round(mods, [&](const weapons_mods::OrdnanceDef& round, int id, const std::string& key, const std::string&) {
        if (id < 0 || round.sound.detonate.empty() || !round.warhead) return;
        const int cue = loader.cue(round.sound_mod, round.sound.detonate, key, "detonate");
        if (cue >= 0) entry_at(cues, id, -1) = cue;
    });
    return cues;
}

}  // namespace voidhaul::screens
