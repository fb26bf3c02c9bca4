#include "util/work_pool.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <barrier>
#include <condition_variable>
#include <cstdlib>
#include <latch>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace voidhaul::work_pool {
namespace {

// A one-shot signal that can be waited on from any thread.
class Gate {
public:
    // Notifies under the lock: the waiter may destroy the gate as soon as it wakes.
    void open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }
    void wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

// An ordered record of labels written from several threads.
class Journal {
public:
    void add(std::string label) {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.push_back(std::move(label));
        cv_.notify_all();
    }
    void wait_for(std::size_t n) {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait(lock, [&] { return entries_.size() >= n; });
    }
    std::vector<std::string> entries() {
        std::lock_guard<std::mutex> lock(mutex_);
        return entries_;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<std::string> entries_;
};

// Keeps posting until the pool says it is stopping; everything posted here must never run.
void post_until_refused(WorkPool& pool, std::atomic<int>& late_runs) {
    while (pool.post([&late_runs] { late_runs.fetch_add(1); })) std::this_thread::yield();
}

constexpr const char* kExitChildFd = "VOIDHAUL_TEST_POOL_EXIT_FD";

// The child of NoQueuedTaskRunsOnceStaticsAreTornDown: a static pool whose one worker is busy
// while more tasks wait, then exit. The atexit handler runs before the pool's destructor and
// lets the busy task go on; that task holds its worker until the pool refuses posts (the
// destructor has said stop), so the queued tasks could only run after teardown began.
[[noreturn]] void exit_with_queued_tasks(int out) {
    static Gate release;
    static std::atomic<int> late_runs{0};
    static WorkPool pool(2);
    static int pipe_out = out;
    std::atexit([] { release.open(); });
    Gate busy;
    pool.post([&busy] {
        busy.open();
        release.wait();
        post_until_refused(pool, late_runs);
        if (late_runs.load() == 0) (void)!write(pipe_out, "done;", 5);
    });
    busy.wait();
    for (int i = 0; i < 3; ++i) pool.post([] { (void)!write(pipe_out, "late;", 5); });
    std::exit(0);
}

// Checked before main, so the child never starts the test runner.
const bool kIsExitChild = [] {
    if (const char* fd = std::getenv(kExitChildFd)) exit_with_queued_tasks(std::atoi(fd));
    return false;
}();

TEST(WorkPool, ConcurrencyLeavesOneHardwareThreadAndCapsAtEight) {
    const struct { unsigned hardware; std::size_t concurrency; } kCases[] = {
        {0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 3}, {8, 7}, {9, 8}, {64, 8},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.hardware);
        EXPECT_EQ(concurrency_for(c.hardware), c.concurrency);
    }
    EXPECT_EQ(default_concurrency(), concurrency_for(std::thread::hardware_concurrency()));
}

TEST(WorkPool, SharedPoolIsOneObjectSizedForTheMachine) {
    WorkPool& pool = shared_pool();
    EXPECT_EQ(&pool, &shared_pool());
    Gate ran;
    const bool queued = pool.post([&ran] { ran.open(); });
    // With one or two hardware threads there are no workers and the caller must do the work.
    EXPECT_EQ(queued, default_concurrency() > 1);
    if (queued) ran.wait();

    std::vector<int> hits(20, 0);
    pool.run(hits.size(), [&hits](std::size_t i) { ++hits[i]; });
    EXPECT_EQ(hits, std::vector<int>(20, 1));
}

TEST(WorkPool, WithoutWorkersPostRefusesAndRunIsInlineInOrder) {
    for (const std::size_t n : {0u, 1u}) {
        SCOPED_TRACE(n);
        WorkPool pool(n);
        bool ran = false;
        EXPECT_FALSE(pool.post([&ran] { ran = true; }));

        std::vector<std::size_t> order;
        const auto caller = std::this_thread::get_id();
        pool.run(5, [&](std::size_t i) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            order.push_back(i);
        });
        EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
        EXPECT_FALSE(ran);
    }
}

TEST(WorkPool, InlineRunStopsAtTheFirstException) {
    WorkPool pool(1);
    std::vector<std::size_t> called;
    EXPECT_THROW(pool.run(6,
                          [&called](std::size_t i) {
                              called.push_back(i);
                              if (i == 2) throw std::runtime_error("two");
                          }),
                 std::runtime_error);
    EXPECT_EQ(called, (std::vector<std::size_t>{0, 1, 2}));
}

TEST(WorkPool, ZeroIndicesCallNothingAndOneIndexRunsOnTheCaller) {
    WorkPool pool(4);
    pool.run(0, [](std::size_t) { ADD_FAILURE() << "called for an empty loop"; });

    std::thread::id where;
    std::size_t seen = 99;
    pool.run(1, [&](std::size_t i) {
        where = std::this_thread::get_id();
        seen = i;
    });
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST(WorkPool, RunCallsEveryIndexOnceAndWaitsForAll) {
    WorkPool pool(4);
    std::vector<std::atomic<int>> hits(100);
    std::atomic<int> finished{0};
    pool.run(hits.size(), [&](std::size_t i) {
        hits[i].fetch_add(1);
        finished.fetch_add(1);
    });
    EXPECT_EQ(finished.load(), 100);
    for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].load(), 1) << "index " << i;
}

TEST(WorkPool, RunSpreadsOverTheCallerAndAWorker) {
    WorkPool pool(2);
    // Both indices must be inside fn at the same time, which needs two threads.
    std::barrier meet(2);
    std::vector<std::thread::id> where(2);
    pool.run(2, [&](std::size_t i) {
        where[i] = std::this_thread::get_id();
        meet.arrive_and_wait();
    });
    EXPECT_NE(where[0], where[1]);
}

TEST(WorkPool, RunRethrowsTheFirstExceptionAfterAllIndices) {
    WorkPool pool(4);
    std::vector<std::atomic<int>> hits(100);
    std::string caught;
    try {
        pool.run(hits.size(), [&](std::size_t i) {
            hits[i].fetch_add(1);
            if (i == 3 || i == 7) throw std::runtime_error(std::to_string(i));
        });
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        caught = e.what();
    }
    EXPECT_TRUE(caught == "3" || caught == "7") << caught;
    for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].load(), 1) << "index " << i;
}

TEST(WorkPool, AThrowingTaskLeavesThePoolWorking) {
    WorkPool pool(2);
    EXPECT_TRUE(pool.post([] { throw std::runtime_error("lost"); }));
    Gate ran;
    EXPECT_TRUE(pool.post([&ran] { ran.open(); }));
    ran.wait();
}

TEST(WorkPool, EmptyTaskIsRefused) {
    WorkPool pool(3);
    EXPECT_FALSE(pool.post(std::function<void()>()));
    EXPECT_FALSE(pool.post(nullptr));
}

TEST(WorkPool, PostedTasksRunInOrder) {
    WorkPool pool(2);
    Journal journal;
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(pool.post([&journal, i] { journal.add(std::to_string(i)); }));
    journal.wait_for(10);
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

TEST(WorkPool, EndingThePoolFinishesTheCurrentTaskAndDropsTheQueue) {
    auto owner = std::make_unique<WorkPool>(2);
    WorkPool& pool = *owner;
    std::atomic<int> late_runs{0};
    Gate busy, release;
    bool finished = false;
    ASSERT_TRUE(pool.post([&] {
        busy.open();
        release.wait();
        finished = true;
    }));
    busy.wait();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(pool.post([&late_runs] { late_runs.fetch_add(1); }));

    std::thread ender([&owner] { owner.reset(); });
    // The destructor is now waiting for the busy worker; once it has said stop, let the task end.
    post_until_refused(pool, late_runs);
    release.open();
    ender.join();
    EXPECT_TRUE(finished);
    EXPECT_EQ(late_runs.load(), 0);
}

TEST(WorkPool, NoQueuedTaskRunsOnceStaticsAreTornDown) {
    // A fresh process of this program, so no pool or thread of this one is copied into it.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e) env_text.emplace_back(*e);
    env_text.push_back(std::string(kExitChildFd) + "=" + std::to_string(fds[1]));
    std::vector<char*> envp;
    for (std::string& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);
    char exe[] = "/proc/self/exe";
    char* argv[] = {exe, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, exe, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    ASSERT_EQ(spawned, 0);

    std::string output;
    char buffer[64];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(output, "done;");
}

TEST(WorkPool, BatchesGoFirstInStartOrderThenTasks) {
    WorkPool pool(2);  // one worker, so its order is the order of service
    Journal worker;
    Gate worker_busy, worker_go, a_started, b_started, callers_go;
    ASSERT_TRUE(pool.post([&] {
        worker_busy.open();
        worker_go.wait();
    }));
    worker_busy.wait();
    ASSERT_TRUE(pool.post([&] { worker.add("task"); }));

    // Each caller takes index 0 itself and holds it until the worker has served the rest.
    auto batch = [&](const char* name, Gate& started) {
        return [&, name](std::size_t i) {
            if (i == 0) {
                started.open();
                callers_go.wait();
            } else {
                worker.add(name + std::to_string(i));
            }
        };
    };
    std::thread a([&] { pool.run(3, batch("a", a_started)); });
    a_started.wait();
    std::thread b([&] { pool.run(3, batch("b", b_started)); });
    b_started.wait();

    worker_go.open();
    worker.wait_for(5);
    callers_go.open();
    a.join();
    b.join();
    EXPECT_EQ(worker.entries(), (std::vector<std::string>{"a1", "a2", "b1", "b2", "task"}));
}

TEST(WorkPool, ConcurrentRunsEachFinishTheirOwnIndices) {
    WorkPool pool(3);
    constexpr std::size_t kCount = 200;
    std::vector<std::atomic<int>> hits_a(kCount), hits_b(kCount);
    std::latch start(2);
    std::thread a([&] {
        start.arrive_and_wait();
        pool.run(kCount, [&](std::size_t i) { hits_a[i].fetch_add(1); });
    });
    std::thread b([&] {
        start.arrive_and_wait();
        pool.run(kCount, [&](std::size_t i) { hits_b[i].fetch_add(1); });
    });
    a.join();
    b.join();
    for (std::size_t i = 0; i < kCount; ++i) {
        EXPECT_EQ(hits_a[i].load(), 1) << "a " << i;
        EXPECT_EQ(hits_b[i].load(), 1) << "b " << i;
    }
}

TEST(WorkPool, NestedRunsFromIndicesAndTasksComplete) {
    WorkPool pool(2);
    std::vector<std::atomic<int>> hits(4 * 5);
    pool.run(4, [&](std::size_t outer) {
        pool.run(5, [&](std::size_t inner) { hits[outer * 5 + inner].fetch_add(1); });
    });
    for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].load(), 1) << "index " << i;

    Gate done;
    std::atomic<int> from_task{0};
    ASSERT_TRUE(pool.post([&] {
        pool.run(8, [&](std::size_t) { from_task.fetch_add(1); });
        done.open();
    }));
    done.wait();
    EXPECT_EQ(from_task.load(), 8);
}

}  // namespace
}  // namespace voidhaul::work_pool
