// The JSON and JSON5 readers against RapidJSON's DOM parse and nlohmann::json on the same
// bytes: a generated mod-like document of about 1 MiB (weapons and ships with strings,
// numbers, nested objects and arrays); the JSON5 form carries the same data with comments,
// unquoted member names, single quotes and trailing commas.
//
// BM_ReaderVsRapidJson and BM_FreshProcessVsRapidJson print each reader's time beside
// RapidJSON's, their ratio and its bound: in a warm process, and in fresh processes (a child
// of this program reads the document once, frees it and reads it again; the first reading
// grows the heap from nothing, the second follows a free that may have given memory back).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <string>
#include <vector>

#include "util/json.h"
#include "util/json5.h"

namespace {

using voidhaul::json::Value;

class ModWriter {
public:
    explicit ModWriter(bool json5) : json5_(json5) {}

    // Fills to the target size; the counts of weapons and ships written are kept, so that a
    // second writer can give the same data in the other form with build_counts.
    std::string build(std::size_t target_size) { return write(target_size, -1, -1); }
    std::string build_counts(int weapons, int ships) { return write(0, weapons, ships); }

    int weapons = 0;
    int ships = 0;

private:
    std::string write(std::size_t target_size, int weapon_count, int ship_count) {
        out_ += "{\n";
        comment("generated weapons and ships");
        key(1, "format");
        out_ += "3,\n";
        key(1, "weapons");
        out_ += "[\n";
        while (weapon_count < 0 ? out_.size() < target_size / 2 : weapons < weapon_count) weapon(weapons++);
        close_list(1, ']');
        key(1, "ships");
        out_ += "[\n";
        while (ship_count < 0 ? out_.size() < target_size : ships < ship_count) ship(ships++);
        close_list(1, ']');
        if (!json5_) {
            out_.resize(out_.size() - 2);
            out_ += '\n';
        }
        out_ += "}\n";
        return std::move(out_);
    }

    std::uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }

    void indent(int depth) { out_.append(static_cast<std::size_t>(depth) * 2, ' '); }

    void comment(const char* text) {
        if (!json5_) return;
        out_ += "  // ";
        out_ += text;
        out_ += '\n';
    }

    void key(int depth, const char* name) {
        indent(depth);
        if (json5_) {
            out_ += name;
        } else {
            out_ += '"';
            out_ += name;
            out_ += '"';
        }
        out_ += ": ";
    }

    void str(const std::string& s) {
        const char q = json5_ ? '\'' : '"';
        out_ += q;
        out_ += s;
        out_ += q;
    }

    void number(double v, int decimals) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        out_ += buf;
    }

    // Ends the member or element; the JSON5 form keeps a trailing comma after the last one.
    void end(bool last) { out_ += (last && !json5_) ? "\n" : ",\n"; }

    void close_list(int depth, char bracket) {
        if (!json5_) {
            // Drop the comma after the last element.
            out_.resize(out_.size() - 2);
            out_ += '\n';
        }
        indent(depth);
        out_ += bracket;
        out_ += ",\n";
    }

    void weapon(int n) {
        static const char* kKinds[] = {"laser", "mass driver", "meson blaster", "neutron gun", "particle cannon",
                                       "tachyon cannon", "ion pulse", "plasma gun"};
        const char* kind = kKinds[next() % 8];
        indent(2);
        out_ += "{\n";
        if (json5_ && n % 16 == 0) {
            indent(3);
            out_ += "/* a block of sixteen weapons starts here */\n";
        }
        key(3, "id");
        str(std::string(kind) + "_" + std::to_string(n));
        end(false);
        key(3, "name");
        str(std::string("Mk ") + std::to_string(n % 7 + 1) + " " + kind);
        end(false);
        key(3, "description");
        str("A reliable " + std::string(kind) + " favoured by militia pilots; it trades refire rate for raw damage.");
        end(false);
        key(3, "damage");
        number((next() % 10000) / 100.0, 2);
        end(false);
        key(3, "refire");
        number((next() % 1000) / 1000.0, 3);
        end(false);
        key(3, "range");
        out_ += std::to_string(1000 + next() % 4000);
        end(false);
        key(3, "speed");
        number(800 + (next() % 200000) / 100.0, 1);
        end(false);
        key(3, "cost");
        const unsigned cost = next() % 100000;
        if (json5_) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%X", cost);
            out_ += hex;
        } else {
            out_ += std::to_string(cost);
        }
        end(false);
        key(3, "sound");
        str("sfx/" + std::string(kind) + ".voc");
        end(false);
        key(3, "tags");
        out_ += "[";
        str("gun");
        out_ += ", ";
        str(n % 2 ? "energy" : "ballistic");
        out_ += json5_ ? ",]" : "]";
        end(false);
        key(3, "colour");
        out_ += "{";
        out_ += json5_ ? "r: " : "\"r\": ";
        out_ += std::to_string(next() % 256);
        out_ += json5_ ? ", g: " : ", \"g\": ";
        out_ += std::to_string(next() % 256);
        out_ += json5_ ? ", b: " : ", \"b\": ";
        out_ += std::to_string(next() % 256);
        out_ += "}";
        end(true);
        indent(2);
        out_ += "},\n";
    }

    void ship(int n) {
        static const char* kHulls[] = {"Tarsus", "Centurion", "Galaxy", "Orion", "Demon", "Dralthi", "Gothri",
                                       "Kamekh"};
        const char* hull = kHulls[next() % 8];
        indent(2);
        out_ += "{\n";
        key(3, "id");
        str(std::string(hull) + "_" + std::to_string(n));
        end(false);
        key(3, "name");
        str(std::string(hull) + " variant " + std::to_string(n));
        end(false);
        key(3, "mass");
        number(10 + (next() % 100000) / 10.0, 1);
        end(false);
        key(3, "max_speed");
        out_ += std::to_string(250 + next() % 400);
        end(false);
        key(3, "shield");
        out_ += "{";
        out_ += json5_ ? "front: " : "\"front\": ";
        number((next() % 5000) / 10.0, 1);
        out_ += json5_ ? ", rear: " : ", \"rear\": ";
        number((next() % 5000) / 10.0, 1);
        out_ += json5_ ? ", regen: " : ", \"regen\": ";
        number((next() % 100) / 10.0, 1);
        out_ += "}";
        end(false);
        key(3, "guns");
        out_ += "[\n";
        const int guns = 2 + static_cast<int>(next() % 4);
        for (int g = 0; g < guns; ++g) {
            indent(4);
            out_ += "{";
            out_ += json5_ ? "slot: " : "\"slot\": ";
            out_ += std::to_string(g);
            out_ += json5_ ? ", pos: [" : ", \"pos\": [";
            number((static_cast<int>(next() % 2000) - 1000) / 100.0, 2);
            out_ += ", ";
            number((static_cast<int>(next() % 2000) - 1000) / 100.0, 2);
            out_ += ", ";
            number((static_cast<int>(next() % 2000) - 1000) / 100.0, 2);
            out_ += json5_ ? "], weapon: " : "], \"weapon\": ";
            str("laser_" + std::to_string(next() % 100));
            out_ += "}";
            end(g + 1 == guns);
        }
        indent(3);
        out_ += "]";
        end(false);
        key(3, "cockpit");
        out_ += "{";
        out_ += json5_ ? "art: " : "\"art\": ";
        str(std::string("cockpits/") + hull + ".pak");
        out_ += json5_ ? ", hud: " : ", \"hud\": ";
        str("hud_" + std::to_string(n % 5));
        out_ += json5_ ? ", mfd: [" : ", \"mfd\": [";
        out_ += std::to_string(next() % 320);
        out_ += ", ";
        out_ += std::to_string(next() % 200);
        out_ += "]}";
        end(true);
        indent(2);
        out_ += "},\n";
    }

    bool json5_;
    std::string out_;
    std::uint32_t state_ = 12345;
};

struct Documents {
    std::string json;
    std::string json5;
};

const Documents& documents() {
    static const Documents docs = [] {
        ModWriter strict(false);
        Documents d;
        d.json = strict.build(1 << 20);
        d.json5 = ModWriter(true).build_counts(strict.weapons, strict.ships);
        return d;
    }();
    return docs;
}

const std::string& json_text() { return documents().json; }
const std::string& json5_text() { return documents().json5; }

// Both forms must read and hold the same data, or the comparison means nothing.
bool same_data() {
    const auto a = voidhaul::json::parse(json_text());
    const auto b = voidhaul::json5::parse(json5_text());
    return a && b && *a == *b;
}

void BM_JsonParse(benchmark::State& state) {
    const std::string& text = json_text();
    if (!same_data()) state.SkipWithError("generated documents do not read alike");
    for (auto _ : state) {
        auto v = voidhaul::json::parse(text);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);

void BM_Json5Parse(benchmark::State& state) {
    const std::string& text = json5_text();
    for (auto _ : state) {
        auto v = voidhaul::json5::parse(text);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Json5Parse)->Unit(benchmark::kMillisecond);

void BM_Json5ParseOfJsonText(benchmark::State& state) {
    const std::string& text = json_text();
    for (auto _ : state) {
        auto v = voidhaul::json5::parse(text);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Json5ParseOfJsonText)->Unit(benchmark::kMillisecond);

void BM_RapidJsonParse(benchmark::State& state) {
    const std::string& text = json_text();
    for (auto _ : state) {
        rapidjson::Document doc;
        doc.Parse(text.data(), text.size());
        if (doc.HasParseError()) state.SkipWithError("rapidjson refused the document");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RapidJsonParse)->Unit(benchmark::kMillisecond);

void BM_NlohmannParse(benchmark::State& state) {
    const std::string& text = json_text();
    for (auto _ : state) {
        auto v = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);

void BM_JsonSerialize(benchmark::State& state) {
    const auto value = voidhaul::json::parse(json_text());
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = voidhaul::json::serialize(*value);
        bytes += out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_JsonSerialize)->Unit(benchmark::kMillisecond);

// ---- each reader beside RapidJSON, with the bounds

enum class Reader { Json, Json5, RapidJson };
constexpr const char* kReaderNames[] = {"json", "json5", "rapidjson"};

// json::parse within 1.3x of RapidJSON, json5::parse within 1.8x.
double bound_of(Reader reader) { return reader == Reader::Json ? 1.3 : 1.8; }

// The reading thread's CPU time (page faults included): the machine these run on is shared,
// and waiting for a core would otherwise count.
double now_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::size_t heap_in_use() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// One reading of the document, freed again: its time, and the heap the result held.
struct Reading {
    double ms = 0;
    double held_bytes = 0;
};

Reading read_once(Reader reader) {
    const std::size_t before = heap_in_use();
    const double start = now_ms();
    std::size_t held = 0;
    switch (reader) {
        case Reader::Json: {
            auto v = voidhaul::json::parse(json_text());
            held = heap_in_use() - before;
            benchmark::DoNotOptimize(v);
            break;
        }
        case Reader::Json5: {
            auto v = voidhaul::json5::parse(json5_text());
            held = heap_in_use() - before;
            benchmark::DoNotOptimize(v);
            break;
        }
        case Reader::RapidJson: {
            rapidjson::Document doc;
            doc.Parse(json_text().data(), json_text().size());
            held = heap_in_use() - before;
            benchmark::DoNotOptimize(doc);
            break;
        }
    }
    return {now_ms() - start, static_cast<double>(held)};
}

double median_ms(std::vector<Reading> readings) {
    std::sort(readings.begin(), readings.end(), [](const Reading& a, const Reading& b) { return a.ms < b.ms; });
    return readings.empty() ? 0 : readings[readings.size() / 2].ms;
}

// The reader's median time beside RapidJSON's, their ratio and its bound.
void report(benchmark::State& state, Reader reader, const std::vector<Reading>& ours,
            const std::vector<Reading>& rapidjson, const std::string& prefix) {
    const double ms = median_ms(ours);
    const double rapidjson_ms = median_ms(rapidjson);
    state.counters[prefix + "ms"] = ms;
    state.counters["rapidjson_" + prefix + "ms"] = rapidjson_ms;
    state.counters[prefix + "vs_rapidjson"] = ms / rapidjson_ms;
    state.counters["bound"] = bound_of(reader);
    if (ms / rapidjson_ms > bound_of(reader)) state.counters[prefix + "over_bound"] = 1;
}

// A warm process: each iteration reads six times with the reader and six times with
// RapidJSON (each reading freed before the next), and keeps the last five of each, so each
// reader meets the heap its own way of allocating leaves.
void BM_ReaderVsRapidJson(benchmark::State& state, Reader reader) {
    json_text();
    json5_text();
    std::vector<Reading> ours;
    std::vector<Reading> rapidjson;
    bool rapidjson_first = false;
    for (auto _ : state) {
        double total = 0;
        // Which reader goes first alternates, so a change in the machine's load meets both.
        rapidjson_first = !rapidjson_first;
        for (const Reader r : {rapidjson_first ? Reader::RapidJson : reader, rapidjson_first ? reader : Reader::RapidJson}) {
            std::vector<Reading>& into = r == reader ? ours : rapidjson;
            read_once(r);
            for (int i = 0; i < 5; ++i) {
                into.push_back(read_once(r));
                total += into.back().ms;
            }
        }
        state.SetIterationTime(total / 1000);
    }
    report(state, reader, ours, rapidjson, "");
}
BENCHMARK_CAPTURE(BM_ReaderVsRapidJson, json, Reader::Json)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReaderVsRapidJson, json5, Reader::Json5)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// ---- fresh processes

constexpr const char* kChildVariable = "VOIDHAUL_JSON_BENCH_CHILD";

// In a child started by spawn_readings: read twice, print "<first ms> <second ms> <bytes the
// first result held>" and leave before the benchmarks start.
const bool g_child = [] {
    const char* which = std::getenv(kChildVariable);
    if (which == nullptr) return false;
    int reader = 0;
    while (reader < 3 && std::strcmp(which, kReaderNames[reader]) != 0) ++reader;
    if (reader == 3) std::_Exit(2);
    // Made before the clock starts, as a program has its file read first.
    json_text();
    json5_text();
    const Reading first = read_once(static_cast<Reader>(reader));
    const Reading second = read_once(static_cast<Reader>(reader));
    std::printf("%.4f %.4f %.0f\n", first.ms, second.ms, first.held_bytes);
    std::fflush(stdout);
    std::_Exit(0);
}();

}  // namespace

extern "C" char** environ;

namespace {

// Runs this program as a child that reads with one reader; false when that failed.
bool spawn_readings(Reader reader, Reading& first, Reading& second) {
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    env.push_back(std::string(kChildVariable) + "=" + kReaderNames[static_cast<int>(reader)]);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char exe[] = "/proc/self/exe";
    char* argv[] = {exe, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    double held = 0;
    if (std::sscanf(text.c_str(), "%lf %lf %lf", &first.ms, &second.ms, &held) != 3) return false;
    first.held_bytes = held;
    return true;
}

// Fresh processes: each iteration starts one child reading with the reader and one reading
// with RapidJSON. "first" is a process's first reading, "again" its second, after the first was
// freed; held_MB is what the first result held on the heap.
void BM_FreshProcessVsRapidJson(benchmark::State& state, Reader reader) {
    std::vector<Reading> ours[2];
    std::vector<Reading> rapidjson[2];
    double held[2] = {0, 0};
    bool rapidjson_first = false;
    for (auto _ : state) {
        double total = 0;
        rapidjson_first = !rapidjson_first;
        for (const Reader r : {rapidjson_first ? Reader::RapidJson : reader, rapidjson_first ? reader : Reader::RapidJson}) {
            Reading first;
            Reading again;
            if (!spawn_readings(r, first, again)) {
                state.SkipWithError("the child reader failed");
                return;
            }
            std::vector<Reading>* into = r == reader ? ours : rapidjson;
            into[0].push_back(first);
            into[1].push_back(again);
            held[r == reader ? 0 : 1] = first.held_bytes;
            total += first.ms;
        }
        state.SetIterationTime(total / 1000);
    }
    report(state, reader, ours[0], rapidjson[0], "first_");
    report(state, reader, ours[1], rapidjson[1], "again_");
    state.counters["held_MB"] = held[0] / (1 << 20);
    state.counters["rapidjson_held_MB"] = held[1] / (1 << 20);
}
BENCHMARK_CAPTURE(BM_FreshProcessVsRapidJson, json, Reader::Json)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FreshProcessVsRapidJson, json5, Reader::Json5)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

}  // namespace
