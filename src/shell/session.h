#pragma once
// The saved session: the whole state of one lab work in one JSON file, so
// that a crash, a power cut or a closed lid loses nothing. The main window
// builds and restores the JSON object; this unit reads, checks and writes the
// file and tells the student when a file cannot be trusted. The layout of the
// file is described in the README ("Session file").

#include <QJsonObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "shell/workfile.h"

// What the "format" field holds, and the version this program writes. A file
// of a later version is never read: its fields may mean something else.
inline constexpr char kSessionFormat[] = "problab-session";
inline constexpr int kSessionVersion = 2;

// A session of a whole work with every verdict is a few hundred kilobytes at
// most; a file far beyond that is not one of ours, and reading it whole
// would only stall the start. The same limit holds for a record taken out of
// a report, wherever it is read.
inline constexpr qint64 kLargestSessionFile = 64LL * 1024 * 1024;

// session.json in the program's data folder (QStandardPaths::AppDataLocation,
// which follows XDG_DATA_HOME).
QString SessionFilePath();

struct SessionFile {
    enum class Status { Missing, Valid, Untrusted };
    Status status = Status::Missing;
    // The session, when valid: as the file holds it, and read.
    QJsonObject session;
    TSavedWork work;
    // Why the file is not trusted, in words for the student.
    QString problem;
};

// Reads and checks a session file: its JSON, its format and version, the
// range of every field of the record and its journal. What the stages show
// beyond the record is checked by the stages when they are put back.
SessionFile ReadSessionFile(const QString& path);

// The check of ReadSessionFile for an object already in memory: empty when
// every field is present and possible, else what is wrong.
QString SessionProblem(const QJsonObject& session);

// Writes the session atomically: either the whole new file is in place or
// the old one is untouched.
bool WriteSessionFile(const QString& path, const QJsonObject& session, QString* error = nullptr);
// The same for the file's bytes already made; safe on any thread.
bool WriteSessionBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// The bytes WriteSessionFile writes for a session.
QByteArray SessionBytes(const QJsonObject& session);

// Copies a saved work that is about to be replaced by another to
// session-<date and time>.json beside it, and returns the copy's path (empty
// when it could not be made).
QString KeepSessionFile(const QString& path);

// Moves an untrusted file out of the way, to `path`.bad-<date and time>, and
// returns its new path (empty when it could not be moved).
QString SetAsideSessionFile(const QString& path);

// "1 ч 05 мин", "3 мин 07 с", "45 с": a time spent on the work.
QString DurationText(std::int64_t milliseconds);

// The plain message about the saved session (a file not trusted, a save that
// failed). The default shows a message box over the main window; tests
// install a recorder so that no box blocks them.
using SessionMessageHandler = std::function<void(const QString& message)>;
// Installs a handler (an empty one restores the box) and returns the previous one.
SessionMessageHandler SetSessionMessageHandler(SessionMessageHandler handler);
void ShowSessionMessage(const QString& message);
