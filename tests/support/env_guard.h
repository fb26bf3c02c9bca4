#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace voidhaul::test {

// Sets or clears environment variables for one test and restores them after.
// Tests run one per process and single-threaded, so setenv is safe here.
class EnvGuard {
public:
    EnvGuard() = default;
    ~EnvGuard();
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

    void set(const std::string& name, const std::string& value);
    void unset(const std::string& name);

private:
    void remember(const std::string& name);
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class TempDir;

// A whole temporary user environment: HOME, XDG_DATA_HOME and TMPDIR inside one TempDir.
class TempHome {
public:
    TempHome();
    ~TempHome();
    std::string home() const;      // ends in '/'
    std::string data_home() const; // ends in '/'
    std::string tmp() const;       // ends in '/'
    const TempDir& root() const { return *root_; }

private:
    std::unique_ptr<TempDir> root_;
    EnvGuard env_;
};

}  // namespace voidhaul::test
