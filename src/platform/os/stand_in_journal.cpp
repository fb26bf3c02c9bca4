#include "platform/os/stand_in_journal.h"

#include <algorithm>
#include <cstdio>

namespace voidhaul::stand_ins {

namespace {
// Bounded so a long session does not keep every frame's calls.
constexpr std::size_t kMaxCalls = 4096;

std::vector<std::string>& journal() {
    static std::vector<std::string> calls;
    return calls;
}
}  // namespace

void note(const char* call) {
    std::vector<std::string>& j = journal();
    if (j.size() >= kMaxCalls) j.erase(j.begin(), j.begin() + static_cast<std::ptrdiff_t>(kMaxCalls / 2));
    j.emplace_back(call ? call : "");
}

std::string with_subject(const char* call, const void* subject) {
    char address[32];
    std::snprintf(address, sizeof address, " %p", subject);
    return std::string(call ? call : "") + address;
}

void note_with(const char* call, const void* subject) { note(with_subject(call, subject).c_str()); }

const std::vector<std::string>& calls() { return journal(); }

std::size_t count(const std::string& call) {
    const std::vector<std::string>& j = journal();
    return static_cast<std::size_t>(std::count(j.begin(), j.end(), call));
}

void clear() { journal().clear(); }

}  // namespace voidhaul::stand_ins
