#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "screens/space/hull_art_cpu.h"

// Hull art built ahead of need on a pool worker, one hull at a time, kept within a soft byte
// budget and handed to the main thread when a hull is shown. Every member is the owner's
// (main) thread's except what lies inside `shared`, which the running job touches only under
// its mutex, the cache's one lock.
namespace voidhaul::screens {

class HullArtPrefetch {
public:
    using Post = std::function<bool(std::function<void()>)>;
    using Build = std::function<HullArtCpu(const HullArtRequest&, const std::function<bool()>&)>;
    using RequestFor = std::function<std::optional<HullArtRequest>(std::uint64_t)>;

    struct Ready {
        HullArtCpu cpu;
        std::uint64_t bytes = 0;
    };

    struct Shared {
        std::mutex mutex;
        std::condition_variable finished;
        std::uint64_t generation = 0;
        bool running = false;
        bool done = false;
        std::optional<HullArtCpu> result;
        std::exception_ptr error;
    };

    struct ServeHooks {
        std::function<bool(std::uint64_t)> wants;
        std::function<bool(std::uint64_t)> reuse;
        std::function<std::optional<std::uint64_t>(std::uint64_t)> prefetch_key;
        std::function<void(std::uint64_t, HullArtCpu&&)> install;
        std::function<HullArtCpu(std::uint64_t)> build_now;
        std::function<std::uint64_t()> now;
    };

    HullArtPrefetch(Post post, Build build, std::uint64_t budget_bytes);
    ~HullArtPrefetch();
    HullArtPrefetch(const HullArtPrefetch&) = delete;
    HullArtPrefetch& operator=(const HullArtPrefetch&) = delete;

    void add(std::uint64_t key);
    void demand(std::uint64_t key);
    bool holds(std::uint64_t key) const;
    bool ready(std::uint64_t key) const;
    std::uint64_t generation() const;
    std::optional<HullArtCpu> take(std::uint64_t key);
    void pump(const RequestFor& request_for);
    void serve(const std::vector<std::uint64_t>& indices, const ServeHooks& hooks, std::uint64_t time_budget,
               const RequestFor& request_for);
    void reset();
    void cancel_and_wait();

    bool idle() const { return demanded.empty() && wanted.empty() && !in_flight; }
    bool is_closed() const { return closed; }
    bool is_pinned(std::uint64_t key) const { return pinned.count(key) != 0; }
    std::uint64_t held() const { return held_bytes; }

    Post post;
    Build build;
    std::uint64_t budget_bytes = 0;
    std::shared_ptr<Shared> shared;
    std::deque<std::uint64_t> demanded;
    std::deque<std::uint64_t> wanted;
    std::uint64_t in_flight_id = 0;
    bool in_flight = false;
    std::unordered_map<std::uint64_t, Ready> ready_by_id;
    std::vector<std::uint64_t> ready_order;
    std::uint64_t held_bytes = 0;
    std::unordered_set<std::uint64_t> pinned;
    bool closed = false;

private:
    void start(std::uint64_t key, HullArtRequest request);
    void collect();
    void forget(std::uint64_t key);
    bool make_room();
    static bool contains(const std::deque<std::uint64_t>& keys, std::uint64_t key);
    static void erase_from(std::deque<std::uint64_t>& keys, std::uint64_t key);
};

}  // namespace voidhaul::screens
