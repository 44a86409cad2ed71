#include "shell/singleinstance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/openwork.h"
#include "shell/session.h"

namespace {

// The running copy answers the request to show its window with this line.
constexpr char kShown[] = "shown\n";
constexpr char kShow[] = "show\n";
// Or to show it and open a work from a file: this, the path in UTF-8, a line feed.
constexpr char kOpen[] = "open\t";
// The longest request a later copy sends: a path is far shorter.
constexpr qint64 kLongestRequest = 64 * 1024;
// How long a later copy waits to reach the running one, and then for its
// answer: it answers from its event loop, which a question on its screen
// keeps running, but which a copy still starting on a loaded machine may
// reach only seconds after it took the lock.
constexpr int kConnectWaitMs = 3000;
constexpr int kAnswerWaitMs = 20000;

struct InstanceText {
    Q_DECLARE_TR_FUNCTIONS(InstanceText)
};

}  // namespace

TSingleInstance::TSingleInstance(const QString& sessionPath, QObject* parent)
    : QObject(parent), sessionPath_(QFileInfo(sessionPath).absoluteFilePath()) {}

TSingleInstance::~TSingleInstance() = default;

QString TSingleInstance::LockPath(const QString& sessionPath) {
    return QFileInfo(sessionPath).absoluteDir().filePath(QStringLiteral("session.lock"));
}

QString TSingleInstance::ServerName(const QString& sessionPath) {
    // A socket name is short and has no slashes; the folder's path, hashed,
    // is the same for every copy that would write this work.
    QString folder = QFileInfo(sessionPath).absolutePath();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (!canonical.isEmpty()) folder = canonical;
    const QByteArray hash =
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("problab-") + QString::fromLatin1(hash);
}

namespace {

// Clears what has the lock's name and cannot be a live copy's lock: a link
// (dangling or not: reading through it could lead anywhere), a pipe (reading
// it for its owner would wait for good), a socket, a device. A folder is
// left: it is no lock, but nothing here made it.
void ClearWhatIsNoLock(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) return;
    if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) return;
    ::unlink(name.constData());
}

// A lock file that has stood this long and still names no program was
// never written by a copy starting now: the copy that makes the file writes
// its name at once.
constexpr qint64 kUnnamedLockAgeMs = 1000;
// How long a start waits for a lock that is being written to name its copy.
constexpr int kLockAttempts = 30;
constexpr int kLockRetryMs = 50;

}  // namespace

TSingleInstance::Claim TSingleInstance::Take(const QString& openFile) {
    QDir().mkpath(QFileInfo(sessionPath_).absolutePath());
    const QString path = LockPath(sessionPath_);
    ClearWhatIsNoLock(path);
    lock_ = std::make_unique<QLockFile>(path);
    // Never stale by age: a work stays open for hours. A lock whose program
    // no longer runs is stale whatever its age, and is taken over.
    lock_->setStaleLockTime(0);
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        if (lock_->tryLock(0)) {
            Listen();
            return Claim::Ours;
        }
        if (lock_->error() != QLockFile::LockFailedError) {
            // No lock can be made here (a read-only folder): nothing will be
            // written either.
            lock_.reset();
            return Claim::Unsaved;
        }
        qint64 pid = 0;
        QString host, app;
        if (lock_->getLockInfo(&pid, &host, &app)) break;  // a copy's: it is asked below
        // Empty or unreadable: no copy is named. A live copy holds its lock
        // file locked as well, and removeStaleLockFile() leaves such a file
        // alone, so only a file no copy holds goes.
        const QDateTime changed = QFileInfo(path).lastModified().toUTC();
        if (!changed.isValid() ||
            std::abs(changed.msecsTo(QDateTime::currentDateTimeUtc())) > kUnnamedLockAgeMs) {
            lock_->removeStaleLockFile();
            ClearWhatIsNoLock(path);
            continue;
        }
        QThread::msleep(kLockRetryMs);
    }
    lock_.reset();
    return AskToShow(openFile) ? Claim::Forwarded : Claim::HeldElsewhere;
}

bool TSingleInstance::AskToShow(const QString& openFile) const {
    QLocalSocket socket;
    socket.connectToServer(ServerName(sessionPath_));
    if (!socket.waitForConnected(kConnectWaitMs)) return false;
    if (openFile.isEmpty() || openFile.contains(QChar('\n')))
        socket.write(kShow);
    else
        socket.write(QByteArray(kOpen) + openFile.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(kAnswerWaitMs)) return false;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(kAnswerWaitMs)) return false;
    return socket.readLine() == kShown;
}

void TSingleInstance::Listen() {
    server_ = new QLocalServer(this);
    // Only this user's copies may ask.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = ServerName(sessionPath_);
    // We hold the lock: a socket of that name is a dead copy's leftover.
    if (!server_->listen(name)) {
        QLocalServer::removeServer(name);
        if (!server_->listen(name)) return;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (!socket->canReadLine()) {
                    if (socket->bytesAvailable() > kLongestRequest) socket->abort();
                    return;
                }
                const QByteArray line = socket->readLine(kLongestRequest);
                QString open;
                if (line.startsWith(kOpen) && line.endsWith('\n'))
                    open = QString::fromUtf8(line.mid(qsizetype(sizeof kOpen) - 1).chopped(1));
                // Only an absolute path: the copy that sent it runs elsewhere.
                if (line != kShow && (open.isEmpty() || QDir::isRelativePath(open))) {
                    socket->disconnectFromServer();
                    return;
                }
                ShowWindow();
                // Opened once the answer is out: the checks and the question
                // before a work is replaced take their time, modally.
                if (!open.isEmpty())
                    QTimer::singleShot(0, this, [open] {
                        if (MainForm) OpenWorkFile(MainForm, open);
                    });
                socket->write(kShown);
                socket->flush();
                socket->disconnectFromServer();
            });
        }
    });
}

void TSingleInstance::ShowWindow() {
    // The question on the screen, if any, is what the student must answer.
    QWidget* window = QApplication::activeModalWidget();
    if (!window) window = MainForm;
    if (!window) return;
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
}

bool ClaimTheWork(TSingleInstance& instance, int* exitCode, const QString& openFile) {
    switch (instance.Take(openFile)) {
        case TSingleInstance::Claim::Ours:
            return true;
        case TSingleInstance::Claim::Unsaved: {
            // Said before anything is done, not at the first failed save.
            const QString text =
                InstanceText::tr(
                    "В папку данных %1 ничего нельзя записать: работа не будет "
                    "сохраняться. Чтобы она сохранялась, откройте папку для записи "
                    "или запустите программу от имени её владельца.")
                    .arg(QDir::toNativeSeparators(
                        QFileInfo(TSingleInstance::LockPath(instance.SessionPath()))
                            .absolutePath()));
            std::fputs((text + QChar('\n')).toUtf8().constData(), stderr);
            std::fflush(stderr);
            ShowSessionMessage(text);
            return true;
        }
        case TSingleInstance::Claim::Forwarded:
            *exitCode = 0;
            return false;
        case TSingleInstance::Claim::HeldElsewhere:
            break;
    }
    const QString text = InstanceText::tr(
        "Работа уже открыта в другой копии программы, и её окно показать не "
        "удалось. Здесь работа не открывается, чтобы не записать одну работу "
        "дважды; продолжайте в открытой копии или завершите её.");
    std::fputs((text + QChar('\n')).toUtf8().constData(), stderr);
    std::fflush(stderr);
    ShowSessionMessage(text);
    *exitCode = 1;
    return false;
}
