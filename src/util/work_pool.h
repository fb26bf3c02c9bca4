#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The process-wide pool of background threads: fire-and-forget tasks and a parallel loop
// over indices in which the caller takes part.
namespace voidhaul::work_pool {

class WorkPool {
public:
    // n is the concurrency counting the calling thread: n - 1 workers, none for n below 2.
    explicit WorkPool(std::size_t n);
    // Workers finish their current item and leave; tasks still queued never run.
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    // False (and the task dropped) when there are no workers, the task is empty or the pool
    // is stopping: the caller then does the work itself.
    bool post(std::function<void()> task);

    // fn(0) .. fn(count - 1) spread over the workers and the caller; returns when all are done
    // and then rethrows the first exception an index threw. fn must be safe to call
    // concurrently for different indices.
    void run(std::size_t count, const std::function<void(std::size_t)>& fn);

private:
    // One call of run in progress; lives on that caller's stack.
    struct Batch {
        const std::function<void(std::size_t)>* fn = nullptr;
        std::size_t count = 0;
        std::size_t next = 0;
        std::size_t done = 0;
        std::exception_ptr error;
    };

    void work();
    void execute(Batch& batch, std::size_t index, std::unique_lock<std::mutex>& lock);
    void stop_and_join();

    std::mutex mutex;
    std::condition_variable work_ready;
    std::condition_variable batch_done;
    std::deque<Batch*> batches;
    std::deque<std::function<void()>> tasks;
    bool stopping = false;
    std::vector<std::thread> threads;
};

// min(max(hardware_threads, 2) - 1, 8); hardware_threads is 0 when the system cannot tell.
std::size_t concurrency_for(unsigned hardware_threads);
// concurrency_for(std::thread::hardware_concurrency()).
std::size_t default_concurrency();

// The one process-wide pool, made on first use with default_concurrency() and torn down
// with the other statics at exit. On one or two hardware threads it has no workers.
WorkPool& shared_pool();

}  // namespace voidhaul::work_pool
