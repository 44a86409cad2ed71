#include "platform/wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The texts of this unit, for Qt's translation tools.
struct WholeFileText {
    Q_DECLARE_TR_FUNCTIONS(WholeFileText)
};

bool Fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

bool FailErrno(QString* error, int errnum) {
    return Fail(error, FileErrorText(errnum));
}

// What a name that is not a regular file is, in words.
QString KindText(mode_t mode) {
    if (S_ISLNK(mode)) return WholeFileText::tr("это символическая ссылка");
    if (S_ISDIR(mode)) return WholeFileText::tr("это папка");
    if (S_ISFIFO(mode)) return WholeFileText::tr("это канал, а не обычный файл");
    if (S_ISSOCK(mode)) return WholeFileText::tr("это сокет, а не обычный файл");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return WholeFileText::tr("это устройство, а не обычный файл");
    return WholeFileText::tr("это не обычный файл");
}

// Every byte written, a short write or an interrupted one resumed; the
// errno of the failure otherwise.
int WriteAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, std::size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        p += n;
        left -= n;
    }
    return 0;
}

// A new file of a name no one else uses, beside `path`, open for writing;
// -1 with errno set when none can be made.
int CreateBeside(const QString& path, mode_t mode, QByteArray& tempName) {
    const QFileInfo info(path);
    const QString stem = info.absolutePath() + QStringLiteral("/.") + info.fileName();
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = QFile::encodeName(
            stem +
            QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0')));
        const int fd = ::open(tempName.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes, syncs and closes `fd`; 0 or the errno of the first failure. The
// file is closed in any case.
int Finish(int fd, const QByteArray& bytes) {
    int failure = WriteAll(fd, bytes);
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && failure == 0) failure = errno;
    return failure;
}

// The bytes for a file beside `path`, written whole; its name, or an empty
// one with the reason.
QByteArray WriteBeside(const QString& path, const QByteArray& bytes, mode_t mode, bool keepMode,
                       QString* error) {
    QByteArray temp;
    const int fd = CreateBeside(path, mode, temp);
    if (fd < 0) {
        FailErrno(error, errno);
        return {};
    }
    // The creation mode went through the umask; a mode kept from the file
    // replaced does not.
    if (keepMode && ::fchmod(fd, mode) != 0) {
        const int failure = errno;
        ::close(fd);
        ::unlink(temp.constData());
        FailErrno(error, failure);
        return {};
    }
    if (const int failure = Finish(fd, bytes); failure != 0) {
        ::unlink(temp.constData());
        FailErrno(error, failure);
        return {};
    }
    return temp;
}

// The regular file at `path` opened for reading, its status in `st`; -1
// with the result otherwise. A pipe or a device is refused from its status
// alone, before any open, and the open does not wait: a name swapped for a
// pipe in between is refused as well.
int OpenRegular(const QString& path, struct stat& st, TFileRead& result, QString* error) {
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &st) != 0) {
        const int failure = errno;
        const bool missing = failure == ENOENT || failure == ENOTDIR;
        result = missing ? TFileRead::Missing : TFileRead::Failed;
        Fail(error, missing ? WholeFileText::tr("файла нет") : FileErrorText(failure));
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        result = TFileRead::NotRegular;
        Fail(error, KindText(st.st_mode));
        return -1;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result = TFileRead::Failed;
        FailErrno(error, errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result = TFileRead::NotRegular;
        Fail(error, KindText(st.st_mode));
        return -1;
    }
    return fd;
}

// Reads a chunk at a time until `bytes` holds `most` or the file ends; false
// with the reason on a failed read.
bool ReadUpTo(int fd, qint64 most, QByteArray& bytes, QString* error) {
    constexpr qint64 kChunk = 1 << 16;
    while (bytes.size() < most) {
        const qint64 want = std::min(kChunk, most - bytes.size());
        const qsizetype at = bytes.size();
        bytes.resize(at + qsizetype(want));
        const ssize_t n = ::read(fd, bytes.data() + at, std::size_t(want));
        if (n < 0) {
            const int failure = errno;
            bytes.resize(at);
            if (failure == EINTR) continue;
            return FailErrno(error, failure);
        }
        bytes.resize(at + n);
        if (n == 0) break;
    }
    return true;
}

QString TooLargeText() {
    return WholeFileText::tr("файл больше допустимого");
}

}  // namespace

QString FileErrorText(int errnum) {
    switch (errnum) {
        case ENOSPC:
        case EDQUOT:
            return WholeFileText::tr("на диске нет места");
        case ENOENT:
        case ENOTDIR:
            return WholeFileText::tr("нет такой папки");
        case EACCES:
        case EPERM:
            return WholeFileText::tr("нет прав доступа");
        case EROFS:
            return WholeFileText::tr("диск только для чтения");
        case EISDIR:
            return WholeFileText::tr("это папка");
        case ELOOP:
            return WholeFileText::tr("это символическая ссылка");
        case EFBIG:
            return WholeFileText::tr("файл больше допустимого");
        case ENAMETOOLONG:
            return WholeFileText::tr("слишком длинное имя");
        case EIO:
            return WholeFileText::tr("ошибка ввода-вывода");
        case EEXIST:
            return WholeFileText::tr("это имя уже занято");
        default:
            return QString::fromLocal8Bit(std::strerror(errnum));
    }
}

QString WriteTargetProblem(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return S_ISREG(st.st_mode) ? QString() : KindText(st.st_mode);
}

bool IsSameFile(const QString& a, const QString& b) {
    struct stat x {
    }, y{};
    return ::stat(QFile::encodeName(a).constData(), &x) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &y) == 0 && x.st_dev == y.st_dev &&
           x.st_ino == y.st_ino;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error, bool ownerOnly) {
    if (path.isEmpty()) return FailErrno(error, ENOENT);
    const QByteArray name = QFile::encodeName(path);
    struct stat old {};
    const bool replacing = ::lstat(name.constData(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) return Fail(error, KindText(old.st_mode));
    const bool keepMode = replacing && !ownerOnly;
    const mode_t mode = ownerOnly ? 0600 : keepMode ? (old.st_mode & 0777) : 0666;
    const QByteArray temp = WriteBeside(path, bytes, mode, keepMode, error);
    if (temp.isEmpty()) return false;
    // Looked at again just before the new file takes the name: a link or a
    // device put there meanwhile is not replaced either.
    if (const QString problem = WriteTargetProblem(path); !problem.isEmpty()) {
        ::unlink(temp.constData());
        return Fail(error, problem);
    }
    if (::rename(temp.constData(), name.constData()) != 0) {
        const int failure = errno;
        ::unlink(temp.constData());
        return FailErrno(error, failure);
    }
    return true;
}

bool MoveToNewName(const QString& from, const QString& to, QString* error, bool* exists) {
    if (exists) *exists = false;
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return true;
    int failure = errno;
#else
    // No such rename here: the second name below.
    int failure = ENOSYS;
#endif
    if (failure == EINVAL || failure == ENOSYS || failure == ENOTSUP) {
        // A file system without that rename: a second name, which is never
        // made over an existing one, then the first one goes.
        if (::link(source.constData(), target.constData()) == 0) {
            ::unlink(source.constData());
            return true;
        }
        failure = errno;
    }
    if (failure == EEXIST && exists) *exists = true;
    return FailErrno(error, failure);
}

bool WriteNewFile(const QString& path, const QByteArray& bytes, QString* error, bool ownerOnly,
                  bool* exists) {
    if (exists) *exists = false;
    // Anything of that name, a dangling link included, is not passed through
    // (and the move below makes sure of it as it happens).
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0) {
        if (exists) *exists = true;
        return FailErrno(error, EEXIST);
    }
    const QByteArray temp = WriteBeside(path, bytes, ownerOnly ? 0600 : 0666, false, error);
    if (temp.isEmpty()) return false;
    const QString tempPath = QFile::decodeName(temp);
    if (!MoveToNewName(tempPath, path, error, exists)) {
        ::unlink(temp.constData());
        return false;
    }
    return true;
}

TFileRead ReadWholeFile(const QString& path, qint64 limit, QByteArray& bytes, QString* error) {
    bytes.clear();
    struct stat st {};
    TFileRead result = TFileRead::Read;
    const int fd = OpenRegular(path, st, result, error);
    if (fd < 0) return result;
    if (st.st_size > limit) {
        ::close(fd);
        Fail(error, TooLargeText());
        return TFileRead::TooLarge;
    }
    // One byte past the limit tells a file that grew since its status.
    bytes.reserve(qsizetype(st.st_size) + 1);
    const bool read = ReadUpTo(fd, limit + 1, bytes, error);
    ::close(fd);
    if (!read) return TFileRead::Failed;
    if (bytes.size() > limit) {
        bytes.clear();
        Fail(error, TooLargeText());
        return TFileRead::TooLarge;
    }
    return TFileRead::Read;
}

TFileRead ReadFileHead(const QString& path, qint64 count, QByteArray& bytes, QString* error) {
    bytes.clear();
    struct stat st {};
    TFileRead result = TFileRead::Read;
    const int fd = OpenRegular(path, st, result, error);
    if (fd < 0) return result;
    const bool read = ReadUpTo(fd, count, bytes, error);
    ::close(fd);
    return read ? TFileRead::Read : TFileRead::Failed;
}
