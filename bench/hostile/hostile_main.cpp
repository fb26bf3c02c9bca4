// Feeds every reader of stock files generated hostile inputs of one size (50 MiB by default),
// and the readers of PAK and IFF files the fixed-size shapes of a few kilobytes that once took
// minutes, and reports per input the reader's wall and CPU time and the process's peak memory.
// Each run happens in a child process of its own, so its peak resident size is its own: the
// generated input (made in the child) plus what the reader holds at its worst. Runs past the
// limits (1 s and 64 MB for the fixed-size shapes and for files) are marked.
//
//   voidhaul_hostile_bench [--size MIB] [--limit-ms N] [--limit-mb N] [--summary] [--file PATH]...
//                          [NAME_FILTER...]
// With --file, each picked reader gets the files' bytes as they are instead of its inputs.
#include "hostile/hostile_readers.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace voidhaul::hostile;

struct Result {
    std::string reader;
    std::string input;
    double ms = 0;
    double cpu_ms = 0;  // user and system time of the child: what the run cost on a shared machine
    double peak_mb = 0;
    std::string failure;  // empty when the reader returned
};

struct Options {
    std::size_t size = 50u * 1024 * 1024;
    double limit_ms = 2000;
    double limit_mb = 500;
    bool summary = false;
    std::vector<std::string> files;
    std::vector<std::string> filters;
};

// Kills a run that goes on for this long, and caps its address space, so one bad reader
// cannot take the machine down.
constexpr unsigned kTimeoutSeconds = 60;
constexpr rlim_t kAddressLimit = rlim_t{6} << 30;

// An input read from a file named on the command line.
constexpr std::string_view kFilePrefix = "file:";

Bytes read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct ChildReport {
    double ms;
    double cpu_ms;
    long peak_kb;
    char error[200];
};

Result run_one(const Reader& reader, const std::string& input, const Options& options) {
    Result result{reader.name, input};
    int fds[2];
    if (pipe(fds) != 0) {
        result.failure = "pipe failed";
        return result;
    }
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const rlimit as{kAddressLimit, kAddressLimit};
        setrlimit(RLIMIT_AS, &as);
        alarm(kTimeoutSeconds);
        ChildReport report{};
        rusage before{};
        try {
            const std::size_t slash = input.find(':');
            const Bytes bytes = input.starts_with(kFilePrefix) ? read_file(input.substr(kFilePrefix.size()))
                                : slash == std::string::npos
                                    ? make_special(input, options.size)
                                    : iff_shape(input.substr(slash + 1), input.substr(0, slash), reader.tags, options.size);
            getrusage(RUSAGE_SELF, &before);
            const auto start = std::chrono::steady_clock::now();
            volatile std::size_t sink = reader.run(bytes);
            (void)sink;
            report.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        } catch (const std::exception& e) {
            std::snprintf(report.error, sizeof report.error, "threw: %s", e.what());
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        report.peak_kb = usage.ru_maxrss;
        const auto cpu = [](const rusage& u) {
            return 1e3 * (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                          1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec));
        };
        report.cpu_ms = cpu(usage) - cpu(before);
        const ssize_t written = write(fds[1], &report, sizeof report);
        _exit(written == static_cast<ssize_t>(sizeof report) ? 0 : 1);
    }
    close(fds[1]);
    ChildReport report{};
    const ssize_t got = read(fds[0], &report, sizeof report);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got != static_cast<ssize_t>(sizeof report)) {
        if (WIFSIGNALED(status)) {
            const int sig = WTERMSIG(status);
            result.failure = sig == SIGALRM ? "timed out" : std::string("killed by ") + strsignal(sig);
        } else {
            result.failure = "no report";
        }
        return result;
    }
    result.ms = report.ms;
    result.cpu_ms = report.cpu_ms;
    result.peak_mb = static_cast<double>(report.peak_kb) / 1024.0;
    result.failure = report.error;
    return result;
}

bool selected(const Reader& reader, const Options& options) {
    if (options.filters.empty()) return true;
    for (const std::string& f : options.filters) {
        if (reader.name.find(f) != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> inputs_of(const Reader& reader, const Options& options) {
    if (!options.files.empty()) {
        std::vector<std::string> inputs;
        for (const std::string& f : options.files) inputs.push_back(std::string(kFilePrefix) + f);
        return inputs;
    }
    if (!reader.special.empty()) return reader.special;
    std::vector<std::string> inputs;
    for (const std::string& shape : iff_shape_names()) inputs.push_back(reader.root + ":" + shape);
    return inputs;
}

bool over(const Result& r, const Options& o) {
    const bool small = is_small_input(r.input) || r.input.starts_with(kFilePrefix);
    const double limit_ms = small ? std::min(o.limit_ms, kSmallInputLimitMs) : o.limit_ms;
    const double limit_mb = small ? std::min(o.limit_mb, kSmallInputLimitMb) : o.limit_mb;
    return !r.failure.empty() || r.ms > limit_ms || r.peak_mb > limit_mb;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            options.size = std::strtoull(argv[++i], nullptr, 10) * 1024 * 1024;
        } else if (arg == "--limit-ms" && i + 1 < argc) {
            options.limit_ms = std::strtod(argv[++i], nullptr);
        } else if (arg == "--limit-mb" && i + 1 < argc) {
            options.limit_mb = std::strtod(argv[++i], nullptr);
        } else if (arg == "--summary") {
            options.summary = true;
        } else if (arg == "--file" && i + 1 < argc) {
            options.files.push_back(argv[++i]);
        } else {
            options.filters.push_back(arg);
        }
    }
    std::printf("hostile inputs of %zu bytes; limits %.0f ms and %.0f MB (peak resident size, input included)\n",
                options.size, options.limit_ms, options.limit_mb);
    std::map<std::string, Result> worst;
    std::vector<std::string> order;
    int bad = 0;
    for (const Reader& reader : readers()) {
        if (!selected(reader, options)) continue;
        order.push_back(reader.name);
        for (const std::string& input : inputs_of(reader, options)) {
            const Result r = run_one(reader, input, options);
            const bool is_over = over(r, options);
            bad += is_over ? 1 : 0;
            if (!options.summary || is_over) {
                std::printf("%-48s %-26s %9.1f ms %9.1f ms CPU %8.1f MB%s%s\n", r.reader.c_str(), r.input.c_str(), r.ms,
                            r.cpu_ms, r.peak_mb,
                            is_over ? "  OVER" : "", r.failure.empty() ? "" : ("  " + r.failure).c_str());
            }
            Result& w = worst[reader.name];
            if (w.reader.empty() || r.ms > w.ms) {
                w.reader = r.reader;
                w.input = r.input;
                w.ms = r.ms;
                w.cpu_ms = r.cpu_ms;
            }
            w.peak_mb = std::max(w.peak_mb, r.peak_mb);
        }
    }
    std::printf("\n| reader | slowest input | time | CPU time | peak memory |\n|---|---|---|---|---|\n");
    for (const std::string& name : order) {
        const Result& w = worst[name];
        std::printf("| `%s` | %s | %.0f ms | %.0f ms | %.0f MB |\n", name.c_str(), w.input.c_str(), w.ms, w.cpu_ms,
                    w.peak_mb);
    }
    std::printf("\n%d run(s) over the limits\n", bad);
    return bad == 0 ? 0 : 1;
}
