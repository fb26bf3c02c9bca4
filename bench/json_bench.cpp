// The JSON and JSON5 readers against RapidJSON's DOM parse and nlohmann::json on the same
// bytes: a generated mod-like document of about 1 MiB (weapons and ships with strings,
// numbers, nested objects and arrays); the JSON5 form carries the same data with comments,
// unquoted member names, single quotes and trailing commas.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <string>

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

}  // namespace
