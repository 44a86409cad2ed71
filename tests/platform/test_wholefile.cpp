// The one place every file is read and written whole: what is no regular
// file is refused and left as it was, a name the program makes is never
// written through a link, a read is bounded before it starts, and a failure
// says its cause (a full disk on a small file system of the test's own).
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "platform/wholefile.h"
#include "support/guitest.h"
#include "support/testfiles.h"

namespace {

using testfiles::Get;
using testfiles::Name;
using testfiles::Put;

// Asks lstat rather than stat, so a link answers with its own type instead of that of the file it
// leads to. A name that is not there gives 0, which S_ISDIR and S_ISLNK both reject.
mode_t ModeOf(const QString& path) {
    struct stat st {};
    return ::lstat(Name(path).constData(), &st) == 0 ? st.st_mode : 0;
}

// Gives each test a temporary folder of its own, which goes away with the fixture object.
class WholeFile : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // QDir::System is what makes pipes, sockets, devices and dangling links appear in the list,
    // and QDir::Hidden adds names that begin with a dot. Without them a before-and-after
    // comparison would miss such leftovers.
    QStringList Entries() const {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
    }
    QTemporaryDir dir;
};

// A name that is no regular file, made in the test's folder; nothing when
// this user may not make it (a device node without the right).
struct Hostile {
    const char* name;
    // Creates the entry at `path`. Only the two link kinds use `victim`, as the place the link
    // leads to.
    std::function<std::optional<QString>(const QString& path, const QString& victim)> make;
    // A fragment the error text must contain, not the whole message.
    QString reason;
};

std::vector<Hostile> HostileNames() {
    return {
        {"device",
         [](const QString& p, const QString&) -> std::optional<QString> {
             // Making a device node needs a privilege ordinary users lack, so for them this kind
             // is passed over.
             if (::mknod(Name(p).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                 return std::nullopt;
             return p;
         },
         "устройство"},
        {"fifo",
         [](const QString& p, const QString&) -> std::optional<QString> {
             if (::mkfifo(Name(p).constData(), 0600) != 0) return std::nullopt;
             return p;
         },
         "канал"},
        {"socket",
         [](const QString& p, const QString&) -> std::optional<QString> {
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un a{};
             a.sun_family = AF_UNIX;
             const QByteArray n = Name(p);
             // The name must be shorter than sun_path: the zeroed `a` then still holds a closing
             // zero after the copied bytes.
             if (s < 0 || std::size_t(n.size()) >= sizeof a.sun_path) return std::nullopt;
             std::copy(n.begin(), n.end(), a.sun_path);
             // Binding creates the socket's entry in the folder, and that entry outlives the close
             // below.
             const bool bound = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
             ::close(s);
             if (!bound) return std::nullopt;
             return p;
         },
         "сокет"},
        {"dangling link",
         [](const QString& p, const QString& victim) -> std::optional<QString> {
             // The victim is not created here, so the link leads nowhere.
             if (::symlink(Name(victim).constData(), Name(p).constData()) != 0) return std::nullopt;
             return p;
         },
         "символическая ссылка"},
        {"link to a regular file",
         [](const QString& p, const QString& victim) -> std::optional<QString> {
             if (!Put(victim, "victim") ||
                 ::symlink(Name(victim).constData(), Name(p).constData()) != 0)
                 return std::nullopt;
             return p;
         },
         "символическая ссылка"},
        {"folder",
         [](const QString& p, const QString&) -> std::optional<QString> {
             if (!QDir().mkdir(p)) return std::nullopt;
             return p;
         },
         "папка"},
    };
}

}  // namespace

TEST_F(WholeFile, AWriteRefusesWhatIsNoRegularFileAndLeavesItAndTheFolderAsTheyWere) {
    int made = 0;
    for (const Hostile& h : HostileNames()) {
        SCOPED_TRACE(h.name);
        // Both names are used again for every kind, so the end of each round must clear them away.
        const QString target = Path("target"), victim = dir.filePath("victim");
        const std::optional<QString> path = h.make(target, victim);
        if (!path) continue;
        ++made;
        // Holds the type bits as well as the permissions, so both a replaced entry and a changed
        // mode would show.
        const mode_t mode = ModeOf(target);
        const QByteArray victimBefore = Get(victim);
        // The victim lies in the same folder, so a write through the dangling link would show up
        // here as a new entry.
        const QStringList before = Entries();
        for (bool ownerOnly : {false, true}) {
            QString error;
            EXPECT_FALSE(WriteWholeFile(target, "bytes", &error, ownerOnly));
            EXPECT_TRUE(error.contains(h.reason)) << qPrintable(error);
            EXPECT_EQ(ModeOf(target), mode);
            // No file left beside it, and nothing written where a link leads.
            EXPECT_EQ(Entries(), before);
            EXPECT_EQ(Get(victim), victimBefore);
        }
        EXPECT_EQ(WriteTargetProblem(target).isEmpty(), false);
        QFile::remove(victim);
        // The mode was taken by lstat, so a link goes to unlink, which removes the link itself and
        // not its target.
        if (S_ISDIR(mode))
            QDir(target).removeRecursively();
        else
            ::unlink(Name(target).constData());
    }
    // Of the six kinds only the device may be missing. The count keeps the test from passing with
    // its rounds skipped.
    EXPECT_GE(made, 5);
}

TEST_F(WholeFile, ARegularFileIsReplacedWholeAndKeepsItsModeUnlessItIsTheOwnersAlone) {
    const QString path = Path("file.csv");
    QString error;
    ASSERT_TRUE(WriteWholeFile(path, "first", &error)) << qPrintable(error);
    ASSERT_EQ(::chmod(Name(path).constData(), 0640), 0);
    ASSERT_TRUE(WriteWholeFile(path, "second", &error)) << qPrintable(error);
    EXPECT_EQ(Get(path), "second");
    // The mask drops the file type bits and leaves the permissions to compare. The second write
    // kept 0640, and the third, for the owner alone, narrows it to 0600.
    EXPECT_EQ(ModeOf(path) & 0777, 0640u);
    ASSERT_TRUE(WriteWholeFile(path, "third", &error, true));
    EXPECT_EQ(ModeOf(path) & 0777, 0600u);
    EXPECT_EQ(Entries(), QStringList{"file.csv"});
    // A folder that is not there is said as such.
    EXPECT_FALSE(WriteWholeFile(Path("none/file.csv"), "x", &error));
    EXPECT_EQ(error, FileErrorText(ENOENT));
}

TEST_F(WholeFile, ANewNameIsNeverWrittenThroughWhatHasItAlready) {
    const QString victim = Path("victim"), link = Path("copy.json"), file = Path("taken.json");
    ASSERT_EQ(::symlink(Name(victim).constData(), Name(link).constData()), 0);
    ASSERT_TRUE(Put(file, "old"));
    for (const QString& target : {link, file}) {
        SCOPED_TRACE(qPrintable(target));
        // Starts as the opposite of the expected answer, so a true can only come from the call. It
        // is reset before the move for the same reason.
        bool exists = false;
        EXPECT_FALSE(WriteNewFile(target, "new", nullptr, true, &exists));
        EXPECT_TRUE(exists);
        const QString source = Path("source");
        ASSERT_TRUE(Put(source, "moved"));
        exists = false;
        EXPECT_FALSE(MoveToNewName(source, target, nullptr, &exists));
        EXPECT_TRUE(exists);
        // A refused move must leave the source in place with its bytes.
        EXPECT_EQ(Get(source), "moved");
        QFile::remove(source);
    }
    // Writing through the link would have created this file.
    EXPECT_FALSE(QFileInfo::exists(victim));
    EXPECT_TRUE(S_ISLNK(ModeOf(link)));
    EXPECT_EQ(Get(file), "old");

    bool exists = true;
    ASSERT_TRUE(WriteNewFile(Path("fresh.json"), "fresh", nullptr, true, &exists));
    EXPECT_FALSE(exists);
    EXPECT_EQ(Get(Path("fresh.json")), "fresh");
    EXPECT_EQ(ModeOf(Path("fresh.json")) & 0777, 0600u);
    ASSERT_TRUE(MoveToNewName(Path("fresh.json"), Path("moved.json")));
    EXPECT_EQ(Get(Path("moved.json")), "fresh");
    EXPECT_FALSE(QFileInfo::exists(Path("fresh.json")));
}

TEST_F(WholeFile, AReadTakesOnlyARegularFileNoLargerThanItsLimit) {
    const QString exact = Path("exact"), over = Path("over"), link = Path("link");
    // One file exactly at the limit and one a byte over it: 1000 bytes pass a limit of 1000, 1001
    // do not.
    ASSERT_TRUE(Put(exact, QByteArray(1000, 'x')));
    ASSERT_TRUE(Put(over, QByteArray(1001, 'x')));
    ASSERT_EQ(::symlink(Name(exact).constData(), Name(link).constData()), 0);
    QByteArray bytes;
    EXPECT_EQ(ReadWholeFile(exact, 1000, bytes), TFileRead::Read);
    EXPECT_EQ(bytes.size(), 1000);
    EXPECT_EQ(ReadWholeFile(over, 1000, bytes), TFileRead::TooLarge);
    // The buffer still held 1000 bytes from the read before, so this shows that a refusal empties
    // it.
    EXPECT_TRUE(bytes.isEmpty());
    // Unlike a write, a read follows a link to a regular file.
    EXPECT_EQ(ReadWholeFile(link, 1000, bytes), TFileRead::Read);
    EXPECT_EQ(ReadWholeFile(Path("none"), 1000, bytes), TFileRead::Missing);
    // Here the number is how much to take, not a limit on the file: 5 of the 1001 bytes come back
    // and the size is no error.
    EXPECT_EQ(ReadFileHead(over, 5, bytes), TFileRead::Read);
    EXPECT_EQ(bytes, "xxxxx");

    // A 10 GB sparse file is refused by its size, not read.
    const QString sparse = Path("sparse");
    ASSERT_TRUE(Put(sparse, "{"));
    // Extending by truncate sets the length without filling the disk. The LL matters, since 10 <<
    // 30 does not fit a 32-bit int.
    ASSERT_EQ(::truncate(Name(sparse).constData(), off_t(10LL << 30)), 0);
    QString error;
    EXPECT_EQ(ReadWholeFile(sparse, 64LL << 20, bytes, &error), TFileRead::TooLarge);
    EXPECT_FALSE(error.isEmpty());

    // A pipe with no writer and a device that reads without end are refused
    // unopened: neither call waits, neither reads.
    for (const Hostile& h : HostileNames()) {
        // A separate name for each kind, because this loop removes nothing between rounds.
        const QString name = QStringLiteral("read-%1").arg(QString::fromLatin1(h.name));
        // Links are left out because a read goes through them, so being a link is no ground for
        // refusal.
        if (QString::fromLatin1(h.name).contains("link")) continue;
        const std::optional<QString> path = h.make(dir.filePath(name), Path("victim"));
        if (!path) continue;
        SCOPED_TRACE(h.name);
        EXPECT_EQ(ReadWholeFile(*path, 1000, bytes, &error), TFileRead::NotRegular);
        EXPECT_TRUE(error.contains(h.reason)) << qPrintable(error);
        EXPECT_EQ(ReadFileHead(*path, 5, bytes), TFileRead::NotRegular);
    }
    if (::mknod(Name(Path("zero")).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0) {
        EXPECT_EQ(ReadWholeFile(Path("zero"), 1000, bytes), TFileRead::NotRegular);
    }
}

TEST_F(WholeFile, AFullDiskIsSaidAsSuchAndLeavesTheOldFileWhole) {
    // A file system of 64 KB of the test's own, filled by the write.
    const QString mount = Path("small");
    ASSERT_TRUE(QDir().mkdir(mount));
    if (::mount("tmpfs", Name(mount).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no file system can be mounted here";
    // Unmounts on every way out of the test, a failed ASSERT included, and before the fixture
    // removes its folder, which could not be deleted while something is mounted in it.
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount(at.constData()); }
    } unmount{Name(mount)};
    const QString path = QDir(mount).filePath("grades.csv");
    QString error;
    ASSERT_TRUE(WriteWholeFile(path, "old", &error)) << qPrintable(error);
    // 256 KB cannot fit into 64 KB, so the write has to fail partway for lack of space.
    EXPECT_FALSE(WriteWholeFile(path, QByteArray(256 * 1024, 'x'), &error));
    EXPECT_EQ(error, FileErrorText(ENOSPC));
    EXPECT_TRUE(error.contains("нет места")) << qPrintable(error);
    EXPECT_EQ(Get(path), "old");
    // Hidden names are listed too, so a partly written file left beside the old one would be seen.
    EXPECT_EQ(QDir(mount).entryList(QDir::Files | QDir::Hidden), QStringList{"grades.csv"});
}

TEST_F(WholeFile, AFolderWithoutPermissionIsSaidAsSuch) {
    // A folder this user may not write to: as root, the write is made by a
    // process of an ordinary user (root writes anywhere).
    const QString folder = Path("locked");
    ASSERT_TRUE(QDir().mkdir(folder));
    // QTemporaryDir makes its folder for the owner alone. Another user must be able to pass
    // through it to reach the locked one, or the refusal would come from the wrong folder.
    ASSERT_EQ(::chmod(Name(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(Name(folder).constData(), 0555), 0);
    const QString path = QDir(folder).filePath("grades.csv");
    // Each failing step returns its own number, so the result tells which one went wrong; 0 means
    // both writes were refused with the expected text.
    const auto check = [&]() -> int {
        QString error;
        if (WriteWholeFile(path, "x", &error)) return 2;
        if (error != FileErrorText(EACCES) || !error.contains("нет прав")) return 3;
        if (WriteNewFile(path, "x", &error)) return 4;
        return error == FileErrorText(EACCES) ? 0 : 5;
    };
    testfiles::ExpectZeroWithoutRights(check);
    EXPECT_TRUE(
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    ::chmod(Name(folder).constData(), 0755);
}
