/*
 * Checks a pool that runs a job of numbered tasks on its worker threads and on the thread that
 * calls Run. The tests rely on Run returning only once its tasks have ended, so they read counters
 * and containers right after it. RunCounting turns a job into one count per index, which shows
 * lost and repeated indices alike. Where tasks have to overlap, they wait for each other up to a
 * deadline, so a pool that does not spread them fails instead of hanging. The Linux part also
 * narrows the processor mask and reads the priority of single threads through system calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "model/threadpool.h"

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// How many times each index of a job ran.
std::vector<int> RunCounting(ThreadPool& pool, std::size_t count) {
    // Atomics start at zero here and cannot be copied, so the counts move to plain ints that
    // compare directly with a vector of ones. An index run twice shows as 2, one left out as 0.
    std::vector<std::atomic<int>> runs(count);
    pool.Run(count, [&](std::size_t i) { runs[i].fetch_add(1); });
    std::vector<int> out;
    for (auto& r : runs) out.push_back(r.load());
    return out;
}

}  // namespace

TEST(ThreadPool, RunsEveryIndexExactlyOnce) {
    for (unsigned threads : {1u, 2u, 4u, 0u}) {
        ThreadPool pool(threads);
        // The counts cover an empty job, jobs with fewer indices than threads, and jobs with far
        // more. For 0 both sides of the comparison are empty vectors.
        for (std::size_t count : {0u, 1u, 2u, 3u, 17u, 1000u}) {
            SCOPED_TRACE(testing::Message() << threads << " threads, " << count << " indices");
            EXPECT_EQ(RunCounting(pool, count), std::vector<int>(count, 1));
        }
    }
}

TEST(ThreadPool, CountsTheCallingThreadAndZeroMeansTheDefault) {
    EXPECT_EQ(ThreadPool(1).Threads(), 1u);
    EXPECT_EQ(ThreadPool(3).Threads(), 3u);
    EXPECT_EQ(ThreadPool(0).Threads(), ThreadPool::DefaultThreads());
    EXPECT_GE(ThreadPool::DefaultThreads(), 1u);
    EXPECT_EQ(ThreadPool::HardwareThreads(), ThreadPool::DefaultThreads());
}

#if defined(__linux__)
namespace {

// Restricts the calling thread (and the threads it starts) to some processors; the mask it had
// comes back at the end of the scope.
class Affinity {
  public:
    // Process id 0 means the calling thread. The mask is read only here, so Allowed keeps
    // reporting the original processors even after Restrict has narrowed the thread to fewer.
    Affinity() { sched_getaffinity(0, sizeof saved_, &saved_); }
    ~Affinity() { sched_setaffinity(0, sizeof saved_, &saved_); }
    Affinity(const Affinity&) = delete;
    Affinity& operator=(const Affinity&) = delete;

    std::vector<int> Allowed() const {
        std::vector<int> cpus;
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &saved_)) cpus.push_back(c);
        return cpus;
    }
    bool Restrict(const std::vector<int>& cpus) const {
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int c : cpus) CPU_SET(c, &set);
        return sched_setaffinity(0, sizeof set, &set) == 0;
    }

  private:
    cpu_set_t saved_;
};

// Linux keeps a nice value for each thread, so the kernel's thread id is passed where a process id
// is expected. A higher value means a lower priority.
int NiceOfThisThread() {
    return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
}

}  // namespace

TEST(ThreadPool, SizesItselfFromTheProcessorsItMayUseLeavingOneToTheWindow) {
    // As under `taskset -c 0`, `-c 0,1`, ...: the hardware's count is not what the process gets.
    const Affinity affinity;
    const std::vector<int> allowed = affinity.Allowed();
    ASSERT_FALSE(allowed.empty());
    struct Case {
        std::size_t cpus;
        unsigned threads;
    };
    // A thread count of 0 marks the case whose answer depends on the machine: all allowed
    // processors less one, but at least 1. With 8 allowed it expects 7; with 1 allowed, max(1, 0)
    // gives 1.
    const Case cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 3}, {allowed.size(), 0}};
    for (const Case& c : cases) {
        if (c.cpus > allowed.size()) continue;
        SCOPED_TRACE(testing::Message() << c.cpus << " processors");
        // The mask must be set before the pool is built, since the default size is read from it
        // and new threads inherit it. Each case takes its processors from the saved list, so a
        // later case can widen the mask again.
        ASSERT_TRUE(affinity.Restrict({allowed.begin(), allowed.begin() + long(c.cpus)}));
        const unsigned expected =
            c.threads != 0 ? c.threads : std::max(1u, unsigned(allowed.size()) - 1);
        EXPECT_EQ(ThreadPool::UsableCpus(), c.cpus);
        EXPECT_EQ(ThreadPool::DefaultThreads(), expected);
        ThreadPool pool(0);
        EXPECT_EQ(pool.Threads(), expected);
        EXPECT_EQ(RunCounting(pool, 50), std::vector<int>(50, 1));
        // SetThreads(0) reads the processors again.
        pool.SetThreads(0);
        EXPECT_EQ(pool.Threads(), expected);
    }
}

TEST(ThreadPool, WorkersRunBelowThePriorityOfTheThreadThatStartedThem) {
    const int callerNice = NiceOfThisThread();
    // 19 is the highest nice value Linux has, so no worker could be placed below such a caller.
    if (callerNice >= 19) GTEST_SKIP() << "already at the lowest priority";
    ThreadPool pool(4);
    std::mutex m;
    std::vector<std::pair<std::thread::id, int>> seen;
    std::atomic<int> arrived{0};
    // Every task waits for the other three, so all four threads take one.
    pool.Run(4, [&](std::size_t) {
        {
            // The lock ends with this block, before the wait below. Held any longer, it would keep
            // the other tasks from ever arriving.
            std::lock_guard lock(m);
            seen.emplace_back(std::this_thread::get_id(), NiceOfThisThread());
        }
        arrived.fetch_add(1);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (arrived.load() < 4 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    });
    ASSERT_EQ(seen.size(), 4u);
    int workers = 0;
    for (const auto& [id, nice] : seen) {
        if (id == std::this_thread::get_id()) {
            // The caller's own priority is left as it was: it may be the window's thread.
            EXPECT_EQ(nice, callerNice);
        } else {
            ++workers;
            EXPECT_GT(nice, callerNice);
        }
    }
    EXPECT_EQ(workers, 3);
    EXPECT_EQ(NiceOfThisThread(), callerNice);
}
#endif

TEST(ThreadPool, SpreadsAJobOverItsThreadsAndTheCaller) {
    // Tasks that wait until three threads have arrived can only finish if the pool really runs
    // three at once, the caller among them.
    ThreadPool pool(3);
    std::mutex m;
    std::set<std::thread::id> seen;
    std::atomic<int> arrived{0};
    pool.Run(3, [&](std::size_t) {
        {
            std::lock_guard lock(m);
            seen.insert(std::this_thread::get_id());
        }
        arrived.fetch_add(1);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (arrived.load() < 3 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
    });
    // This count reaches 3 even if one thread takes the tasks one after another, each waiting out
    // its deadline. The number of distinct thread ids below is what proves the spread.
    EXPECT_EQ(arrived.load(), 3);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.count(std::this_thread::get_id()), 1u);
}

TEST(ThreadPool, AOneThreadPoolRunsOnTheCaller) {
    ThreadPool pool(1);
    // The vector is filled without a lock, which is sound only because a pool of one runs the
    // tasks on the calling thread. The same fact makes the exact order 0 to 4 testable.
    std::vector<std::size_t> order;
    std::set<std::thread::id> seen;
    pool.Run(5, [&](std::size_t i) {
        order.push_back(i);
        seen.insert(std::this_thread::get_id());
    });
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(seen, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST(ThreadPool, ATaskThatRunsAJobOnItsOwnPoolDoesNotDeadlock) {
    ThreadPool pool(4);
    // One counter for each pair of outer and inner index: task i = 7 with k = 4 lands on 7 * 5 + 4
    // = 39, the last of 40.
    std::vector<std::atomic<int>> inner(8 * 5);
    pool.Run(8, [&](std::size_t i) {
        pool.Run(5, [&](std::size_t k) { inner[i * 5 + k].fetch_add(1); });
    });
    for (auto& r : inner) EXPECT_EQ(r.load(), 1);
}

TEST(ThreadPool, JobsFromSeveralThreadsTakeTurnsAndEachGetsAllItsIndices) {
    using Clock = std::chrono::steady_clock;
    struct Span {
        // The ends start inverted, so the first task to finish replaces both, whatever its times
        // are.
        Clock::time_point first = Clock::time_point::max(), last = Clock::time_point::min();
    };
    ThreadPool pool(4);
    const int callers = 6, jobsEach = 20;
    // Sized in full beforehand, so the references the callers hold stay valid. Each job has its
    // own slot: caller 5 with job 19 uses 5 * 20 + 19 = 119, the last of 120.
    std::vector<Span> spans(callers * jobsEach);
    std::mutex spansMutex;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < callers; ++c) {
        threads.emplace_back([&, c] {
            for (int job = 0; job < jobsEach; ++job) {
                Span& span = spans[c * jobsEach + job];
                std::vector<std::atomic<int>> runs(50);
                pool.Run(runs.size(), [&](std::size_t i) {
                    const auto start = Clock::now();
                    runs[i].fetch_add(1);
                    std::this_thread::sleep_for(std::chrono::microseconds(20));
                    const auto end = Clock::now();
                    // Tasks of one job share a span, so its update needs the lock. Both times are
                    // taken before it, which keeps the wait for the lock out of the measured span.
                    std::lock_guard lock(spansMutex);
                    span.first = std::min(span.first, start);
                    span.last = std::max(span.last, end);
                });
                for (auto& r : runs) {
                    if (r.load() != 1) wrong.fetch_add(1);
                }
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
    // No task of one job ran while a task of another did.
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.first < b.first; });
    // Sorted by start, the spans need only be compared with their neighbours: if each begins no
    // earlier than the one before it ended, no two overlap.
    for (std::size_t k = 1; k < spans.size(); ++k) {
        EXPECT_GE(spans[k].first, spans[k - 1].last) << "jobs " << k - 1 << " and " << k;
    }
}

TEST(ThreadPool, ATaskExceptionReachesTheCallerAfterTheOtherTasksEnd) {
    ThreadPool pool(4);
    std::atomic<int> inFlight{0};
    EXPECT_THROW(pool.Run(64,
                          [&](std::size_t i) {
                              inFlight.fetch_add(1);
                              std::this_thread::sleep_for(std::chrono::microseconds(200));
                              inFlight.fetch_sub(1);
                              // The throw comes after the decrement, so the failing task does not
                              // leave the counter above zero and spoil the check after Run.
                              if (i == 5) throw std::runtime_error("task failed");
                          }),
                 std::runtime_error);
    // Nothing of the failed job still runs once Run has returned.
    EXPECT_EQ(inFlight.load(), 0);
    // And the pool takes the next job as usual.
    EXPECT_EQ(RunCounting(pool, 100), std::vector<int>(100, 1));
}

TEST(ThreadPool, ChangingTheThreadCountKeepsJobsWhole) {
    ThreadPool pool(2);
    for (unsigned threads : {5u, 1u, 3u, 0u, 2u}) {
        pool.SetThreads(threads);
        EXPECT_EQ(pool.Threads(), threads == 0 ? ThreadPool::DefaultThreads() : threads);
        EXPECT_EQ(RunCounting(pool, 33), std::vector<int>(33, 1));
    }
    // While another thread keeps posting jobs.
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::thread caller([&] {
        while (!stop.load()) {
            if (RunCounting(pool, 40) != std::vector<int>(40, 1)) bad.fetch_add(1);
        }
    });
    // The sizes cycle through 1, 2, 3 and 4 while the other thread is posting jobs, so the pool
    // both grows and shrinks between or during them.
    for (int k = 0; k < 20; ++k) pool.SetThreads(1 + k % 4);
    stop = true;
    // The join comes before the read of bad and before the pool goes out of scope, as the thread
    // uses both by reference.
    caller.join();
    EXPECT_EQ(bad.load(), 0);
}

TEST(ThreadPool, StartsAndJoinsItsThreadsOverAndOver) {
    for (int k = 0; k < 50; ++k) {
        ThreadPool pool(3);
        // Half of them are destroyed without ever having run a job.
        if (k % 2 == 0) {
            EXPECT_EQ(RunCounting(pool, 7), std::vector<int>(7, 1));
        }
    }
}
