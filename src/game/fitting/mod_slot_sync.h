#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace voidhaul::game::detail {

// The sync of a ship's mounts with its mod slot records, shared by guns and launchers. A
// mount of a registered mod item holds the item's code while `holds_code(item)` says so,
// else its stock alias; the records say which mod item sits on which hardpoint. `lookup`
// gives, for a record, the registered item of its key or null; `by_code` the item of a
// mount type of 128 or more or null; `code` an item's own type code; `record` makes a
// record; `fallback` is the stock type an unregistered mod code becomes. True when anything
// changed.
template <typename Mount, typename Record, typename Lookup, typename ByCode, typename Code, typename HoldsCode,
          typename MakeRecord>
bool sync_mod_slots(std::vector<Mount>& mounts, std::vector<Record>& records, Lookup lookup, ByCode by_code, Code code,
                    HoldsCode holds_code, MakeRecord record, std::uint8_t fallback) {
    const auto has_record = [](const std::vector<Record>& list, std::uint8_t hardpoint) {
        return std::any_of(list.begin(), list.end(), [&](const Record& r) { return r.hardpoint == hardpoint; });
    };
    bool changed = false;
    std::vector<Record> kept;
    for (const Record& r : records) {
        const auto* item = lookup(r);
        const auto mount =
            std::find_if(mounts.begin(), mounts.end(), [&](const Mount& m) { return m.hardpoint == r.hardpoint; });
        if (!item || mount == mounts.end() || has_record(kept, r.hardpoint)) {
            changed = true;
            continue;
        }
        if (mount->type == code(*item)) {
            if (!holds_code(*item) && item->alias != mount->type) {
                mount->type = item->alias;
                changed = true;
            }
        } else if (mount->type == item->alias) {
            if (holds_code(*item)) {
                mount->type = code(*item);
                changed = true;
            }
        } else {
            changed = true;
            continue;
        }
        kept.push_back(r);
    }
    for (Mount& mount : mounts) {
        if (mount.type < 128 || has_record(kept, mount.hardpoint)) continue;
        if (const auto* item = by_code(mount.type)) {
            kept.push_back(record(mount.hardpoint, *item));
            mount.type = holds_code(*item) ? code(*item) : item->alias;
        } else {
            mount.type = fallback;
        }
        changed = true;
    }
    if (changed) records = std::move(kept);
    return changed;
}

}  // namespace voidhaul::game::detail
