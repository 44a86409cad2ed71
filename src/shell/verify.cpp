/*
 * Decides whether a handed-in work follows from its own seed and journal. A file is sniffed, read
 * under a size limit and passed on as bytes; the bytes yield JSON, directly or out of a PDF, and
 * the JSON yields a saved work. That work is then replayed and compared with what the record
 * claims, and its variant with how it was assigned. The first failed step ends the check and
 * supplies the reason. A result starts as Unreadable, so steps that fail before a record is
 * obtained set just the reason, while later ones go through NotVerified.
 */
#include "shell/verify.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonParseError>
#include <exception>
#include <new>

#include "model/assign.h"
#include "model/classlist.h"
#include "platform/wholefile.h"
#include "shell/pdfrecord.h"
#include "shell/session.h"

namespace {

// Names a journal entry's kind for the message about a failed replay. Count is no real kind, so it
// gives an empty string, as would a value outside the enum.
QString EntryKindText(TEntryKind kind) {
    switch (kind) {
        case TEntryKind::VariantChosen:
            return QCoreApplication::translate("Verify", "выбор варианта");
        case TEntryKind::TaskPosed:
            return QCoreApplication::translate("Verify", "выдача задания");
        case TEntryKind::QuestionDrawn:
            return QCoreApplication::translate("Verify", "выбор вопроса");
        case TEntryKind::Check:
            return QCoreApplication::translate("Verify", "проверка ответа");
        case TEntryKind::Renewal:
            return QCoreApplication::translate("Verify", "новое задание");
        case TEntryKind::Run:
            return QCoreApplication::translate("Verify", "запуск");
        case TEntryKind::Move:
            return QCoreApplication::translate("Verify", "переход");
        case TEntryKind::StudentChanged:
            return QCoreApplication::translate("Verify", "смена имени");
        case TEntryKind::ReportWritten:
            return QCoreApplication::translate("Verify", "отчёт");
        case TEntryKind::Note:
            return QCoreApplication::translate("Verify", "запись");
        case TEntryKind::Unjournaled:
            return QCoreApplication::translate("Verify", "работа без журнала");
        case TEntryKind::Count:
            break;
    }
    return {};
}

// The text passed in is itself the translation key, looked up in the "Replay" context; without a
// translation it comes back unchanged. Rewording such a text at its source therefore also loses
// its translation.
QString Reason(const std::string& why) {
    return QCoreApplication::translate("Replay", why.c_str());
}

// Works on a copy of the result so far, so a work already stored in it still reaches the caller
// along with the refusal.
TWorkCheck NotVerified(TWorkCheck c, const QString& reason) {
    c.status = TWorkCheck::Status::NotVerified;
    c.reason = reason;
    return c;
}

}  // namespace

// The order matters: replay needs a journal that runs from the start, and the comparisons after it
// need a replay that reached the end without a mismatch. The work is stored first, so every
// refusal here still carries it.
TWorkCheck CheckSavedWork(const TSavedWork& saved) {
    TWorkCheck c;
    c.saved = saved;
    const TLabWork& w = saved.Work;
    if (!w.JournaledFromStart()) return NotVerified(c, Reason("работа записана не с начала"));

    const TReplay replay = Replay(w.Journal, w.Seed);
    if (!replay.Same) {
        // Replay must name an entry inside the journal whenever Same is false, as the index is
        // used directly. Entries and stages count from zero but are shown from one: Entry 4 of
        // kind Check at Stage 2 reads "запись 5 (проверка ответа, этап 3): " and then the reason.
        // The bracket opened here is closed after the optional stage.
        const TJournalEntry& e = w.Journal[std::size_t(replay.Entry)];
        QString where = QCoreApplication::translate("Verify", "запись %1 (%2")
                            .arg(replay.Entry + 1)
                            .arg(EntryKindText(e.Kind));
        if (IsStage(e.Stage))
            where += QCoreApplication::translate("Verify", ", этап %1").arg(e.Stage + 1);
        return NotVerified(c, where + QStringLiteral("): ") + Reason(replay.Why));
    }
    // The record's facts are the journal's: nothing set by hand beside it.
    const std::string differs = RecordDifference(replay.Work, w);
    if (!differs.empty())
        return NotVerified(
            c,
            QCoreApplication::translate("Verify", "журнал даёт другое: %1").arg(Reason(differs)));
    // Equal facts are not enough: the generator must also end in the saved state, or later draws
    // would differ from those the journal leads to.
    if (replay.Random != saved.Random)
        return NotVerified(c, QCoreApplication::translate(
                                  "Verify", "генератор в конце работы не тот, что даёт журнал"));

    // A variant assigned by name or by code is the one the name gives.
    const TStudent& s = w.Student;
    // The variant is derived again from AssignedAs, the name kept with the assignment. An empty
    // Assignment has nothing to compare and passes on; a value other than "name" or "code" is
    // refused.
    if (s.Assignment == "name") {
        const auto a = AssignVariant(s.AssignedAs, s.Date);
        if (!a || a->Variant != w.Variant || a->Seed != w.Seed)
            return NotVerified(
                c, QCoreApplication::translate(
                       "Verify", "вариант и состояние генератора не те, что выданы по имени"));
    } else if (s.Assignment == "code") {
        // The code is bound to the name and the group it was given to, as
        // they were typed with it.
        const auto code = OpenCode(s.Code, s.AssignedAs);
        if (!code)
            return NotVerified(c, QCoreApplication::translate(
                                      "Verify", "код задания не подходит к имени студента"));
        if (code->Variant != w.Variant || code->Seed != w.Seed)
            return NotVerified(c,
                               QCoreApplication::translate(
                                   "Verify", "вариант и состояние генератора не те, что дал код"));
        // A code of the student's own numbers gives one definition: the work
        // must be on the variant it draws, not on one swapped in for it.
        // (A teacher's file is not known here; a built-in's is.)
        if (code->Varied && w.Variant <= VariantCount()) {
            // The emptiness test must come before front(), which is undefined on an empty journal.
            // The first entry's Definition has to equal the drawn experiment's source text
            // exactly.
            const TExperimentPtr drawn = VariedExperiment(*code);
            if (!drawn || w.Journal.empty() || w.Journal.front().Definition != drawn->Source)
                return NotVerified(c, QCoreApplication::translate(
                                          "Verify", "вариант работы не тот, что даёт её код"));
        }
    } else if (!s.Assignment.empty()) {
        return NotVerified(
            c, QCoreApplication::translate("Verify", "выдача варианта неизвестного вида"));
    }
    // The rules were set when the work began, and a resumed work keeps them.
    if (const std::string misfit = RulesMisfit(w); !misfit.empty())
        return NotVerified(c, Reason(misfit));
    c.status = TWorkCheck::Status::Verified;
    return c;
}

namespace {

// Declared ahead because the file check below ends by calling it.
TWorkCheck CheckWorkBytesUnguarded(const QByteArray& bytes);

TWorkCheck CheckWorkFileUnguarded(const QString& path) {
    TWorkCheck c;
    // The file read as the program reads every file: a pipe or a device is
    // refused unopened, and no more is read than a report, or a session
    // file, may be.
    QByteArray head;
    // Five bytes are enough to recognise a PDF, and the kind must be known before the full read
    // because it selects the size limit. On failure the reader's own reason is returned with the
    // status still Unreadable.
    if (ReadFileHead(path, 5, head, &c.reason) != TFileRead::Read) return c;
    const bool pdf = head == "%PDF-";
    QByteArray bytes;
    switch (ReadWholeFile(path, pdf ? kLargestReport : kLargestSessionFile, bytes, &c.reason)) {
        case TFileRead::Read:
            break;
        case TFileRead::TooLarge:
            c.reason = pdf ? QCoreApplication::translate("Verify", "файл больше любого отчёта")
                           : QCoreApplication::translate(
                                 "Verify", "файл слишком велик для сохранённой работы");
            return c;
        case TFileRead::Missing:
        case TFileRead::NotRegular:
        case TFileRead::Failed:
            return c;
    }
    return CheckWorkBytesUnguarded(bytes);
}

TWorkCheck CheckWorkBytesUnguarded(const QByteArray& bytes) {
    TWorkCheck c;
    const bool pdf = bytes.startsWith("%PDF-");
    // Bytes passed in directly have not met the file reader's limit, so the session limit is
    // applied here too.
    if (!pdf && bytes.size() > kLargestSessionFile) {
        c.reason =
            QCoreApplication::translate("Verify", "файл слишком велик для сохранённой работы");
        return c;
    }
    QByteArray json;
    if (pdf) {
        QString error;
        const TEmbeddedRecord found = ReadEmbeddedRecordFromBytes(bytes, json, &error);
        // The PDF's outcome decides the status: one that cannot be read stays Unreadable, while
        // one without a single usable record is NotVerified.
        switch (found) {
            case TEmbeddedRecord::Found:
                break;
            case TEmbeddedRecord::Missing:
            case TEmbeddedRecord::TooLarge:
            case TEmbeddedRecord::Several:
            case TEmbeddedRecord::Encrypted:
            case TEmbeddedRecord::Foreign:
                return NotVerified(c, EmbeddedRecordProblem(found, error));
            case TEmbeddedRecord::Unreadable:
                c.reason = error;
                return c;
        }
    } else {
        json = bytes;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    // Valid JSON is not sufficient: a top-level array, for instance, is turned away here as well.
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        c.reason =
            QCoreApplication::translate("Verify", "это не отчёт и не файл сохранённой работы");
        return c;
    }
    // Conversion is tried only if this first test finds no problem. Should it fail without giving
    // a reason, a general one is filled in, so that the emptiness of `problem` alone can decide
    // whether to go on.
    QString problem = SessionProblem(doc.object());
    TSavedWork saved;
    if (problem.isEmpty() && !SavedWorkFromJson(doc.object(), saved, &problem))
        if (problem.isEmpty())
            problem = QCoreApplication::translate("Verify", "в записи есть то, чего не бывает");
    if (!problem.isEmpty()) return NotVerified(c, problem);
    return CheckSavedWork(saved);
}

// bad_alloc derives from std::exception, so its handler must stay first or the memory message
// would never be given. Both handlers build a fresh result, dropping whatever the interrupted
// check had gathered.
template <class Check>
TWorkCheck Guarded(const Check& check) {
    // No file ends the teacher's run: whatever one of them does to the
    // reading, it is that file's line, and the next file is read.
    try {
        return check();
    } catch (const std::bad_alloc&) {
        TWorkCheck c;
        c.reason = QCoreApplication::translate("Verify", "файл не помещается в памяти");
        return c;
    } catch (const std::exception&) {
        TWorkCheck c;
        c.reason = QCoreApplication::translate("Verify", "файл не удалось прочитать");
        return c;
    }
}

}  // namespace

TWorkCheck CheckWorkFile(const QString& path) {
    return Guarded([&] { return CheckWorkFileUnguarded(path); });
}

TWorkCheck CheckWorkBytes(const QByteArray& bytes) {
    return Guarded([&] { return CheckWorkBytesUnguarded(bytes); });
}
