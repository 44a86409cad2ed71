// The lock of the work: whatever a crash, a student or anyone else left at
// its name, a lock that names no live copy is taken over, a live copy's lock
// is never taken, and a data folder where no lock can be made is said at the
// start.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <functional>

#include "shell/session.h"
#include "shell/singleinstance.h"
#include "support/guitest.h"
#include "support/testfiles.h"

namespace {

using testfiles::Get;
using testfiles::Name;
using testfiles::Put;

// What a real lock holds (as QLockFile writes it), for the process `pid`.
QByteArray LockText(const QString& scratch, qint64 pid) {
    QLockFile real(scratch);
    EXPECT_TRUE(real.tryLock(0));
    QByteArray text = Get(scratch);
    real.unlock();
    const qsizetype end = text.indexOf('\n');
    return QByteArray::number(pid) + text.mid(end);
}

// A process that has ended and been reaped: its number names no one.
qint64 DeadProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

class Lock : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        session = dir.filePath("data/session.json");
        ASSERT_TRUE(QDir().mkpath(dir.filePath("data")));
        ASSERT_TRUE(QDir().mkpath(dir.filePath("elsewhere")));
        lock = TSingleInstance::LockPath(session);
    }
    QTemporaryDir dir;
    QString session, lock;
};

}  // namespace

TEST_F(Lock, ALockThatNamesNoLiveCopyIsTakenOver) {
    const QString victim = dir.filePath("elsewhere/victim");
    struct Row {
        const char* name;
        std::function<void()> leave;
    };
    const std::vector<Row> rows = {
        {"nothing", [] {}},
        {"an empty file", [&] { ASSERT_TRUE(Put(lock, "")); }},
        {"garbage", [&] { ASSERT_TRUE(Put(lock, "\x01\x02 not a lock\n\xff\xfe")); }},
        {"a number and nothing else", [&] { ASSERT_TRUE(Put(lock, "12345")); }},
        {"a dead process",
         [&] { ASSERT_TRUE(Put(lock, LockText(dir.filePath("scratch.lock"), DeadProcess()))); }},
        {"a dangling link",
         [&] { ASSERT_EQ(::symlink(Name(victim).constData(), Name(lock).constData()), 0); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(Name(lock).constData(), 0600), 0); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.leave();
        {
            TSingleInstance instance(session);
            ASSERT_EQ(instance.Take(), TSingleInstance::Claim::Ours);
            // The lock is now this copy's own, a regular file naming it.
            struct stat st {};
            ASSERT_EQ(::lstat(Name(lock).constData(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(Get(lock).split('\n').value(0),
                      QByteArray::number(QCoreApplication::applicationPid()));
        }
        EXPECT_FALSE(QFileInfo::exists(victim));
        EXPECT_FALSE(QFileInfo::exists(lock));  // let go with the copy
    }
}

TEST_F(Lock, ALiveCopysLockIsNeverTakenEvenWhileItIsBeingWritten) {
    QLockFile live(lock);
    ASSERT_TRUE(live.tryLock(0));
    const QByteArray held = Get(lock);
    {
        TSingleInstance instance(session);
        // No copy answers here (no socket): the work is said to be open elsewhere.
        EXPECT_EQ(instance.Take(), TSingleInstance::Claim::HeldElsewhere);
    }
    EXPECT_TRUE(live.isLocked());
    EXPECT_EQ(Get(lock), held);
    live.unlock();

    // A lock a starting copy has made and not yet named is waited for, not
    // removed: the file is fresh and held.
    const QString other = dir.filePath("other/session.json");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("other")));
    QLockFile starting(TSingleInstance::LockPath(other));
    ASSERT_TRUE(starting.tryLock(0));
    ASSERT_TRUE(Put(TSingleInstance::LockPath(other), ""));  // its name not written yet
    {
        TSingleInstance instance(other);
        EXPECT_NE(instance.Take(), TSingleInstance::Claim::Ours);
    }
    EXPECT_TRUE(QFileInfo::exists(TSingleInstance::LockPath(other)));
}

TEST_F(Lock, AFolderWhereNoLockCanBeMadeIsSaidAtTheStartAndTheWorkStillOpens) {
    // A folder this user cannot write to: as root, the check runs in a
    // process of an ordinary user (root writes anywhere).
    const QString folder = dir.filePath("readonly");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(Name(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(Name(folder).constData(), 0555), 0);
    const QString path = QDir(folder).filePath("session.json");
    const auto check = [&]() -> int {
        {
            TSingleInstance instance(path);
            if (instance.Take() != TSingleInstance::Claim::Unsaved) return 2;
        }
        QStringList said;
        const SessionMessageHandler previous =
            SetSessionMessageHandler([&](const QString& m) { said << m; });
        TSingleInstance instance(path);
        int code = 7;
        const bool opens = ClaimTheWork(instance, &code);
        SetSessionMessageHandler(previous);
        if (!opens || code != 7) return 3;
        if (said.size() != 1 || !said[0].contains("работа не будет сохраняться")) return 4;
        return QFileInfo::exists(TSingleInstance::LockPath(path)) ? 5 : 0;
    };
    testfiles::ExpectZeroWithoutRights(check);
    ::chmod(Name(folder).constData(), 0755);
}
