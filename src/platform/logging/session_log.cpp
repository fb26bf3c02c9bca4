#include "platform/logging/session_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/logging/client_log.h"
#include "platform/logging/crash_handler.h"
#include "platform/os/environment.h"
#include "platform/locations/game_files.h"
#include "platform/logging/log_output.h"
#include "platform/locations/runtime_paths.h"
#include "util/control_escape.h"

namespace voidhaul::client_log {

const char* kLogsDir = "logs";

namespace {

std::FILE* g_session_log_file = nullptr;
std::string g_session_log_path;
std::string g_session_log_open_error;
std::mutex g_session_log_mutex;
platform::LogOutput g_session_log_prev{};
bool g_session_log_prev_saved = false;

// The same second twice (a quick relaunch) must not empty the earlier log.
constexpr int kMaxSameSecondLogs = 99;

std::string log_file_path(const std::string& folder, const char* stamp, int number) {
    std::string path = folder + "/voidhauler_" + (stamp ? stamp : "");
    if (number > 1) path += "_" + std::to_string(number);
    return path + ".log";
}

void session_line_output(void*, const char* line) {
    SessionFileLogCallback(nullptr, kLogCategoryApplication, kLogPriorityInfo, line);
}

// Set once the first failed write was reported; later failures stay quiet.
bool g_session_log_write_failed = false;

// The text with its control characters escaped; true when every byte was taken.
bool put_escaped(std::FILE* file, const char* text) {
    bool ok = true;
    const char* run = text;
    for (const char* p = text; ; ++p) {
        char escape[5];
        const bool end = *p == '\0';
        if (!end && !text::control_escape(static_cast<unsigned char>(*p), escape)) continue;
        if (p > run && std::fwrite(run, 1, static_cast<std::size_t>(p - run), file) != static_cast<std::size_t>(p - run))
            ok = false;
        if (end) return ok;
        if (std::fputs(escape, file) < 0) ok = false;
        run = p + 1;
    }
}

// A full disk or an I/O error must not leave the log silently empty: standard error hears of
// it, once.
void report_write_failure(int err) {
    if (g_session_log_write_failed) return;
    g_session_log_write_failed = true;
    std::fprintf(stderr, "voidhauler: cannot write the session log %s: %s; its later lines may be missing\n",
                 text::escape_controls(g_session_log_path).c_str(), std::strerror(err));
}

std::string file_stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    return stamp;
}

}  // namespace

const char* session_log_level_name(int priority) {
    switch (priority) {
        case 1:
        case 2: return "TRACE";
        case 3: return "DEBUG";
        case 4: return "INFO";
        case 5: return "WARNING";
    }
    return "ERROR";  // invalid (0), error, critical and anything above
}

const char* session_log_category_name(int category) {
    switch (category) {
        case 1: return "sdl error";
        case 2: return "sdl assert";
        case 3: return "sdl system";
        case 4: return "sdl audio";
        case 5: return "sdl video";
        case 6: return "sdl render";
        case 7: return "sdl input";
        case 9: return "sdl gpu";
    }
    return "sdl";  // application, test and anything above
}

std::FILE* open_session_log_in(const std::string& folder, const char* stamp, std::string& path,
                               std::string& error) {
    std::error_code folder_error;
    std::filesystem::create_directories(platform::fs_path(folder), folder_error);

    int fd = -1;
    int open_errno = 0;
    for (int number = 1; number <= kMaxSameSecondLogs; ++number) {
        path = log_file_path(folder, stamp, number);
        errno = 0;
        // O_EXCL: never empty an earlier log; O_NOFOLLOW: never write through a link.
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        open_errno = errno;
        if (fd >= 0 || open_errno != EEXIST) break;
    }
    std::FILE* file = fd >= 0 ? fdopen(fd, "w") : nullptr;
    if (fd >= 0 && !file) {
        open_errno = errno;
        close(fd);
        unlink(path.c_str());
    }
    if (file) return file;

    error = open_errno != 0 ? std::strerror(open_errno) : "the file could not be opened";
    if (folder_error) error += ", the folder: " + folder_error.message();
    return nullptr;
}

bool make_private_folder(const std::string& folder, std::string& error) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = folder + ": " + std::strerror(errno);
        return false;
    }
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = folder + " is not a folder of its own (" + std::strerror(errno) + ")";
        return false;
    }
    struct stat st {};
    bool ok = fstat(fd, &st) == 0;
    if (!ok) {
        error = folder + ": " + std::strerror(errno);
    } else if (st.st_uid != geteuid()) {
        error = folder + " belongs to another user";
        ok = false;
    } else if ((st.st_mode & 077) != 0 && fchmod(fd, 0700) != 0) {
        error = folder + " cannot be made private (" + std::strerror(errno) + ")";
        ok = false;
    }
    close(fd);
    return ok;
}

std::string temp_logs_folder() {
    std::string temp = platform::env_get("TMPDIR");
    if (temp.empty()) temp = "/tmp";
    while (temp.size() > 1 && temp.back() == '/') temp.pop_back();
    return temp + "/Voidhauler-" + std::to_string(geteuid()) + "/logs";
}

void SessionFileLogCallback(void*, int category, int priority, const char* message) {
    if (g_session_log_prev_saved && g_session_log_prev.function) {
        g_session_log_prev.function(g_session_log_prev.userdata, message);
    }
    std::lock_guard lock(g_session_log_mutex);
    std::FILE* file = g_session_log_file;
    if (!file) return;
    // Lines of the log call are escaped already (escaping them again changes nothing); SDL's
    // own messages are escaped here.
    bool ok = true;
    errno = 0;
    if (category != kLogCategoryApplication || priority != kLogPriorityInfo) {
        char stamp[64];
        screens::log_time_stamp(stamp, sizeof stamp);
        ok = std::fprintf(file, "%s %-7s [%-12s] ", stamp, session_log_level_name(priority),
                          session_log_category_name(category)) >= 0;
    }
    ok = put_escaped(file, message ? message : "") && ok;
    ok = std::fputc('\n', file) != EOF && ok;
    ok = std::fflush(file) == 0 && ok;
    if (!ok) {
        const int err = errno != 0 ? errno : EIO;
        std::clearerr(file);
        report_write_failure(err);
    }
}

void install_session_file_logging(const std::string& home_dir) {
    // kLogsDir points into one of these for the rest of the run.
    static std::string logs_dir;
    static std::string temp_logs_dir;
    if (g_session_log_file || !g_session_log_path.empty()) return;

    logs_dir = home_dir + "logs";
    kLogsDir = logs_dir.c_str();
    const std::string stamp = file_stamp();

    std::string path;
    std::FILE* file = open_session_log_in(logs_dir, stamp.c_str(), path, g_session_log_open_error);
    std::string reason;
    if (!file) {
        std::fprintf(stderr, "voidhauler: cannot write the session log %s: %s\n", text::escape_controls(path).c_str(),
                     text::escape_controls(g_session_log_open_error).c_str());
        reason = "the logs folder " + logs_dir + " cannot be written (" + g_session_log_open_error + ")";
        const std::string fallback = temp_logs_folder();
        if (!fallback.empty()) {
            temp_logs_dir = fallback;
            std::string fallback_error;
            const std::string parent = std::filesystem::path(fallback).parent_path().string();
            if (make_private_folder(parent, fallback_error) && make_private_folder(fallback, fallback_error)) {
                file = open_session_log_in(temp_logs_dir, stamp.c_str(), path, fallback_error);
            } else {
                path = log_file_path(temp_logs_dir, stamp.c_str(), 1);
            }
            if (file) {
                kLogsDir = temp_logs_dir.c_str();
                std::fprintf(stderr, "voidhauler: this session's log is %s\n", text::escape_controls(path).c_str());
            } else {
                std::fprintf(stderr, "voidhauler: cannot write %s either (%s); the log goes to the console only\n",
                             text::escape_controls(path).c_str(), text::escape_controls(fallback_error).c_str());
            }
        }
        if (!file) return;
        g_session_log_open_error.clear();
    }

    {
        std::lock_guard lock(g_session_log_mutex);
        g_session_log_file = file;
        g_session_log_path = path;
    }
    g_session_log_prev = platform::get_log_output();
    g_session_log_prev_saved = true;
    platform::set_log_output({&session_line_output, nullptr});

    screens::log_message(screens::Info, "engine", "session log: %s", g_session_log_path.c_str());
    if (!reason.empty()) {
        screens::log_message(screens::Warning, "engine",
                             "%s; this session's log, the performance log and the other logs folder files are "
                             "written to %s instead",
                             reason.c_str(), kLogsDir);
    }
}

void InstallSessionFileLogging() { install_session_file_logging(platform::home_dir()); }

const char* session_log_path() { return g_session_log_path.c_str(); }

int session_log_fd() {
    std::FILE* file = g_session_log_file;
    return file ? fileno(file) : -1;
}

const std::string& session_log_open_error() { return g_session_log_open_error; }

void flush_session_log() {
    if (std::FILE* file = g_session_log_file) std::fflush(file);
}

void close_session_log() {
    std::unique_lock lock(g_session_log_mutex);
    if (!g_session_log_file) return;
    std::fclose(g_session_log_file);
    g_session_log_file = nullptr;
    lock.unlock();
    platform::install_crash_handlers(-1, "engine");
}

}  // namespace voidhaul::client_log
