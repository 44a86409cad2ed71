// The names the program chooses for itself beside the session file (the
// copy of a work given up, a refused file set aside): a link already at such
// a name, dangling towards somewhere outside the data folder, is passed
// over; the bytes stay in the data folder, whole, the student's alone.
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "shell/session.h"
#include "support/guitest.h"
#include "support/testfiles.h"

namespace {

using testfiles::Get;
using testfiles::Name;
using testfiles::Put;

// Dangling links at every name `name(stamp, n)` may give in the next few
// seconds, each towards a file of its own in `outside`.
void LinkTheNames(const QString& outside,
                  const std::function<QString(const QString& stamp, int n)>& name) {
    const QDateTime now = QDateTime::currentDateTime();
    int k = 0;
    for (int s = 0; s < 4; ++s) {
        const QString stamp = now.addSecs(s).toString(QStringLiteral("yyyyMMdd-HHmmss"));
        for (int n = 1; n <= 3; ++n)
            ASSERT_EQ(::symlink(Name(QDir(outside).filePath(QString::number(k++))).constData(),
                                Name(name(stamp, n)).constData()),
                      0);
    }
}

}  // namespace

TEST(SessionNames, ARefusedFileIsSetAsideInTheDataFolderWhereverALinkOfItsNameLeads) {
    QTemporaryDir data, outside;
    ASSERT_TRUE(data.isValid() && outside.isValid());
    const QString path = data.filePath("session.json");
    ASSERT_TRUE(Put(path, "{\"format\": cut sho"));
    LinkTheNames(outside.path(), [&](const QString& stamp, int n) {
        const QString stem = path + ".bad-" + stamp;
        return n == 1 ? stem : stem + QStringLiteral("-%1").arg(n);
    });
    const QString moved = SetAsideSessionFile(path);
    ASSERT_FALSE(moved.isEmpty());
    struct stat st {};
    ASSERT_EQ(::lstat(Name(moved).constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(QFileInfo(moved).absolutePath(), QFileInfo(path).absolutePath());
    EXPECT_EQ(Get(moved), "{\"format\": cut sho");
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QDir(outside.path()).entryList(QDir::Files).isEmpty());
}

TEST(SessionNames, AWorkGivenUpIsCopiedToANewFileOfItsOwnBesideTheSession) {
    QTemporaryDir data, outside;
    ASSERT_TRUE(data.isValid() && outside.isValid());
    const QString path = data.filePath("session.json");
    ASSERT_TRUE(Put(path, "{\"work\": 1}"));
    LinkTheNames(outside.path(), [&](const QString& stamp, int n) {
        const QString stem = data.filePath("session-" + stamp);
        return n == 1 ? stem + ".json" : stem + QStringLiteral("-%1.json").arg(n);
    });
    const QString copy = KeepSessionFile(path);
    ASSERT_FALSE(copy.isEmpty());
    struct stat st {};
    ASSERT_EQ(::lstat(Name(copy).constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(Get(copy), "{\"work\": 1}");
    EXPECT_EQ(Get(path), "{\"work\": 1}");
    EXPECT_TRUE(QDir(outside.path()).entryList(QDir::Files).isEmpty());
}

TEST(SessionNames, TheSessionIsNeverWrittenThroughALinkOrOverADevice) {
    QTemporaryDir data, outside;
    ASSERT_TRUE(data.isValid() && outside.isValid());
    const QString path = data.filePath("session.json");
    const QString victim = outside.filePath("victim");
    ASSERT_EQ(::symlink(Name(victim).constData(), Name(path).constData()), 0);
    QString error;
    EXPECT_FALSE(WriteSessionBytes(path, "{}", &error));
    EXPECT_TRUE(error.contains("символическая ссылка")) << qPrintable(error);
    EXPECT_FALSE(QFileInfo::exists(victim));
    ASSERT_EQ(::unlink(Name(path).constData()), 0);
    ASSERT_EQ(::mkfifo(Name(path).constData(), 0600), 0);
    EXPECT_FALSE(WriteSessionBytes(path, "{}", &error));
    EXPECT_TRUE(error.contains("канал")) << qPrintable(error);
    // Read back, the pipe is refused unopened, never waited on.
    const SessionFile read = ReadSessionFile(path);
    EXPECT_EQ(read.status, SessionFile::Status::Untrusted);
    EXPECT_EQ(read.problem, "это не обычный файл");
}
