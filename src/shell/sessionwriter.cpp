#include "shell/sessionwriter.h"

#include <utility>

#include "shell/session.h"

TSessionWriter::TSessionWriter(std::function<void(const Result&)> done)
    : done_(std::move(done)), thread_([this] { Loop(); }) {}

TSessionWriter::~TSessionWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::uint64_t TSessionWriter::Write(const QString& path, const QByteArray& bytes) {
    std::uint64_t number = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        number = ++next_;
        waiting_ = Job{number, path, bytes, std::nullopt};
    }
    wake_.notify_all();
    return number;
}

std::uint64_t TSessionWriter::Write(const QString& path, const QJsonObject& session) {
    std::uint64_t number = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        number = ++next_;
        // A copy of the window's own: it shares the data, which neither side
        // changes from here on.
        waiting_ = Job{number, path, QByteArray(), session};
    }
    wake_.notify_all();
    return number;
}

TSessionWriter::Result TSessionWriter::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !writing_; });
    return last_;
}

void TSessionWriter::Loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return waiting_ || stopping_; });
        // The write handed over last is made even when the end is asked:
        // it is the work as the window left it.
        if (!waiting_) return;
        Job job = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        lock.unlock();
        Result result;
        result.Write = job.Number;
        if (job.Session) job.Bytes = SessionBytes(*job.Session);
        result.Ok = WriteSessionBytes(job.Path, job.Bytes, &result.Error);
        if (done_) done_(result);
        lock.lock();
        writing_ = false;
        last_ = result;
        idle_.notify_all();
    }
}
