#include "platform/os/perf_scope.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace voidhaul {
namespace {

std::vector<std::string> g_names;

void sink(void*, const char* name, std::uint64_t) { g_names.push_back(name); }

TEST(PerfScope, TimesOnlyOnTheLogThreadWhileASinkIsSet) {
    g_names.clear();
    { perf::ScopeTimer off("off"); }
    perf::set_scope_sink(sink, nullptr);
    { perf::ScopeTimer on("upload.batch_submit"); }
    std::thread([] { perf::ScopeTimer other("other thread"); }).join();
    perf::set_scope_sink(nullptr, nullptr);
    { perf::ScopeTimer after("after"); }
    EXPECT_EQ(g_names, std::vector<std::string>{"upload.batch_submit"});
}

}  // namespace
}  // namespace voidhaul
