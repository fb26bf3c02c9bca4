#include "support/env_guard.h"

#include <cstdlib>
#include <filesystem>

#include "support/temp_dir.h"

namespace voidhaul::test {

EnvGuard::~EnvGuard() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
        else unsetenv(it->first.c_str());
    }
}

void EnvGuard::remember(const std::string& name) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
}

void EnvGuard::set(const std::string& name, const std::string& value) {
    remember(name);
    setenv(name.c_str(), value.c_str(), 1);
}

void EnvGuard::unset(const std::string& name) {
    remember(name);
    unsetenv(name.c_str());
}

TempHome::TempHome() : root_(std::make_unique<TempDir>()) {
    for (const char* sub : {"home", "data", "tmp"})
        std::filesystem::create_directories(root_->path() / sub);
    env_.set("HOME", home());
    env_.set("XDG_DATA_HOME", data_home());
    env_.set("TMPDIR", tmp());
}

TempHome::~TempHome() = default;

std::string TempHome::home() const { return root_->dir() + "home/"; }
std::string TempHome::data_home() const { return root_->dir() + "data/"; }
std::string TempHome::tmp() const { return root_->dir() + "tmp/"; }

}  // namespace voidhaul::test
