// The real program on one data folder: ended by a signal whatever it is
// showing, and never two copies writing one work.
#include <signal.h>
#include <sys/types.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "support/guitest.h"

namespace {

QString Program() {
    return QDir(QCoreApplication::applicationDirPath()).filePath("../src/problab");
}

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
    // Early in the start, and long after the offer is up.
    const struct {
        int signal;
        int afterMs;
    } cases[] = {{SIGTERM, 300}, {SIGTERM, 1500}, {SIGINT, 1500}, {SIGTERM, 4000}};
    for (const auto& c : cases) {
        QProcess program;
        Start(program);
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
        RecordProperty("ended after ms", int(took));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(Bytes(session), saved) << "at " << c.afterMs << " ms";
        // Nothing set aside or kept as a copy: the work was only offered.
        EXPECT_EQ(DataFiles(), before) << qPrintable(DataFiles().join(' '));
    }
}
