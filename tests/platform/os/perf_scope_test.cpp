#include "platform/os/perf_scope.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace voidhaul {
namespace {

using perf::g_perf_log;

// Names stay interned for the life of the process; each test starts from an empty record so
// that no test depends on the names another one left.
class PerfScope : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        perf::stop_session();
        g_perf_log = perf::PerfLog{};
    }
};

const perf::ScopeEntry* entry_named(const char* name) {
    for (std::int32_t i = 0; i < g_perf_log.scope_count; ++i)
        if (std::string(g_perf_log.scopes[i].name) == name) return &g_perf_log.scopes[i];
    return nullptr;
}

TEST_F(PerfScope, HistogramBuckets) {
    const struct {
        const char* name;
        std::uint64_t ns;
        int bucket;
    } kCases[] = {
        {"zero", 0, 0},
        {"one", 1, 1},
        {"three", 3, 3},
        {"four", 4, 8},
        {"five: p 2, m 1", 5, 9},
        {"seven", 7, 11},
        {"eight", 8, 12},
        {"twelve", 12, 14},
        {"2^42", 1ull << 42, 168},
        {"just below 2^43", (1ull << 43) - 1, 171},
        {"2^50 capped", 1ull << 50, 171},
        {"largest", ~0ull, 171},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(perf::histogram_bucket(c.ns), c.bucket);
    }
}

TEST_F(PerfScope, RecordsOnlyWhileOnAndOnTheOwnerThread) {
    static std::int32_t off_slot = -1;
    { perf::Scope off(off_slot, "off"); }
    EXPECT_EQ(off_slot, -1);
    EXPECT_EQ(g_perf_log.scope_count, 0);

    perf::start_session();
    static std::int32_t on_slot = -1;
    { perf::Scope on(on_slot, "upload.batch_submit"); }
    std::int32_t thread_slot = -1;
    std::thread([&] {
        perf::ScopeTimer t;
        t.begin(thread_slot, "other thread");
        std::int32_t counter_slot = -1;
        perf::counter_set(counter_slot, "other thread counter", 5);
        EXPECT_EQ(counter_slot, -1);
    }).join();
    EXPECT_EQ(thread_slot, -1);  // not even the cached slot changes
    ASSERT_EQ(g_perf_log.scope_count, 1);
    EXPECT_EQ(g_perf_log.scopes[0].count, 1u);
    EXPECT_EQ(g_perf_log.counter_count, 0);
    EXPECT_EQ(g_perf_log.depth, 0);

    perf::stop_session();
    { perf::Scope after(on_slot, "upload.batch_submit"); }
    EXPECT_EQ(g_perf_log.scopes[0].count, 1u);
}

TEST_F(PerfScope, SameNameSharesAnEntryAndNestedTimeIsNotSelfTime) {
    perf::start_session();
    std::int32_t outer_slot = -1, inner_a = -1, inner_b = -1;
    perf::ScopeTimer outer;
    outer.begin(outer_slot, "outer");
    // Two call sites, two copies of the text: names compare by content.
    static const char name_a[] = "inner";
    static const char name_b[] = "inner";
    const std::pair<std::int32_t*, const char*> sites[] = {{&inner_a, name_a}, {&inner_b, name_b}};
    for (const auto& [slot, name] : sites) {
        perf::ScopeTimer inner;
        inner.begin(*slot, name);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        inner.end();
    }
    const std::uint64_t outer_ns = outer.end();
    EXPECT_EQ(inner_a, inner_b);
    const perf::ScopeEntry* inner = entry_named("inner");
    const perf::ScopeEntry* out = entry_named("outer");
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(inner->count, 2u);
    EXPECT_EQ(out->total_ns, outer_ns);
    EXPECT_EQ(out->self_ns, outer_ns - inner->total_ns);
    EXPECT_EQ(out->max_ns, outer_ns);
    EXPECT_EQ(out->window_count, 1u);
    EXPECT_EQ(out->histogram[perf::histogram_bucket(outer_ns)], 1u);
}

TEST_F(PerfScope, AClockReadingEarlierThanTheStartRecordsZero) {
    perf::start_session();
    std::int32_t slot = -1;
    perf::ScopeTimer t;
    t.begin(slot, "future");
    t.start = std::chrono::steady_clock::now() + std::chrono::hours(1);
    EXPECT_EQ(t.end(), 0u);
    EXPECT_EQ(entry_named("future")->histogram[0], 1u);
}

TEST_F(PerfScope, TheHundredAndSixtyFirstNameIsNeverRecorded) {
    perf::start_session();
    static std::vector<std::string> names;
    for (int i = 0; i < perf::kMaxScopes; ++i) names.push_back("scope " + std::to_string(i));
    for (const std::string& name : names) {
        std::int32_t slot = -1;
        perf::ScopeTimer t;
        t.begin(slot, name.c_str());
        ASSERT_GE(slot, 0);
        t.end();
    }
    std::int32_t slot = -1;
    perf::ScopeTimer t;
    t.begin(slot, "one too many");
    EXPECT_EQ(slot, -1);
    EXPECT_EQ(t.index, -1);
    EXPECT_EQ(g_perf_log.depth, 0);  // nothing opened, so end is not called
    EXPECT_EQ(g_perf_log.scope_count, perf::kMaxScopes);
    EXPECT_EQ(entry_named("one too many"), nullptr);
    // The next call searches again and still finds no room.
    t.begin(slot, "one too many");
    EXPECT_EQ(slot, -1);
    EXPECT_EQ(g_perf_log.depth, 0);
    // Names already in the table keep recording.
    std::int32_t known = -1;
    perf::ScopeTimer again;
    again.begin(known, "scope 7");
    EXPECT_EQ(known, 7);
    again.end();
    EXPECT_EQ(g_perf_log.scopes[7].count, 2u);
}

TEST_F(PerfScope, TheSixtyFifthCounterIsNeverRecorded) {
    perf::start_session();
    static std::vector<std::string> names;
    for (int i = 0; i < perf::kMaxCounters; ++i) names.push_back("counter " + std::to_string(i));
    for (int i = 0; i < perf::kMaxCounters; ++i) {
        std::int32_t slot = -1;
        perf::counter_set(slot, names[static_cast<std::size_t>(i)].c_str(), i);
        ASSERT_EQ(slot, i);
    }
    std::int32_t slot = -1;
    perf::counter_set(slot, "one too many", 99);
    EXPECT_EQ(slot, -1);
    EXPECT_EQ(g_perf_log.counter_count, perf::kMaxCounters);
    for (const perf::CounterEntry& c : g_perf_log.counters) EXPECT_NE(c.value, 99);
}

TEST_F(PerfScope, AWorkerThreadWithAWarmCallSiteChangesNothing) {
    perf::start_session();
    std::int32_t scope_slot = -1;
    std::int32_t counter_slot = -1;
    {
        perf::ScopeTimer t;
        t.begin(scope_slot, "shared site");
        t.end();
    }
    perf::counter_set(counter_slot, "shared counter", 4);
    ASSERT_GE(scope_slot, 0);
    ASSERT_GE(counter_slot, 0);
    perf::ScopeTimer outer;
    std::int32_t outer_slot = -1;
    outer.begin(outer_slot, "open on the owner");

    perf::ScopeTimer worker_timer;
    std::thread([&] {
        worker_timer.begin(scope_slot, "shared site");
        perf::counter_set(counter_slot, "shared counter", 8);
    }).join();
    EXPECT_EQ(worker_timer.index, -1);
    EXPECT_EQ(worker_timer.depth, 0);
    EXPECT_EQ(g_perf_log.depth, 1);
    EXPECT_EQ(g_perf_log.nested_ns[1], 0u);
    EXPECT_EQ(entry_named("shared site")->count, 1u);
    EXPECT_EQ(g_perf_log.counters[static_cast<std::size_t>(counter_slot)].value, 4);
    outer.end();
    EXPECT_EQ(g_perf_log.depth, 0);
}

TEST_F(PerfScope, DeepNestingAtDepthsSixtyFourAndSixtyFive) {
    perf::start_session();
    std::vector<perf::ScopeTimer> open(66);
    std::vector<std::int32_t> slots(66, -1);
    for (int d = 0; d < 66; ++d) {
        open[d].begin(slots[d], d == 64 ? "depth 64" : d == 65 ? "depth 65" : "shallow");
        EXPECT_EQ(open[d].depth, d);
    }
    EXPECT_EQ(g_perf_log.depth, 66);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::uint64_t at65 = open[65].end();
    // Depth 65 has no accumulator of its parent: depth 64 sees no child time.
    EXPECT_EQ(g_perf_log.depth, 65);
    const std::uint64_t at64 = open[64].end();
    const perf::ScopeEntry* e64 = entry_named("depth 64");
    const perf::ScopeEntry* e65 = entry_named("depth 65");
    EXPECT_EQ(e65->self_ns, at65);
    EXPECT_EQ(e64->self_ns, at64);
    // Depth 64 itself adds to the accumulator of depth 63, its parent's child time.
    EXPECT_EQ(g_perf_log.nested_ns[63], at64);
    // Ending a shallow scope drops whatever was left open inside it.
    open[10].end();
    EXPECT_EQ(g_perf_log.depth, 10);
}

TEST_F(PerfScope, CountersKeepTheLastValue) {
    perf::start_session();
    std::int32_t slot = -1;
    perf::counter_set(slot, "draw_calls", 3);
    perf::counter_set(slot, "draw_calls", 7);
    std::int32_t other = -1;
    perf::counter_set(other, "draw_calls", 9);
    EXPECT_EQ(slot, other);
    ASSERT_EQ(g_perf_log.counter_count, 1);
    EXPECT_EQ(g_perf_log.counters[0].value, 9);
}

}  // namespace
}  // namespace voidhaul
