#include "screens/space/hull_art_prefetch.h"

#include <algorithm>

namespace voidhaul::screens {

HullArtPrefetch::HullArtPrefetch(Post post_fn, Build build_fn, std::uint64_t budget)
    : post(std::move(post_fn)), build(std::move(build_fn)), budget_bytes(budget), shared(std::make_shared<Shared>()) {}

HullArtPrefetch::~HullArtPrefetch() {
    cancel_and_wait();
    in_flight = false;
}

bool HullArtPrefetch::contains(const std::deque<std::uint64_t>& keys, std::uint64_t key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void HullArtPrefetch::erase_from(std::deque<std::uint64_t>& keys, std::uint64_t key) {
    const auto at = std::find(keys.begin(), keys.end(), key);
    if (at != keys.end()) keys.erase(at);
}

bool HullArtPrefetch::holds(std::uint64_t key) const {
    return (in_flight && in_flight_id == key) || ready(key) || contains(demanded, key) || contains(wanted, key);
}

bool HullArtPrefetch::ready(std::uint64_t key) const { return ready_by_id.count(key) != 0; }

std::uint64_t HullArtPrefetch::generation() const {
    std::lock_guard<std::mutex> lock(shared->mutex);
    return shared->generation;
}

void HullArtPrefetch::add(std::uint64_t key) {
    if (closed || holds(key)) return;
    wanted.push_back(key);
}

void HullArtPrefetch::demand(std::uint64_t key) {
    if (!holds(key)) return;
    pinned.insert(key);
    if (contains(wanted, key)) {
        erase_from(wanted, key);
        demanded.push_back(key);
    }
}

std::optional<HullArtCpu> HullArtPrefetch::take(std::uint64_t key) {
    collect();
    const auto at = ready_by_id.find(key);
    if (at == ready_by_id.end()) return std::nullopt;
    HullArtCpu art = std::move(at->second.cpu);
    forget(key);
    return art;
}

void HullArtPrefetch::forget(std::uint64_t key) {
    pinned.erase(key);
    const auto at = ready_by_id.find(key);
    if (at == ready_by_id.end()) return;
    held_bytes -= at->second.bytes;
    ready_by_id.erase(at);
    const auto order = std::find(ready_order.begin(), ready_order.end(), key);
    if (order != ready_order.end()) ready_order.erase(order);
}

bool HullArtPrefetch::make_room() {
    for (std::size_t i = ready_order.size(); i-- > 0 && held_bytes >= budget_bytes;) {
        const std::uint64_t key = ready_order[i];
        if (pinned.count(key)) continue;
        const auto at = ready_by_id.find(key);
        if (at != ready_by_id.end()) {
            held_bytes -= at->second.bytes;
            ready_by_id.erase(at);
        }
        ready_order.erase(ready_order.begin() + static_cast<std::ptrdiff_t>(i));
        wanted.push_back(key);
    }
    return held_bytes < budget_bytes;
}

void HullArtPrefetch::start(std::uint64_t key, HullArtRequest request) {
    std::uint64_t generation_at_start = 0;
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        generation_at_start = shared->generation;
    }
    // The job owns all it touches, so the cache may go while the job still waits in the pool.
    auto job = [slot = shared, generation_at_start, build_fn = build, req = std::move(request)]() {
        {
            std::lock_guard<std::mutex> lock(slot->mutex);
            if (slot->generation != generation_at_start) return;
            slot->running = true;
        }
        std::optional<HullArtCpu> result;
        std::exception_ptr error;
        try {
            const std::function<bool()> cancelled = [&slot, generation_at_start] {
                std::lock_guard<std::mutex> lock(slot->mutex);
                return slot->generation != generation_at_start;
            };
            result = build_fn(req, cancelled);
        } catch (...) {
            error = std::current_exception();
            result.reset();
        }
        std::lock_guard<std::mutex> lock(slot->mutex);
        slot->running = false;
        if (slot->generation == generation_at_start) {
            slot->result = std::move(result);
            slot->error = error;
            slot->done = true;
        }
        slot->finished.notify_all();
    };
    in_flight_id = key;
    in_flight = true;
    bool accepted = false;
    try {
        accepted = post(std::move(job));
    } catch (...) {
        in_flight = false;
        pinned.erase(key);
        throw;
    }
    if (!accepted) {
        in_flight = false;
        pinned.clear();
        demanded.clear();
        wanted.clear();
        closed = true;
    }
}

void HullArtPrefetch::collect() {
    if (!in_flight) return;
    std::optional<HullArtCpu> result;
    std::exception_ptr error;
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        if (!shared->done) return;
        result = std::move(shared->result);
        error = shared->error;
        shared->result.reset();
        shared->error = nullptr;
        shared->done = false;
    }
    in_flight = false;
    if (!error && result) {
        const std::uint64_t charge = result->bytes();
        ready_by_id[in_flight_id] = Ready{std::move(*result), charge};
        ready_order.push_back(in_flight_id);
        held_bytes += charge;
    } else {
        pinned.erase(in_flight_id);
    }
}

void HullArtPrefetch::pump(const RequestFor& request_for) {
    collect();
    while (!in_flight) {
        std::uint64_t key = 0;
        if (demanded.empty()) {
            if (wanted.empty() || held_bytes >= budget_bytes) return;
            key = wanted.front();
            wanted.pop_front();
        } else {
            if (held_bytes >= budget_bytes && !make_room()) return;
            key = demanded.front();
            demanded.pop_front();
        }
        std::optional<HullArtRequest> request = request_for ? request_for(key) : std::nullopt;
        if (!request) {
            pinned.erase(key);
            continue;
        }
        start(key, std::move(*request));
        if (closed) return;
    }
}

void HullArtPrefetch::serve(const std::vector<std::uint64_t>& indices, const ServeHooks& hooks,
                            std::uint64_t time_budget, const RequestFor& request_for) {
    collect();
    const std::uint64_t started = hooks.now();
    for (const std::uint64_t index : indices) {
        if (!hooks.wants(index)) continue;
        if (!hooks.reuse(index)) {
            const std::optional<std::uint64_t> key = hooks.prefetch_key(index);
            if (key && holds(*key)) {
                if (!ready(*key)) {
                    demand(*key);
                    continue;
                }
                std::optional<HullArtCpu> art = take(*key);
                hooks.install(index, std::move(*art));
            } else {
                hooks.install(index, hooks.build_now(index));
            }
        }
        if (hooks.now() - started >= time_budget) break;
    }
    pump(request_for);
}

void HullArtPrefetch::cancel_and_wait() {
    std::unique_lock<std::mutex> lock(shared->mutex);
    ++shared->generation;
    shared->finished.wait(lock, [this] { return !shared->running; });
    shared->result.reset();
    shared->error = nullptr;
    shared->done = false;
}

void HullArtPrefetch::reset() {
    cancel_and_wait();
    demanded.clear();
    wanted.clear();
    in_flight = false;
    ready_by_id.clear();
    ready_order.clear();
    held_bytes = 0;
    pinned.clear();
}

}  // namespace voidhaul::screens
