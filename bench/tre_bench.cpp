// TRE directory parsing and lookups over a 40 MB archive image with 5,000 entries.
#include "formats/archive/tre.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace voidhaul;

constexpr std::size_t kEntries = 5000;
constexpr std::size_t kImageBytes = 40u * 1024 * 1024;
constexpr std::size_t kLookups = 10000;

void put_u32(std::vector<unsigned char>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

std::string entry_path(std::size_t i) {
    char buf[65];
    std::snprintf(buf, sizeof buf, "..\\..\\DATA\\FOLDER%02zu\\FILE%04zu.IFF", i % 40, i);
    return buf;
}

// Header, 74-byte records (flag, 65-byte path, u32 offset, u32 length), then the data.
const std::vector<unsigned char>& image() {
    static const std::vector<unsigned char> bytes = [] {
        std::vector<unsigned char> out(kImageBytes, 0);
        put_u32(out, 0, kEntries);
        const std::size_t data_start = 8 + 74 * kEntries;
        const std::size_t each = (kImageBytes - data_start) / kEntries;
        for (std::size_t i = 0; i < kEntries; ++i) {
            const std::size_t r = 8 + 74 * i;
            const std::string path = entry_path(i);
            for (std::size_t k = 0; k < path.size(); ++k) out[r + 1 + k] = static_cast<unsigned char>(path[k]);
            put_u32(out, r + 66, static_cast<std::uint32_t>(data_start + each * i));
            put_u32(out, r + 70, static_cast<std::uint32_t>(each));
        }
        return out;
    }();
    return bytes;
}

// Bare names, folder paths, lower case and one miss in ten.
const std::vector<std::string>& names() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        out.reserve(kLookups);
        char buf[80];
        for (std::size_t n = 0; n < kLookups; ++n) {
            const std::size_t i = (n * 7919) % kEntries;
            switch (n % 10) {
            case 0: std::snprintf(buf, sizeof buf, "MISSING%04zu.IFF", i); break;
            case 1: case 2: case 3: std::snprintf(buf, sizeof buf, "FILE%04zu.IFF", i); break;
            case 4: case 5: std::snprintf(buf, sizeof buf, "file%04zu.iff", i); break;
            default: std::snprintf(buf, sizeof buf, "DATA\\FOLDER%02zu\\FILE%04zu.IFF", i % 40, i); break;
            }
            out.emplace_back(buf);
        }
        return out;
    }();
    return list;
}

void BM_TreReadEntries(benchmark::State& state) {
    const auto& bytes = image();
    for (auto _ : state) {
        auto entries = tre::read_entries(bytes);
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kEntries));
}
BENCHMARK(BM_TreReadEntries)->Unit(benchmark::kMicrosecond);

void BM_TreFindEntryScan10k(benchmark::State& state) {
    const auto entries = tre::read_entries(image());
    const auto& list = names();
    for (auto _ : state) {
        std::size_t found = 0;
        for (const std::string& name : list) found += tre::find_entry(entries, name) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLookups));
}
BENCHMARK(BM_TreFindEntryScan10k)->Unit(benchmark::kMillisecond);

void BM_TreEntryIndexBuild(benchmark::State& state) {
    const auto entries = tre::read_entries(image());
    for (auto _ : state) {
        tre::EntryIndex index(entries);
        benchmark::DoNotOptimize(&index);
    }
}
BENCHMARK(BM_TreEntryIndexBuild)->Unit(benchmark::kMicrosecond);

void BM_TreEntryIndexFind10k(benchmark::State& state) {
    const auto entries = tre::read_entries(image());
    const tre::EntryIndex index(entries);
    const auto& list = names();
    for (auto _ : state) {
        std::size_t found = 0;
        for (const std::string& name : list) found += index.find(name) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLookups));
}
BENCHMARK(BM_TreEntryIndexFind10k)->Unit(benchmark::kMicrosecond);

// The whole path: parse, index once, then 10,000 lookups.
void BM_TreParseIndexFind10k(benchmark::State& state) {
    const auto& bytes = image();
    const auto& list = names();
    for (auto _ : state) {
        const auto entries = tre::read_entries(bytes);
        const tre::EntryIndex index(entries);
        std::size_t found = 0;
        for (const std::string& name : list) found += index.find(name) != nullptr;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_TreParseIndexFind10k)->Unit(benchmark::kMillisecond);

}  // namespace
