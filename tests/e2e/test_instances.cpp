// The real program on one data folder: ended by a signal whatever it is
// showing, and never two copies writing one work.
#include <signal.h>
#include <sys/types.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "support/guitest.h"
#include "support/programrun.h"

namespace {

using programrun::Program;

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A data folder and a settings folder of the test's own, and the program
// started on them.
class Instances : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(data.isValid() && config.isValid());
        env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_DATA_HOME", data.path());
        env.insert("XDG_CONFIG_HOME", config.path());
        session = QDir(data.path()).filePath("ProbLab/problab/session.json");
    }
    void Start(QProcess& p, const QStringList& args = {}) {
        p.setProcessEnvironment(env);
        p.start(Program(), args);
        ASSERT_TRUE(p.waitForStarted(30000));
    }
    // A work of variant 3 begun and left in the data folder, as an ended
    // program leaves it: the next start offers it.
    void LeaveAWork() {
        QProcess first;
        Start(first, {"--variant", "3", "--seed", "1"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(session); }, 60000));
        first.terminate();
        ASSERT_TRUE(first.waitForFinished(30000));
        saved = Bytes(session);
        ASSERT_FALSE(saved.isEmpty());
    }
    // The lock names the program that holds it on its first line.
    bool HeldBy(const QProcess& p) const {
        const QByteArray pid =
            Bytes(QDir(data.path()).filePath("ProbLab/problab/session.lock")).split('\n').value(0);
        return pid == QByteArray::number(p.processId());
    }
    QStringList DataFiles() const {
        return QDir(QFileInfo(session).absolutePath())
            .entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir data, config;
    QProcessEnvironment env;
    QString session;
    QByteArray saved;
};

}  // namespace

TEST_F(Instances, ATerminationSignalDuringTheOfferEndsTheProgramAtOnceAndKeepsTheFile) {
    LeaveAWork();
    const QStringList before = DataFiles();
    // From the moment the program holds the work (its signals are taken
    // by then): while its windows are made, and long after the offer is up.
    const struct {
        int signal;
        int afterMs;
    } cases[] = {{SIGTERM, 0}, {SIGTERM, 1500}, {SIGINT, 1500}, {SIGTERM, 4000}};
    for (const auto& c : cases) {
        QProcess program;
        Start(program);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return HeldBy(program) || program.state() != QProcess::Running; }, 60000));
        QTest::qWait(c.afterMs);
        ASSERT_EQ(program.state(), QProcess::Running)
            << "the offer did not keep the program open (" << c.afterMs << " ms)";
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(::kill(pid_t(program.processId()), c.signal), 0);
        const bool ended = program.waitForFinished(5000);
        const qint64 took = clock.elapsed();
        if (!ended) {
            program.kill();
            program.waitForFinished(5000);
        }
        ASSERT_TRUE(ended) << "still running after the signal " << c.signal << " at " << c.afterMs
                           << " ms";
        // Not a measure of speed: without the signal the program waits on
        // the offer for ever, so any end within the bound is the signal's.
        RecordProperty(
            "endedAfterMs_signal" + std::to_string(c.signal) + "_at" + std::to_string(c.afterMs),
            int(took));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(Bytes(session), saved) << "at " << c.afterMs << " ms";
        // Nothing set aside or kept as a copy: the work was only offered.
        EXPECT_EQ(DataFiles(), before) << qPrintable(DataFiles().join(' '));
    }
}

TEST_F(Instances, ASecondCopyOnTheFolderShowsTheFirstAndWritesNothing) {
    QProcess first;
    Start(first, {"--variant", "5", "--seed", "2"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(session); }, 60000));
    EXPECT_TRUE(QFile::exists(QDir(data.path()).filePath("ProbLab/problab/session.lock")));
    const QStringList files = DataFiles();
    // Whatever the second is asked: a variant of its own would overwrite
    // the first one's work, a bare start would offer it a second time.
    for (const QStringList& args : {QStringList{}, QStringList{"--variant", "7", "--seed", "3"}}) {
        QProcess second;
        Start(second, args);
        ASSERT_TRUE(second.waitForFinished(30000))
            << "the second copy opened the work: " << qPrintable(args.join(' '));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0) << qPrintable(args.join(' '));
        const QJsonObject now = QJsonDocument::fromJson(Bytes(session)).object();
        EXPECT_EQ(now.value("variant").toInt(), 5) << qPrintable(args.join(' '));
        EXPECT_EQ(now.value("seed").toInt(), 2) << qPrintable(args.join(' '));
        EXPECT_EQ(DataFiles(), files) << qPrintable(DataFiles().join(' '));
        EXPECT_EQ(first.state(), QProcess::Running);
    }
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(30000));
    const QJsonObject last = QJsonDocument::fromJson(Bytes(session)).object();
    EXPECT_EQ(last.value("variant").toInt(), 5);
    EXPECT_EQ(last.value("journal").toArray().size() > 0, true);
    // The lock goes with the program.
    EXPECT_FALSE(QFile::exists(QDir(data.path()).filePath("ProbLab/problab/session.lock")));
}

// `problab FILE` while a copy runs, as a file manager starts it: the running
// copy opens the work, the second one ends and writes nothing itself.
TEST_F(Instances, AFileGivenToASecondCopyIsOpenedByTheFirst) {
    LeaveAWork();
    const QString copy = QDir(config.path()).filePath("copy.json");
    {
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(saved);
    }
    // The data folder without a work, so that the first copy offers none.
    ASSERT_TRUE(QFile::remove(session));
    QProcess first;
    Start(first);
    const QString lock = QDir(data.path()).filePath("ProbLab/problab/session.lock");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(lock) && HeldBy(first); }, 60000));
    QProcess second;
    Start(second, {copy});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 0);
    // The first copy opened it: its session now holds the work of the file.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QJsonObject now = QJsonDocument::fromJson(Bytes(session)).object();
            return now.value("variant").toInt() == 3;
        },
        30000))
        << Bytes(session).left(200).constData();
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(30000));
}

TEST_F(Instances, TheLockOfAKilledCopyIsTakenOver) {
    QProcess killed;
    Start(killed, {"--variant", "5", "--seed", "2"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(session); }, 60000));
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished(30000));
    const QString lock = QDir(data.path()).filePath("ProbLab/problab/session.lock");
    ASSERT_TRUE(QFile::exists(lock)) << "a killed program leaves its lock";

    // The next start takes the work over: it offers it and waits there.
    QProcess next;
    Start(next);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return HeldBy(next) || next.state() != QProcess::Running; }, 60000));
    ASSERT_EQ(next.state(), QProcess::Running) << "the lock of a dead program was obeyed";
    EXPECT_TRUE(HeldBy(next));
    // And it is the copy the one after it reaches.
    QProcess third;
    Start(third);
    ASSERT_TRUE(third.waitForFinished(30000));
    EXPECT_EQ(third.exitCode(), 0);
    EXPECT_EQ(next.state(), QProcess::Running);
    next.terminate();
    ASSERT_TRUE(next.waitForFinished(30000));
    EXPECT_EQ(QJsonDocument::fromJson(Bytes(session)).object().value("variant").toInt(), 5);
}

TEST_F(Instances, AHolderThatCannotBeReachedIsSaidAndNothingIsOpened) {
    // The lock held by a running program that answers nobody: this test.
    const QString lockPath = QDir(data.path()).filePath("ProbLab/problab/session.lock");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lockPath).absolutePath()));
    const QString name = QCoreApplication::applicationName();
    // The holder is told by its name as well as its number.
    QCoreApplication::setApplicationName(
        QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QLockFile held(lockPath);
    const bool locked = held.tryLock(0);
    QCoreApplication::setApplicationName(name);
    ASSERT_TRUE(locked);

    QProcess program;
    Start(program);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            program.waitForReadyRead(100);
            return program.readAllStandardError().contains(
                QString("Работа уже открыта в другой копии программы").toUtf8());
        },
        30000));
    // Its message is on the screen; nothing of the work was made.
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_FALSE(QFile::exists(session));
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(DataFiles(), QStringList{"session.lock"});
}
