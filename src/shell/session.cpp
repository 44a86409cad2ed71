#include "shell/session.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMessageBox>
#include <QStandardPaths>
#include <cmath>

#include "model/experiment.h"
#include "platform/wholefile.h"

namespace {

// No student's name or group is longer; a longer one was not typed by hand.
constexpr qsizetype kLongestName = 200;
// A hundred years of work, in milliseconds: more is no time anyone spent.
constexpr double kLongestTime = 100.0 * 365 * 24 * 3600 * 1000;

// The texts of this unit, for Qt's translation tools.
struct SessionText {
    Q_DECLARE_TR_FUNCTIONS(SessionText)
};

QString BadField(const char* field) {
    return SessionText::tr("недопустимое значение поля «%1»").arg(QLatin1String(field));
}

// JSON numbers arrive as doubles, so a whole one is recognised by equalling its floor: 3 passes,
// 3.5 does not. A missing key gives an undefined value, which is no double and fails too. Both
// bounds are allowed.
bool IsWhole(const QJsonValue& v, double low, double high) {
    if (!v.isDouble()) return false;
    const double d = v.toDouble();
    return std::isfinite(d) && d == std::floor(d) && d >= low && d <= high;
}

// An empty array passes: no lines is a possible state.
bool IsStringArray(const QJsonValue& v) {
    if (!v.isArray()) return false;
    for (const QJsonValue& item : v.toArray())
        if (!item.isString()) return false;
    return true;
}

// Built at the first call, so a handler can be installed at any moment, even before main.
SessionMessageHandler& Handler() {
    static SessionMessageHandler handler;
    return handler;
}

}  // namespace

QString SessionFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("session.json"));
}

QString SessionProblem(const QJsonObject& s) {
    if (s.value(QStringLiteral("format")).toString() != QLatin1String(kSessionFormat))
        return SessionText::tr("это не файл сохранённой работы");
    const QJsonValue version = s.value(QStringLiteral("version"));
    if (version.isDouble() && version.toDouble() > kSessionVersion)
        return SessionText::tr("файл записан более новой версией программы");
    if (!IsWhole(version, 1, kSessionVersion)) return BadField("version");
    if (!IsWhole(s.value(QStringLiteral("variant")), 1, kMaxVariantNumber))
        return BadField("variant");
    if (!IsWhole(s.value(QStringLiteral("stage")), 0, 8)) return BadField("stage");
    if (!IsWhole(s.value(QStringLiteral("tasksDone")), 0, 4)) return BadField("tasksDone");
    for (const char* field : {"seed", "random"})
        if (!IsWhole(s.value(QLatin1String(field)), 0, 4294967295.0)) return BadField(field);

    const QJsonValue student = s.value(QStringLiteral("student"));
    if (!student.isObject()) return BadField("student");
    for (const char* field : {"name", "group"}) {
        const QJsonValue v = student.toObject().value(QLatin1String(field));
        if (!v.isString() || v.toString().size() > kLongestName) return BadField("student");
    }

    const QJsonValue times = s.value(QStringLiteral("taskMs"));
    if (!times.isArray() || times.toArray().size() != 4) return BadField("taskMs");
    for (const QJsonValue& t : times.toArray())
        if (!IsWhole(t, 0, kLongestTime)) return BadField("taskMs");

    if (version.toInt() == 1) {
        // The first version kept the tree's lines and each stage's whole state.
        const QJsonValue notes = s.value(QStringLiteral("notes"));
        if (!notes.isArray() || notes.toArray().size() != kStageCount) return BadField("notes");
        for (const QJsonValue& stage : notes.toArray())
            if (!IsStringArray(stage)) return BadField("notes");
        const QJsonValue frames = s.value(QStringLiteral("frames"));
        if (!frames.isArray() || frames.toArray().size() != kStageCount) return BadField("frames");
        for (const QJsonValue& f : frames.toArray())
            if (!f.isObject()) return BadField("frames");
    }

    if (!IsStringArray(s.value(QStringLiteral("calculator")))) return BadField("calculator");
    return {};
}

SessionFile ReadSessionFile(const QString& path) {
    SessionFile result;
    // A device, a pipe or a link to one is no saved work: it is refused
    // before it is opened, since opened it could block the start or read
    // without end; no more than the limit is read, whatever the file says of
    // its size.
    QByteArray bytes;
    QString why;
    switch (ReadWholeFile(path, kLargestSessionFile, bytes, &why)) {
        case TFileRead::Read:
            break;
        case TFileRead::Missing:
            return result;
        case TFileRead::NotRegular:
            result.status = SessionFile::Status::Untrusted;
            result.problem = SessionText::tr("это не обычный файл");
            return result;
        case TFileRead::TooLarge:
            result.status = SessionFile::Status::Untrusted;
            result.problem = SessionText::tr("файл слишком велик для сохранённой работы");
            return result;
        case TFileRead::Failed:
            result.status = SessionFile::Status::Untrusted;
            result.problem = SessionText::tr("файл не читается (%1)").arg(why);
            return result;
    }
    result.status = SessionFile::Status::Untrusted;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        result.problem = SessionText::tr("файл повреждён или записан не полностью");
        return result;
    }
    result.problem = SessionProblem(doc.object());
    if (result.problem.isEmpty() && SavedWorkFromJson(doc.object(), result.work, &result.problem)) {
        result.status = SessionFile::Status::Valid;
        result.session = doc.object();
    }
    return result;
}

QByteArray SessionBytes(const QJsonObject& session) {
    return QJsonDocument(session).toJson(QJsonDocument::Compact);
}

bool WriteSessionFile(const QString& path, const QJsonObject& session, QString* error) {
    return WriteSessionBytes(path, SessionBytes(session), error);
}

bool WriteSessionBytes(const QString& path, const QByteArray& bytes, QString* error) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A full disk leaves the old file whole. The file holds the student's
    // name: it is the student's alone to read.
    return WriteWholeFile(path, bytes, error, true);
}

QString KeepSessionFile(const QString& path) {
    QByteArray bytes;
    if (ReadWholeFile(path, kLargestSessionFile, bytes) != TFileRead::Read) return {};
    const QFileInfo info(path);
    const QString stem = info.dir().filePath(
        QStringLiteral("session-%1")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    // A name of its own: whatever has the name already, a dangling link
    // included, is passed over, never written through.
    bool taken = true;
    for (int n = 1; taken && n < 1000; ++n) {
        const QString target =
            n == 1 ? stem + QStringLiteral(".json") : stem + QStringLiteral("-%1.json").arg(n);
        if (WriteNewFile(target, bytes, nullptr, true, &taken)) return target;
    }
    return {};
}

QString SetAsideSessionFile(const QString& path) {
    const QString stem = path + QStringLiteral(".bad-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // Moved, never copied, and never onto a name that is taken: the bytes
    // stay in the data folder whatever a link of the chosen name points at.
    bool taken = true;
    for (int n = 1; taken && n < 1000; ++n) {
        const QString target = n == 1 ? stem : stem + QStringLiteral("-%1").arg(n);
        if (MoveToNewName(path, target, nullptr, &taken)) return target;
    }
    return {};
}

QString DurationText(std::int64_t ms) {
    // A negative time counts as zero, and parts of a second are dropped: 999 ms gives "0 с".
    const std::int64_t seconds = std::max<std::int64_t>(0, ms) / 1000;
    const std::int64_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    // Past an hour the seconds are left out: 3 900 000 ms is 3900 s, so h = 1 and m = 65 % 60 = 5,
    // padded to "05".
    if (h > 0) return SessionText::tr("%1 ч %2 мин").arg(h).arg(m, 2, 10, QChar('0'));
    if (m > 0) return SessionText::tr("%1 мин %2 с").arg(m).arg(s, 2, 10, QChar('0'));
    return SessionText::tr("%1 с").arg(s);
}

SessionMessageHandler SetSessionMessageHandler(SessionMessageHandler handler) {
    // The old handler is moved out before the new one is put in, so the caller can hand it back
    // later to restore it.
    SessionMessageHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

void ShowSessionMessage(const QString& message) {
    // An installed handler replaces the box altogether; without one, the call returns only after
    // the student closes the box.
    if (Handler()) {
        Handler()(message);
        return;
    }
    QMessageBox box(QMessageBox::Warning, SessionText::tr("Сохранённая работа"), message,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName("SessionBox");
    box.exec();
}
