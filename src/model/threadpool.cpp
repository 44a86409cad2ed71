#include "model/threadpool.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// The pool whose task this thread is running, if any: a task that calls Run on that same pool
// would otherwise wait for a job that cannot end before it does.
thread_local const ThreadPool* servingPool = nullptr;

class Serving {
  public:
    explicit Serving(const ThreadPool* pool) : saved_(servingPool) { servingPool = pool; }
    ~Serving() { servingPool = saved_; }
    Serving(const Serving&) = delete;
    Serving& operator=(const Serving&) = delete;

  private:
    const ThreadPool* saved_;
};

#if defined(__linux__)
// How far below the starting thread's priority a worker runs: far enough that a thread of normal
// priority which wakes up (the window's, after a timer or an input event) gets the processor
// within a fraction of a frame even when the workers outnumber the processors, not so far that
// the rest of the desktop's background work starves the job.
constexpr int kWorkerNiceness = 10;
#endif

// Lowers the calling thread's priority, where the system allows it. On Linux the niceness is
// a thread's own (setpriority on its thread id); a thread may always lower its priority, never
// raise it back, so this is done only on the workers' own threads. Elsewhere the workers keep
// the priority they start with.
void LowerThisThreadsPriority() {
#if defined(__linux__)
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, tid);
    if (nice == -1 && errno != 0) return;
    (void)setpriority(PRIO_PROCESS, tid, std::min(19, nice + kWorkerNiceness));
#endif
}

}  // namespace

ThreadPool::ThreadPool(unsigned threads) {
    Start(threads);
}

ThreadPool::~ThreadPool() {
    std::lock_guard run(runMutex_);
    Stop();
}

unsigned ThreadPool::UsableCpus() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return static_cast<unsigned>(n);
    }
#endif
    // Elsewhere (or with more processors than a cpu_set_t holds) the hardware's count.
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned ThreadPool::DefaultThreads() {
    const unsigned cpus = UsableCpus();
    return cpus >= 2 ? cpus - 1 : 1;
}

unsigned ThreadPool::Threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
}

void ThreadPool::SetThreads(unsigned threads) {
    std::lock_guard run(runMutex_);
    Stop();
    Start(threads);
}

void ThreadPool::Start(unsigned threads) {
    const unsigned n = threads == 0 ? DefaultThreads() : threads;
    std::lock_guard lock(mutex_);
    threads_ = n;
    workers_.reserve(n - 1);
    for (unsigned k = 1; k < n; ++k) workers_.emplace_back([this] { WorkerLoop(); });
}

void ThreadPool::Stop() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        workers.swap(workers_);
    }
    wake_.notify_all();
    for (std::thread& w : workers) w.join();
    std::lock_guard lock(mutex_);
    stopping_ = false;
    threads_ = 1;
}

void ThreadPool::WorkerLoop() {
    LowerThisThreadsPriority();
    const Serving serving(this);
    unsigned long long seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        // A worker that wakes after the job has ended sees a count of 0 and goes back to sleep.
        const auto* task = task_;
        const std::size_t count = count_;
        ++busyWorkers_;
        lock.unlock();
        if (task != nullptr) Work(*task, count);
        lock.lock();
        if (--busyWorkers_ == 0) done_.notify_all();
    }
}

void ThreadPool::Work(const std::function<void(std::size_t)>& task, std::size_t count) {
    for (;;) {
        const std::size_t index = next_.fetch_add(1, std::memory_order_relaxed);
        if (index >= count) return;
        try {
            task(index);
        } catch (...) {
            std::lock_guard lock(mutex_);
            if (!error_) error_ = std::current_exception();
            // Leave the rest of the job undone: its caller will see the exception anyway.
            next_.store(count, std::memory_order_relaxed);
        }
    }
}

void ThreadPool::Run(std::size_t count, const std::function<void(std::size_t)>& task) {
    if (count == 0) return;
    if (servingPool == this) {
        // Called from one of this pool's own tasks: the other threads may all be waiting on
        // this very job, so the indices run here, in order.
        for (std::size_t i = 0; i < count; ++i) task(i);
        return;
    }
    std::lock_guard run(runMutex_);
    const Serving serving(this);
    std::size_t helpers = 0;
    bool everyWorker = false;
    {
        std::lock_guard lock(mutex_);
        task_ = &task;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        error_ = nullptr;
        ++generation_;
        // This thread takes indices too, so one fewer worker than indices has work to find.
        helpers = std::min(count - 1, workers_.size());
        everyWorker = helpers == workers_.size();
    }
    if (everyWorker) {
        wake_.notify_all();
    } else {
        for (std::size_t k = 0; k < helpers; ++k) wake_.notify_one();
    }
    Work(task, count);
    std::exception_ptr error;
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return busyWorkers_ == 0; });
        // A worker that wakes only now finds nothing to take.
        task_ = nullptr;
        count_ = 0;
        // The standard's own exchange: a swap member is libstdc++'s alone.
        error = std::exchange(error_, nullptr);
    }
    if (error) std::rethrow_exception(error);
}
