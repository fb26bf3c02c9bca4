#include "screens/space/hull_art_prefetch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace voidhaul::screens {
namespace {

// Art of `bytes` pixel bytes, its first byte telling which key built it.
HullArtCpu art_of(std::uint64_t key, std::size_t bytes) {
    HullArtCpu art;
    art.has_sprites = true;
    render::RgbaImage picture;
    picture.width = static_cast<std::int32_t>(bytes / 4);
    picture.height = 1;
    picture.pixels.assign(bytes, static_cast<std::uint8_t>(key));
    art.sprites.frames.push_back(std::move(picture));
    return art;
}

std::uint64_t key_of(const HullArtCpu& art) { return art.sprites.frames.at(0).pixels.at(0); }

// Holds posted jobs until the test runs them, on its own thread.
struct FakePool {
    std::vector<std::function<void()>> jobs;
    bool refuse = false;

    HullArtPrefetch::Post post() {
        return [this](std::function<void()> job) {
            if (refuse) return false;
            jobs.push_back(std::move(job));
            return true;
        };
    }
    void run_all() {
        std::vector<std::function<void()>> now;
        now.swap(jobs);
        for (auto& job : now) job();
    }
};

// Each request names its key in the palette's first colour.
HullArtPrefetch::RequestFor requests() {
    return [](std::uint64_t key) {
        HullArtRequest request;
        request.palette[0].r = static_cast<std::uint8_t>(key);
        return std::optional<HullArtRequest>(std::move(request));
    };
}

HullArtPrefetch::Build sized_build(std::size_t bytes, std::vector<std::uint64_t>* built = nullptr) {
    return [bytes, built](const HullArtRequest& request, const std::function<bool()>&) {
        if (built) built->push_back(request.palette[0].r);
        return art_of(request.palette[0].r, bytes);
    };
}

TEST(HullArtPrefetch, ADemandJumpsTheQueue) {
    FakePool pool;
    std::vector<std::uint64_t> built;
    HullArtPrefetch cache(pool.post(), sized_build(16, &built), 1 << 20);
    cache.add(1);
    cache.add(2);
    cache.add(3);
    cache.add(2);  // already wanted
    EXPECT_EQ(cache.wanted.size(), 3u);
    cache.demand(3);
    cache.demand(9);  // not held: nothing
    EXPECT_TRUE(cache.is_pinned(3));
    EXPECT_FALSE(cache.is_pinned(9));
    for (int step = 0; step < 4; ++step) {
        cache.pump(requests());
        pool.run_all();
    }
    EXPECT_EQ(built, (std::vector<std::uint64_t>{3, 1, 2}));
    EXPECT_TRUE(cache.ready(1) && cache.ready(2) && cache.ready(3));
    EXPECT_EQ(cache.held(), 48u);
    const auto art = cache.take(3);
    ASSERT_TRUE(art);
    EXPECT_EQ(key_of(*art), 3u);
    EXPECT_FALSE(cache.holds(3));
    EXPECT_FALSE(cache.is_pinned(3));
    EXPECT_EQ(cache.held(), 32u);
}

TEST(HullArtPrefetch, AFullBudgetStopsPrefetchButADemandEvictsTheNewestUnpinned) {
    FakePool pool;
    std::vector<std::uint64_t> built;
    HullArtPrefetch cache(pool.post(), sized_build(100, &built), 200);
    for (std::uint64_t key : {1, 2, 3, 4}) cache.add(key);
    for (int step = 0; step < 4; ++step) {
        cache.pump(requests());
        pool.run_all();
    }
    cache.pump(requests());
    EXPECT_EQ(built, (std::vector<std::uint64_t>{1, 2}));  // at the budget: 3 and 4 wait
    EXPECT_EQ(cache.ready_order, (std::vector<std::uint64_t>{1, 2}));
    EXPECT_EQ(cache.held(), 200u);

    cache.demand(4);
    cache.pump(requests());
    EXPECT_FALSE(cache.ready(2));  // the newest result made room
    EXPECT_TRUE(cache.ready(1));
    EXPECT_EQ(cache.wanted, (std::deque<std::uint64_t>{3, 2}));
    pool.run_all();
    cache.pump(requests());
    EXPECT_TRUE(cache.ready(4));
    EXPECT_EQ(cache.held(), 200u);
    EXPECT_EQ(cache.ready_order, (std::vector<std::uint64_t>{1, 4}));
}

TEST(HullArtPrefetch, PinnedResultsAreNotEvicted) {
    FakePool pool;
    HullArtPrefetch cache(pool.post(), sized_build(100), 100);
    cache.add(1);
    cache.add(2);
    cache.demand(1);
    cache.pump(requests());
    pool.run_all();
    cache.demand(2);
    cache.pump(requests());
    EXPECT_TRUE(cache.ready(1));
    EXPECT_FALSE(cache.in_flight);  // nothing could be evicted: the demand waits
    EXPECT_EQ(cache.demanded, (std::deque<std::uint64_t>{2}));
}

TEST(HullArtPrefetch, ARefusedPostClosesTheCache) {
    FakePool pool;
    pool.refuse = true;
    HullArtPrefetch cache(pool.post(), sized_build(16), 1 << 20);
    cache.add(1);
    cache.add(2);
    cache.demand(2);
    cache.pump(requests());
    EXPECT_TRUE(cache.is_closed());
    EXPECT_TRUE(cache.idle());
    EXPECT_TRUE(cache.pinned.empty());
    cache.add(3);
    EXPECT_FALSE(cache.holds(3));
    cache.reset();
    EXPECT_TRUE(cache.is_closed());

    // Served hulls are then built on the spot, one per call with no time to spare.
    std::vector<std::uint64_t> installed;
    std::uint64_t clock = 0;
    HullArtPrefetch::ServeHooks hooks;
    hooks.wants = [&](std::uint64_t index) { return std::find(installed.begin(), installed.end(), index) == installed.end(); };
    hooks.reuse = [](std::uint64_t) { return false; };
    hooks.prefetch_key = [](std::uint64_t index) { return std::optional<std::uint64_t>(index); };
    hooks.install = [&](std::uint64_t index, HullArtCpu&&) { installed.push_back(index); };
    hooks.build_now = [](std::uint64_t index) { return art_of(index, 4); };
    hooks.now = [&] { return clock++; };
    cache.serve({5, 6, 7}, hooks, 0, requests());
    EXPECT_EQ(installed, (std::vector<std::uint64_t>{5}));
    cache.serve({5, 6, 7}, hooks, 0, requests());
    EXPECT_EQ(installed, (std::vector<std::uint64_t>{5, 6}));
}

TEST(HullArtPrefetch, ServeTakesReadyArtDemandsUnfinishedArtAndBuildsTheRest) {
    FakePool pool;
    HullArtPrefetch cache(pool.post(), sized_build(8), 1 << 20);
    cache.add(10);
    cache.add(11);
    cache.pump(requests());
    pool.run_all();  // 10 done, 11 still wanted
    std::vector<std::pair<std::uint64_t, std::uint64_t>> installed;  // index, key of the art
    HullArtPrefetch::ServeHooks hooks;
    hooks.wants = [](std::uint64_t) { return true; };
    hooks.reuse = [](std::uint64_t index) { return index == 3; };
    hooks.prefetch_key = [](std::uint64_t index) {
        return index == 4 ? std::nullopt : std::optional<std::uint64_t>(index + 9);
    };
    hooks.install = [&](std::uint64_t index, HullArtCpu&& art) { installed.push_back({index, key_of(art)}); };
    hooks.build_now = [](std::uint64_t index) { return art_of(100 + index, 4); };
    hooks.now = [] { return std::uint64_t{0}; };
    cache.serve({1, 2, 3, 4, 5}, hooks, 1000, requests());
    EXPECT_EQ(installed, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{1, 10}, {4, 104}, {5, 105}}));
    EXPECT_TRUE(cache.is_pinned(11));
    EXPECT_TRUE(cache.in_flight);  // 11 was demanded and started by the pump
    EXPECT_EQ(cache.in_flight_id, 11u);
}

TEST(HullArtPrefetch, RequestsThatCannotBeMadeAreDropped) {
    FakePool pool;
    HullArtPrefetch cache(pool.post(), sized_build(8), 1 << 20);
    cache.add(1);
    cache.add(2);
    cache.demand(1);
    cache.pump([](std::uint64_t key) {
        return key == 1 ? std::nullopt : std::optional<HullArtRequest>(HullArtRequest{});
    });
    EXPECT_FALSE(cache.holds(1));
    EXPECT_FALSE(cache.is_pinned(1));
    EXPECT_EQ(cache.in_flight_id, 2u);
}

TEST(HullArtPrefetch, ABuildThatThrowsIsDiscardedWithItsKey) {
    FakePool pool;
    HullArtPrefetch cache(
        pool.post(),
        [](const HullArtRequest&, const std::function<bool()>&) -> HullArtCpu { throw std::runtime_error("bad art"); },
        1 << 20);
    cache.add(1);
    cache.demand(1);
    cache.pump(requests());
    pool.run_all();
    cache.pump(requests());
    EXPECT_FALSE(cache.ready(1));
    EXPECT_FALSE(cache.holds(1));
    EXPECT_FALSE(cache.is_pinned(1));
    EXPECT_TRUE(cache.idle());
}

TEST(HullArtPrefetch, AThrowingPostPropagatesAfterUnpinning) {
    HullArtPrefetch cache([](std::function<void()>) -> bool { throw std::runtime_error("pool"); }, sized_build(8),
                          1 << 20);
    cache.add(1);
    cache.demand(1);
    EXPECT_THROW(cache.pump(requests()), std::runtime_error);
    EXPECT_FALSE(cache.is_pinned(1));
    EXPECT_FALSE(cache.in_flight);
    EXPECT_FALSE(cache.is_closed());
}

// A pool of one real thread.
struct ThreadPost {
    std::vector<std::thread> threads;
    HullArtPrefetch::Post post() {
        return [this](std::function<void()> job) {
            threads.emplace_back(std::move(job));
            return true;
        };
    }
    ~ThreadPost() {
        for (auto& t : threads) t.join();
    }
};

TEST(HullArtPrefetch, ResetDuringABuildWaitsForItToLeaveAndNeverCollectsIt) {
    ThreadPost pool;
    std::atomic<bool> entered{false};
    std::atomic<bool> left{false};
    std::atomic<int> checks{0};
    HullArtPrefetch cache(pool.post(),
                          [&](const HullArtRequest& request, const std::function<bool()>& cancelled) {
                              entered = true;
                              while (!cancelled()) {
                                  ++checks;
                                  std::this_thread::sleep_for(std::chrono::microseconds(50));
                              }
                              left = true;
                              return art_of(request.palette[0].r, 8);
                          },
                          1 << 20);
    cache.add(1);
    cache.pump(requests());
    while (!entered) std::this_thread::yield();
    const std::uint64_t generation = cache.generation();
    cache.reset();
    EXPECT_TRUE(left);
    EXPECT_EQ(cache.generation(), generation + 1);
    EXPECT_TRUE(cache.idle());
    cache.pump(requests());
    EXPECT_FALSE(cache.ready(1));
    EXPECT_FALSE(cache.take(1));
    EXPECT_EQ(cache.held(), 0u);
}

TEST(HullArtPrefetch, BuildsOnARealThreadArriveThroughTheSlot) {
    ThreadPost pool;
    HullArtPrefetch cache(pool.post(), sized_build(8), 1 << 20);
    for (std::uint64_t key = 1; key <= 5; ++key) cache.add(key);
    cache.demand(4);
    std::vector<std::uint64_t> order;
    while (!cache.idle()) {
        cache.pump(requests());
        for (std::uint64_t key = 1; key <= 5; ++key)
            if (cache.ready(key)) {
                order.push_back(key);
                EXPECT_EQ(key_of(*cache.take(key)), key);
            }
        std::this_thread::yield();
    }
    EXPECT_EQ(order, (std::vector<std::uint64_t>{4, 1, 2, 3, 5}));
}

TEST(HullArtPrefetch, DestroyingWithAJobStillQueuedIsSafe) {
    FakePool pool;
    std::vector<std::uint64_t> built;
    {
        HullArtPrefetch cache(pool.post(), sized_build(8, &built), 1 << 20);
        cache.add(1);
        cache.pump(requests());
        ASSERT_EQ(pool.jobs.size(), 1u);
    }
    pool.run_all();  // the job holds the slot alive and ends at its first check
    EXPECT_TRUE(built.empty());
}

}  // namespace
}  // namespace voidhaul::screens
