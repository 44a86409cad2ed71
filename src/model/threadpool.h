#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of worker threads that run the indices of one job at a time. The threads are
// started once and wait between jobs, so a job costs a wake-up rather than a thread start.
//
// Run may be called from any thread. Calls from several threads are served one after another
// (each waits for the job before it), and a task that calls Run itself gets its indices run on
// its own thread, so neither case can deadlock. The destructor stops and joins every worker.
class ThreadPool {
  public:
    // `threads` counts the calling thread too: a pool of n starts n - 1 workers and the thread
    // that calls Run does its share. 0 means DefaultThreads(), read when the pool starts.
    // The workers run at a lower priority than the thread that starts them (where the system
    // lets a thread lower its own), so that a long job leaves the window's thread the processor
    // whenever it has something to do.
    explicit ThreadPool(unsigned threads = 0);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The threads a job runs on, the calling one included (at least 1).
    unsigned Threads() const;

    // Stops the workers and starts a new set; waits for a job under way to end first.
    void SetThreads(unsigned threads);

    // Calls task(i) once for every i in [0, count), spread over the pool's threads, and returns
    // when all calls have returned. The first exception a task throws is rethrown here, after
    // every call has ended; the indices not yet started are then skipped.
    void Run(std::size_t count, const std::function<void(std::size_t)>& task);

    // The processors this process may run on (its affinity, as `taskset` or a container sets
    // it), at least 1.
    static unsigned UsableCpus();
    // The thread count that 0 stands for: one processor is left to the window's thread where
    // there are two or more, so UsableCpus() - 1, and 1 on a single processor.
    static unsigned DefaultThreads();
    // The same as DefaultThreads(), under its former name.
    static unsigned HardwareThreads() { return DefaultThreads(); }

  private:
    void Start(unsigned threads);
    void Stop();
    void WorkerLoop();
    // Takes indices of a job until none is left; returns when it has no more to do.
    void Work(const std::function<void(std::size_t)>& task, std::size_t count);

    // Held for the whole of one Run (or SetThreads), so that jobs never overlap.
    std::mutex runMutex_;

    // The next index of the current job to hand out. Taken without the lock, so that threads
    // finishing short tasks at once do not queue for it; reset only under the lock with no
    // worker on the job.
    std::atomic<std::size_t> next_{0};

    // Everything below is guarded by mutex_.
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a job has been posted, or the workers must stop
    std::condition_variable done_;  // the last worker has left the current job
    std::vector<std::thread> workers_;
    unsigned threads_ = 1;
    bool stopping_ = false;
    unsigned long long generation_ = 0;  // bumped once per job, so a worker takes each job once
    const std::function<void(std::size_t)>* task_ = nullptr;
    std::size_t count_ = 0;
    unsigned busyWorkers_ = 0;  // workers that took the current job and have not left it
    std::exception_ptr error_;
};
