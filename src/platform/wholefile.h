#pragma once
// Every file the program reads or writes whole goes through here, so that no
// file anyone hands it and no path anyone names can do harm:
//  - a file is written only as a regular file: a symbolic link, a device, a
//    pipe, a socket or a folder at the name is refused and left as it is;
//  - the bytes go to a new file beside the target, made with O_EXCL, every one
//    of them checked on its way to the disk (a full disk fails the write, the
//    last flush and the sync included), and only then does the new file take
//    the old one's place; a failed write leaves the old file as it was;
//  - a file the program names itself (a copy, a file set aside) is made new:
//    an existing name, a dangling link among them, is never written through;
//  - a file is read only when it is a regular file (a pipe or a device is
//    refused before it is opened, so it can neither block nor read without
//    end), and only when it is no larger than the reader's limit, checked
//    before reading and again while reading.
// Every refusal and failure comes with its cause in the language on screen.

#include <QByteArray>
#include <QString>

// `ownerOnly`: the file is readable and writable by its owner alone (files
// that hold a student's name). A regular file replaced keeps its mode
// otherwise.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                    bool ownerOnly = false);

// Writes a file that must not exist yet: fails (with `*exists` true) when
// anything, a dangling link included, has the name already.
bool WriteNewFile(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                  bool ownerOnly = false, bool* exists = nullptr);

// Gives the file at `from` the name `to`, which must be free: never replaces
// anything there (a dangling link included) and never copies. `*exists` says
// the name was taken.
bool MoveToNewName(const QString& from, const QString& to, QString* error = nullptr,
                   bool* exists = nullptr);

// Why nothing may be written at `path`: empty when the name is free or a
// regular file, else the reason (a link, a folder, a device, a pipe, a socket).
QString WriteTargetProblem(const QString& path);

// True when both names lead to one file (links followed): a target that is
// one of a command's inputs is not written over.
bool IsSameFile(const QString& a, const QString& b);

enum class TFileRead {
    Read,
    Missing,     // nothing of that name
    NotRegular,  // a folder, a pipe, a device, a socket (or a link to one)
    TooLarge,    // more than the limit
    Failed,      // it could not be opened or read
};

// Reads the whole regular file at `path`, no more than `limit` bytes. A link
// to a regular file is read. `error` says why it was not read.
TFileRead ReadWholeFile(const QString& path, qint64 limit, QByteArray& bytes,
                        QString* error = nullptr);

// The first `count` bytes (or fewer, for a shorter file) of the regular file
// at `path`, under the same rule.
TFileRead ReadFileHead(const QString& path, qint64 count, QByteArray& bytes,
                       QString* error = nullptr);

// The cause of a failed system call in words for the user: a full disk, a
// missing folder, no permission, a read-only disk...
QString FileErrorText(int errnum);
