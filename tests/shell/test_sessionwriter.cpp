// The session's writes on a thread of their own: made off the caller's
// thread, in order, the latest of those waiting winning, none lost at the end.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <mutex>
#include <thread>
#include <vector>

#include "shell/sessionwriter.h"
#include "support/guitest.h"

namespace {

// A file that can't be opened reads as empty; the tests compare with non-empty text, so a missing
// file fails them.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Records each result with the thread that reported it. The mutex is needed because the calls come
// from another thread than the one reading the vectors.
struct Told {
    std::mutex mutex;
    std::vector<TSessionWriter::Result> results;
    std::vector<std::thread::id> threads;
    void operator()(const TSessionWriter::Result& r) {
        std::lock_guard<std::mutex> lock(mutex);
        results.push_back(r);
        threads.push_back(std::this_thread::get_id());
    }
};

}  // namespace

TEST(SessionWriter, ABurstEndsWithTheLastWriteInTheFileMadeOffTheCallersThread) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("session.json");
    Told told;
    // The lambda refers to `told`, which is declared first and so outlives the writer.
    TSessionWriter writer([&](const TSessionWriter::Result& r) { told(r); });
    std::uint64_t last = 0;
    for (int i = 1; i <= 200; ++i)
        last = writer.Write(path, QByteArray::number(i) + QByteArray(4096, 'x'));
    // Waits for the writes handed over; the result has to carry the number that the last Write
    // returned.
    const TSessionWriter::Result r = writer.Wait();
    EXPECT_TRUE(r.Ok) << qPrintable(r.Error);
    EXPECT_EQ(r.Write, last);
    EXPECT_EQ(Bytes(path), QByteArray("200") + QByteArray(4096, 'x'));
    std::lock_guard<std::mutex> lock(told.mutex);
    // There may be fewer than 200 results, since a waiting write can be replaced by a later one;
    // gaps in the numbers are therefore allowed.
    ASSERT_FALSE(told.results.empty());
    // In the order handed over, ending with the last; none twice.
    for (std::size_t i = 1; i < told.results.size(); ++i)
        EXPECT_LT(told.results[i - 1].Write, told.results[i].Write);
    EXPECT_EQ(told.results.back().Write, last);
    for (std::thread::id t : told.threads) EXPECT_NE(t, std::this_thread::get_id());
}

TEST(SessionWriter, TheWriteWaitingAtTheEndIsMade) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("session.json");
    {
        // The inner scope destroys the writer with no Wait before it, so the destructor itself has
        // to finish "last" before the file is read.
        TSessionWriter writer({});
        writer.Write(path, "first");
        writer.Write(path, "last");
    }
    EXPECT_EQ(Bytes(path), "last");
}

TEST(SessionWriter, AFailedWriteIsToldAndTheNextOneThatWorksClearsIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file's folder is a file: nothing is written under it.
    QFile blocker(dir.filePath("folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TSessionWriter writer({});
    writer.Write(dir.filePath("folder/session.json"), "work");
    // Waiting here keeps the second write from replacing the first before its failure is seen.
    const TSessionWriter::Result failed = writer.Wait();
    EXPECT_FALSE(failed.Ok);
    EXPECT_FALSE(failed.Error.isEmpty());
    writer.Write(dir.filePath("session.json"), "work");
    const TSessionWriter::Result written = writer.Wait();
    EXPECT_TRUE(written.Ok) << qPrintable(written.Error);
    // Numbers go on rising after a failure and across different paths, so this result can't be the
    // earlier one returned again.
    EXPECT_GT(written.Write, failed.Write);
    EXPECT_EQ(Bytes(dir.filePath("session.json")), "work");
}
