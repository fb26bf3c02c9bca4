#include "support/fifo_guard.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <future>
#include <thread>

namespace voidhaul::test {

bool finishes_without_fifo_partner(const std::string& fifo, const std::function<void()>& work) {
    std::future<void> done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(30)) == std::future_status::ready) {
        done.get();
        return true;
    }
    // O_RDWR on a FIFO never blocks and serves a blocked reader and a blocked writer alike;
    // closing it again gives a reader its end of file. A writer left without a reader gets
    // EPIPE, not a signal that would end the test program.
    std::signal(SIGPIPE, SIG_IGN);
    char sink[4096];
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        for (int i = 0; i < 10; ++i) {
            while (::read(fd, sink, sizeof sink) > 0) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::close(fd);
    }
    done.get();
    return false;
}

}  // namespace voidhaul::test
