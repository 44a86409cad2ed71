#pragma once
// Writes the session file on a thread of its own, so that the disk (a full
// one, a slow one, the sync that makes a write last) never holds up the
// window. The window hands over the session it made on its own thread (or
// the file's bytes); its JSON text is made here, as it grows with the runs
// of a work. One write goes on at a time, and of the writes waiting only the
// latest is made: it holds everything the earlier ones did.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class TSessionWriter {
  public:
    struct Result {
        std::uint64_t Write = 0;  // the number Write gave, 0 before any
        bool Ok = true;
        QString Error;
    };
    // `done` is told of every write made, on the writer's thread.
    explicit TSessionWriter(std::function<void(const Result&)> done);
    // Makes the write still waiting, then ends the thread.
    ~TSessionWriter();
    TSessionWriter(const TSessionWriter&) = delete;
    TSessionWriter& operator=(const TSessionWriter&) = delete;

    // Hands over a write of `bytes` to `path` and returns its number; a
    // write waiting and not yet begun is dropped for it.
    std::uint64_t Write(const QString& path, const QByteArray& bytes);
    // The same for a session, written as the session file's JSON.
    std::uint64_t Write(const QString& path, const QJsonObject& session);
    // Until every write handed over is made; the result of the last one.
    Result Wait();

  private:
    void Loop();

    struct Job {
        std::uint64_t Number;
        QString Path;
        QByteArray Bytes;
        // Set: the bytes are this session's text, made on the writer's thread.
        std::optional<QJsonObject> Session;
    };
    std::function<void(const Result&)> done_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<Job> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    std::uint64_t next_ = 0;
    Result last_;
    std::thread thread_;
};
