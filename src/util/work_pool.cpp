#include "util/work_pool.h"

#include <algorithm>
#include <utility>

namespace voidhaul::work_pool {

WorkPool::WorkPool(std::size_t n) {
    if (n < 2) return;
    try {
        threads.reserve(n - 1);
        for (std::size_t i = 0; i + 1 < n; ++i) threads.emplace_back([this] { work(); });
    } catch (...) {
        // A half-started pool must not leave running threads behind a failed constructor.
        stop_and_join();
        throw;
    }
}

WorkPool::~WorkPool() {
    stop_and_join();
    tasks.clear();
}

void WorkPool::stop_and_join() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    work_ready.notify_all();
    for (std::thread& thread : threads) {
        if (thread.joinable()) thread.join();
    }
}

bool WorkPool::post(std::function<void()> task) {
    if (threads.empty() || !task) return false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (stopping) return false;
        tasks.push_back(std::move(task));
    }
    work_ready.notify_one();
    return true;
}

void WorkPool::run(std::size_t count, const std::function<void(std::size_t)>& fn) {
    if (count == 0) return;
    if (threads.empty() || count == 1) {
        for (std::size_t i = 0; i < count; ++i) fn(i);
        return;
    }

    Batch batch;
    batch.fn = &fn;
    batch.count = count;
    std::unique_lock<std::mutex> lock(mutex);
    batches.push_back(&batch);
    work_ready.notify_all();

    // The caller works on its own batch rather than sleeping; from inside a task or an index
    // this also keeps a nested run from waiting on workers that are busy with its parent.
    while (batch.next < batch.count) {
        const std::size_t index = batch.next++;
        if (batch.next == batch.count) {
            batches.erase(std::find(batches.begin(), batches.end(), &batch));
        }
        execute(batch, index, lock);
    }
    batch_done.wait(lock, [&batch] { return batch.done == batch.count; });
    if (batch.error) std::rethrow_exception(batch.error);
}

void WorkPool::execute(Batch& batch, std::size_t index, std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    std::exception_ptr error;
    try {
        (*batch.fn)(index);
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    if (error && !batch.error) batch.error = error;
    if (++batch.done == batch.count) batch_done.notify_all();
}

void WorkPool::work() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        if (stopping) return;
        if (!batches.empty()) {
            Batch& batch = *batches.front();
            const std::size_t index = batch.next++;
            if (batch.next == batch.count) batches.pop_front();
            execute(batch, index, lock);
            continue;
        }
        if (!tasks.empty()) {
            std::function<void()> task = std::move(tasks.front());
            tasks.pop_front();
            lock.unlock();
            try {
                task();
            } catch (...) {
                // Fire and forget: nobody is left to hear about it.
            }
            // Whatever the task holds is released before the lock is taken again.
            task = nullptr;
            lock.lock();
            continue;
        }
        work_ready.wait(lock);
    }
}

std::size_t concurrency_for(unsigned hardware_threads) {
    const std::size_t h = std::max<std::size_t>(hardware_threads, 2);
    return std::min<std::size_t>(h - 1, 8);
}

std::size_t default_concurrency() { return concurrency_for(std::thread::hardware_concurrency()); }

WorkPool& shared_pool() {
    static WorkPool pool(default_concurrency());
    return pool;
}

}  // namespace voidhaul::work_pool
