#include "app/gradecommand.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/classcommands.h"
#include "app/classroster.h"
#include "app/csv.h"
#include "app/outputs.h"
#include "app/reportcommand.h"
#include "model/classlist.h"
#include "model/experiment.h"
#include "model/labwork.h"
#include "model/variantdraw.h"
#include "model/workfacts.h"
#include "platform/wholefile.h"
#include "shell/mainform.h"
#include "shell/report.h"
#include "shell/stagelist.h"
#include "shell/verify.h"
#include "stagekit/fractiontext.h"
#include "stagekit/worktext.h"

namespace {

// The sheet is laid out as the report is: the same resolution, page and font.
constexpr int kSheetDpi = 300;
constexpr qreal kBodyPoints = 9, kFooterPoints = 8;
// The wrong answers of a task the sheet lists, the most frequent first.
constexpr int kCommonMistakes = 3;

void PrintError(const QString& message) {
    std::fprintf(stderr, "problab: %s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
}

QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString Minutes(std::int64_t ms) {
    // Always with a point: the table is read by spreadsheets of any locale.
    return QString::number(double(ms) / 60000.0, 'f', 1);
}

struct TGraded {
    QString file;
    TWorkCheck check;
    // A file whose record could not be taken out (a report without one, a
    // session with an impossible field) comes back with an empty work: it
    // has nothing to grade, as a file that is no work at all.
    bool read() const {
        return check.status != TWorkCheck::Status::Unreadable && check.saved.Work.Chosen();
    }
    // Verified as --verify says it, and with a class list as --verify --class does.
    bool verified() const {
        return check.status == TWorkCheck::Status::Verified && fit.Reason.isEmpty();
    }
    QString reason() const {
        return check.status == TWorkCheck::Status::Verified ? fit.Reason : check.reason;
    }
    const TLabWork& work() const { return check.saved.Work; }
    // Its row of the class list and why it is not that student's work.
    TClassFit fit;
    // yes / no against the class list's variant and seed; empty without them.
    QString assigned;
    // The files whose answers are this one's.
    QStringList sameAs;
    // The work this one copies (another student's, the same answers), or -1.
    int copyOf = -1;
    // One of several files of one work: counted once in the class's shares.
    bool duplicate = false;
    std::string fingerprint;
    std::string begunAs;
    std::string pace;
};

// A line of the table and of the sheet: a student of the list (with the
// work graded for them, or none handed in), or a file beside the list.
struct TSheetRow {
    int listRow = -1;
    int work = -1;
    // The student's other files that are the same verified work.
    QStringList otherFiles;
};

// The files of the inputs: a folder stands for its session files and
// reports, in its subfolders too, in path order; anything else is taken as
// a file, so that a name that is not there gets its row with the reason.
QStringList WorkFiles(const QStringList& inputs) {
    QStringList files;
    for (const QString& input : inputs) {
        const QFileInfo info(input);
        if (!info.isDir()) {
            files << input;
            continue;
        }
        QStringList found;
        QDirIterator it(input, {QStringLiteral("*.pdf"), QStringLiteral("*.json")},
                        QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) found << it.next();
        // Sorted as the folder lists them, subfolders among the files.
        std::sort(found.begin(), found.end());
        files << found;
    }
    return files;
}

QString Assigned(const TClassList& list, const TGraded& g) {
    if (list.Variant < 0 || g.fit.Row < 0) return {};
    const QStringList& row = list.Table.Rows[std::size_t(g.fit.Row)];
    const TLabWork& w = g.work();
    const bool variant = row.value(list.Variant).trimmed().toInt() == w.Variant;
    const bool seed = list.Seed < 0 || row.value(list.Seed).trimmed().toUInt() == w.Seed;
    return variant && seed ? QStringLiteral("yes") : QStringLiteral("no");
}

// Works with the same answers: grouped by their fingerprints, so that a
// class of hundreds is not compared pair by pair. In each group the work
// that is its own student's (verified, begun under its name, the first in
// order) is the original; another student's file of it is a copy, the same
// student's another file of one work.
void FindCopies(std::vector<TGraded>& works) {
    std::unordered_map<std::string, std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < works.size(); ++i) {
        TGraded& g = works[i];
        if (!g.read()) continue;
        g.fingerprint = AnswersFingerprint(g.work());
        // A work with no answer yet shares nothing worth flagging.
        if (!g.fingerprint.empty()) groups[g.fingerprint].push_back(i);
    }
    for (auto& [key, members] : groups) {
        if (members.size() < 2) continue;
        std::sort(members.begin(), members.end());
        const auto rank = [&](std::size_t i) {
            const TGraded& g = works[i];
            return std::make_pair(g.verified() ? 0 : 1, g.begunAs.empty() ? 0 : 1);
        };
        std::size_t original = members.front();
        for (std::size_t i : members)
            if (rank(i) < rank(original)) original = i;
        const TStudent& own = works[original].work().Student;
        for (std::size_t i : members) {
            for (std::size_t j : members)
                if (j != i) works[i].sameAs << works[j].file;
            if (i == original) continue;
            const TStudent& s = works[i].work().Student;
            if (SameStudent(s.Name, s.Group, own.Name, own.Group))
                works[i].duplicate = true;
            else
                works[i].copyOf = int(original);
        }
    }
}

// Started plus the time of the move that finished the work, in UTC.
QString FinishedAt(const TLabWork& w) {
    if (!w.Finished()) return {};
    QDateTime start = QDateTime::fromString(FromUtf8(w.Started), Qt::ISODate);
    if (!start.isValid()) return {};
    for (auto it = w.Journal.rbegin(); it != w.Journal.rend(); ++it)
        if (it->Kind == TEntryKind::Move && it->To == kWorkFinished)
            return start.addMSecs(it->Ms).toUTC().toString(Qt::ISODate);
    return {};
}

// The score: for each task done, the points of the attempts its judging
// stage used (the first value for one attempt, the next for two, ...; the
// last for any more); nothing for a task not done.
int Score(const TLabWork& w, const std::vector<int>& points) {
    int score = 0;
    for (int t = 0; t < kTaskCount; ++t) {
        bool done = false;
        for (int st = 0; st < kStageCount; ++st)
            if (TaskOf(st) == t && ClosesTask(st) && w.Stages[std::size_t(st)].Passed) done = true;
        if (!done) continue;
        const std::uint32_t used = w.Stages[std::size_t(JudgingStageOf(t))].AttemptsUsed;
        const std::size_t at =
            std::min<std::size_t>(std::max<std::uint32_t>(used, 1) - 1, points.size() - 1);
        score += points[at];
    }
    return score;
}

QStringList GradeColumns() {
    QStringList h{"name",     "group", "variant", "seed",      "assigned",
                  "verified", "rules", "score",   "tasks_done"};
    for (int s = 1; s <= kStageCount; ++s) h << QStringLiteral("attempts_%1").arg(s);
    for (int t = 1; t <= kTaskCount; ++t) h << QStringLiteral("minutes_%1").arg(t);
    h << "minutes_total"
      << "check"
      << "begun_as"
      << "started"
      << "finished"
      << "status"
      << "file"
      << "other_files"
      << "same_as"
      << "copy_of";
    return h;
}

// The grading columns' values of a row.
std::map<QString, QString> GradeValues(const TSheetRow& row, const std::vector<TGraded>& works,
                                       const TClassList* list, const std::vector<int>& points) {
    std::map<QString, QString> v;
    if (row.work < 0) {
        // A student of the list who handed in nothing.
        v["name"] = list->Name(row.listRow);
        if (list->Group >= 0)
            v["group"] = list->Table.Rows[std::size_t(row.listRow)].value(list->Group).simplified();
        v["status"] = QStringLiteral("missing");
        return v;
    }
    const TGraded& g = works[std::size_t(row.work)];
    v["file"] = g.file;
    if (!g.read()) {
        // Nothing of the work is known but where it was and why it is not read.
        v["verified"] = g.check.reason;
        return v;
    }
    const TLabWork& w = g.work();
    v["name"] = FromUtf8(w.Student.Name);
    v["group"] = FromUtf8(w.Student.Group);
    v["variant"] = QString::number(w.Variant);
    v["seed"] = QString::number(w.Seed);
    v["assigned"] = g.assigned;
    v["verified"] = g.verified() ? QStringLiteral("yes") : g.reason();
    v["rules"] = QString::number(w.Rules);
    if (g.verified()) v["score"] = QString::number(Score(w, points));
    v["tasks_done"] = QString::number(w.TasksDone());
    for (int s = 0; s < kStageCount; ++s)
        v[QStringLiteral("attempts_%1").arg(s + 1)] =
            QString::number(w.Stages[std::size_t(s)].AttemptsUsed);
    const auto ms = JournalTaskMs(w);
    for (int t = 0; t < kTaskCount; ++t)
        v[QStringLiteral("minutes_%1").arg(t + 1)] = Minutes(ms[std::size_t(t)]);
    v["minutes_total"] = Minutes(JournalTotalMs(w));
    if (!g.pace.empty())
        v["check"] = QCoreApplication::translate("GradeCommand", "проверить лично: %1")
                         .arg(QCoreApplication::translate("Pace", g.pace.c_str()));
    v["begun_as"] = FromUtf8(g.begunAs);
    v["started"] = FromUtf8(w.Started);
    v["finished"] = FinishedAt(w);
    v["status"] = w.Finished() ? QStringLiteral("finished") : QStringLiteral("unfinished");
    v["other_files"] = row.otherFiles.join(QStringLiteral("; "));
    v["same_as"] = g.sameAs.join(QStringLiteral("; "));
    if (g.copyOf >= 0) v["copy_of"] = works[std::size_t(g.copyOf)].file;
    return v;
}

// --- The class sheet ---------------------------------------------------------

QString Esc(const QString& s) {
    return s.toHtmlEscaped();
}

QString StudentName(const TLabWork& w) {
    const QString name = FromUtf8(w.Student.Name);
    return name.isEmpty() ? QCoreApplication::translate("GradeCommand", "имя не указано") : name;
}

// What a wrong check answered, as the teacher would recognise it among the
// class: the text typed for a value, the statement for a tick.
QString MistakeText(const TLabWork& w, const TJournalEntry& e) {
    if (e.Verdict.Kind == TVerdictKind::WrongTick) return EntryLines(w, e).value(0);
    const int i = e.Verdict.Index;
    const QString typed =
        i >= 0 && i < int(e.Texts.size()) ? FromUtf8(e.Texts[std::size_t(i)]).trimmed() : QString();
    return typed.isEmpty() ? QCoreApplication::translate("GradeCommand", "(поле пусто)") : typed;
}

QString ClassTableHtml(const std::vector<TSheetRow>& rows, const std::vector<TGraded>& works,
                       const TClassList* list) {
    QString h = QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\" "
        "style=\"border-collapse:collapse\"><thead><tr>");
    for (const QString& head : {QCoreApplication::translate("GradeCommand", "Студент"),
                                QCoreApplication::translate("GradeCommand", "Группа"),
                                QCoreApplication::translate("GradeCommand", "Вариант"),
                                QCoreApplication::translate("GradeCommand", "Проверено"),
                                QCoreApplication::translate("GradeCommand", "Заданий"),
                                QCoreApplication::translate("GradeCommand", "Попытки по заданиям"),
                                QCoreApplication::translate("GradeCommand", "Минут"),
                                QCoreApplication::translate("GradeCommand", "Файл и отметки")})
        h += QStringLiteral("<th>%1</th>").arg(Esc(head));
    h += QStringLiteral("</tr></thead>");
    for (const TSheetRow& row : rows) {
        const TGraded* g = row.work >= 0 ? &works[std::size_t(row.work)] : nullptr;
        if (g && !g->read()) continue;  // listed with the files not read
        if (!g) {
            const QString group =
                list->Group >= 0
                    ? list->Table.Rows[std::size_t(row.listRow)].value(list->Group).simplified()
                    : QString();
            h += QStringLiteral("<tr><td>%1</td><td>%2</td><td colspan=\"6\">%3</td></tr>")
                     .arg(Esc(list->Name(row.listRow)), Esc(group),
                          Esc(QCoreApplication::translate("GradeCommand", "работа не сдана")));
            continue;
        }
        const TLabWork& w = g->work();
        QStringList attempts;
        for (int t = 0; t < kTaskCount; ++t)
            attempts << QString::number(w.Stages[std::size_t(JudgingStageOf(t))].AttemptsUsed);
        QStringList marks{QFileInfo(g->file).fileName()};
        for (const QString& other : row.otherFiles) marks << QFileInfo(other).fileName();
        if (!g->verified()) marks << g->reason();
        if (g->copyOf >= 0) {
            const TGraded& o = works[std::size_t(g->copyOf)];
            marks << QCoreApplication::translate("GradeCommand", "копия работы: %1 (%2)")
                         .arg(StudentName(o.work()), QFileInfo(o.file).fileName());
        }
        if (!g->begunAs.empty())
            marks << QCoreApplication::translate("GradeCommand", "начата под именем «%1»")
                         .arg(FromUtf8(g->begunAs));
        if (!g->pace.empty())
            marks << QCoreApplication::translate("GradeCommand", "проверить лично: %1")
                         .arg(QCoreApplication::translate("Pace", g->pace.c_str()));
        h += QStringLiteral(
                 "<tr><td>%1</td><td>%2</td><td align=\"center\">%3</td><td "
                 "align=\"center\">%4</td><td align=\"center\">%5</td><td "
                 "align=\"center\">%6</td><td align=\"right\">%7</td><td>%8</td></tr>")
                 .arg(Esc(StudentName(w)), Esc(FromUtf8(w.Student.Group)),
                      QString::number(w.Variant),
                      g->verified() ? QCoreApplication::translate("GradeCommand", "да")
                                    : QCoreApplication::translate("GradeCommand", "нет"),
                      QString::number(w.TasksDone()), attempts.join(QStringLiteral(" / ")),
                      Minutes(JournalTotalMs(w)), Esc(marks.join(QStringLiteral("; "))));
    }
    h += QStringLiteral("</table>");
    return h;
}

QString TaskSummaryHtml(int task, const std::vector<const TGraded*>& read) {
    const int stage = JudgingStageOf(task);
    int first = 0;
    // Counted in the order first met, so that equal counts keep a fixed order.
    std::vector<std::pair<QString, int>> mistakes;
    for (const TGraded* g : read) {
        const TLabWork& w = g->work();
        const TStageRecord& r = w.Stages[std::size_t(stage)];
        if (r.Passed && r.AttemptsUsed == 1) ++first;
        for (const TJournalEntry& e : w.Journal) {
            // A value only near the probability was not judged: no mistake.
            if (e.Kind != TEntryKind::Check || e.Stage != stage || e.Verdict.IsRight() ||
                e.Verdict.Kind == TVerdictKind::Close)
                continue;
            const QString text = MistakeText(w, e);
            auto it = std::find_if(mistakes.begin(), mistakes.end(),
                                   [&](const auto& m) { return m.first == text; });
            if (it == mistakes.end())
                mistakes.emplace_back(text, 1);
            else
                ++it->second;
        }
    }
    std::stable_sort(mistakes.begin(), mistakes.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });

    QString h = QStringLiteral("<h3>%1</h3>").arg(Esc(TaskNodeText(task)));
    const int n = int(read.size());
    h += QStringLiteral("<p>%1</p>")
             .arg(Esc(
                 QCoreApplication::translate("GradeCommand", "С первой попытки: %1 из %2 (%3 %)")
                     .arg(first)
                     .arg(n)
                     .arg(n > 0 ? qRound(100.0 * first / n) : 0)));
    if (mistakes.empty()) {
        h +=
            QStringLiteral("<p>%1</p>")
                .arg(Esc(QCoreApplication::translate("GradeCommand", "Неправильных ответов нет.")));
        return h;
    }
    h += QStringLiteral("<p>%1</p><ul>")
             .arg(Esc(QCoreApplication::translate("GradeCommand", "Частые неправильные ответы:")));
    for (int i = 0; i < int(mistakes.size()) && i < kCommonMistakes; ++i)
        h += QStringLiteral("<li>%1</li>")
                 .arg(Esc(QCoreApplication::translate("GradeCommand", "%1 — раз: %2")
                              .arg(mistakes[std::size_t(i)].first,
                                   QString::number(mistakes[std::size_t(i)].second))));
    h += QStringLiteral("</ul>");
    return h;
}

QString Probability(const QString& label, double p) {
    return QStringLiteral("P(%1) = %2").arg(label, ProbabilityText(p));
}

// The task one stage of a student's work posed, and its answer.
QString OwnTaskHtml(const TLabWork& w, int task) {
    const int stage = JudgingStageOf(task);
    const StageKind kind = KindOf(stage);
    const TTask& t = w.Stages[std::size_t(stage)].Task;
    const TExperiment& e = w.Experiment();
    QString h = QStringLiteral("<p><b>%1</b><br/>").arg(Esc(TaskNodeText(task)));
    if (kind == StageKind::Probability) {
        if (t.Event == 0)
            return h + Esc(QCoreApplication::translate("GradeCommand", "Задание не выдано.")) +
                   QStringLiteral("</p>");
        h += Esc(QCoreApplication::translate("GradeCommand", "Вероятность события %1. Ответ: %2")
                     .arg(QChar(t.Event))
                     .arg(Probability(QString(QChar(t.Event)), Prob(e, t.Event))));
        return h + QStringLiteral("</p>");
    }
    if (t.Statements.size() < 18)
        return h + Esc(QCoreApplication::translate("GradeCommand", "Задание не выдано.")) +
               QStringLiteral("</p>");
    QStringList posed, right, values;
    for (std::size_t k = 0; k + 2 < t.Statements.size(); k += 3) {
        const char x = t.Statements[k], y = t.Statements[k + 1];
        const QString statement = StatementText(kind, QChar(x), QChar(y));
        posed << statement;
        if (Relation(kind, e, x, y)) right << statement;
        if (kind == StageKind::Independence)
            values << Probability(QStringLiteral("%1%2").arg(QChar(x)).arg(QChar(y)),
                                  Prob(e, x, y));
    }
    h += Esc(QCoreApplication::translate("GradeCommand", "Утверждения: %1.")
                 .arg(posed.join(QStringLiteral("; ")))) +
         QStringLiteral("<br/>");
    h += Esc(QCoreApplication::translate("GradeCommand", "Верные: %1.")
                 .arg(right.isEmpty() ? QCoreApplication::translate("GradeCommand", "ни одного")
                                      : right.join(QStringLiteral("; "))));
    if (!values.isEmpty())
        h += QStringLiteral("<br/>") +
             Esc(QCoreApplication::translate("GradeCommand", "Вероятности: %1.")
                     .arg(values.join(QStringLiteral(", "))));
    // The question after right ticks is drawn only once the ticks are right.
    if (kind != StageKind::Independence && t.Question >= 0 && t.Question < 6) {
        const std::size_t q = 3 * std::size_t(t.Question);
        QStringList asked;
        for (const TQuestionRow& row : QuestionRows(kind, e, t.Statements[q], t.Statements[q + 1]))
            asked << Probability(QString::fromLatin1(row.Label.c_str()), row.Expected);
        h += QStringLiteral("<br/>") +
             Esc(QCoreApplication::translate("GradeCommand", "Вопрос о «%1»: %2.")
                     .arg(posed.value(t.Question), asked.join(QStringLiteral(", "))));
    }
    return h + QStringLiteral("</p>");
}

// A work of a code with the student's own numbers: the key of that
// student's variant, compact, as --key --student --code prints it. Empty
// for any other work, whose key is the variant's.
QString VariedKeyHtml(const TLabWork& w) {
    if (w.Student.Assignment != "code" || !w.Custom) return {};
    const auto code = OpenCode(w.Student.Code, w.Student.AssignedAs);
    if (!code || !code->Varied) return {};
    QString drawn;
    if (code->Variant <= VariantCount())
        if (const auto d = DrawVariant(BuiltinSource(code->Variant), code->Variant, code->Seed))
            drawn = QString::fromStdString(d->Parameters);
    QStringList lines = AnswerKeyText(*w.Custom, w.Variant).split(QChar('\n'), Qt::SkipEmptyParts);
    if (!lines.isEmpty()) lines.removeFirst();  // "Вариант N", said above
    QString h =
        QStringLiteral("<p style=\"font-size:8pt\"><b>%1</b>")
            .arg(Esc(drawn.isEmpty()
                         ? QCoreApplication::translate("GradeCommand", "Ключ этого студента:")
                         : QCoreApplication::translate("GradeCommand",
                                                       "Ключ этого студента (свои числа: %1):")
                               .arg(drawn)));
    for (const QString& line : lines) h += QStringLiteral("<br>") + Esc(line.trimmed());
    return h + QStringLiteral("</p>");
}

QString SheetHtml(const std::vector<TSheetRow>& rows, const std::vector<TGraded>& works,
                  const TClassList* list) {
    std::vector<const TGraded*> read, counted;
    for (const TGraded& g : works) {
        if (!g.read()) continue;
        read.push_back(&g);
        // A copy and a second file of one work say nothing more of the class.
        if (g.copyOf < 0 && !g.duplicate) counted.push_back(&g);
    }
    const auto verified =
        std::count_if(read.begin(), read.end(), [](const TGraded* g) { return g->verified(); });

    QString h = QStringLiteral("<h1>%1</h1>")
                    .arg(Esc(QCoreApplication::translate("GradeCommand", "Сводка по классу")));
    h += QStringLiteral("<p>%1</p>")
             .arg(Esc(
                 QCoreApplication::translate("GradeCommand", "%1 · %2 · работ: %3, проверено: %4")
                     .arg(ProgramTitle())
                     .arg(QLocale().toString(QDateTime::currentDateTime(),
                                             QStringLiteral("dd.MM.yyyy HH:mm")))
                     .arg(read.size())
                     .arg(verified)));
    if (list) {
        const auto missing =
            std::count_if(rows.begin(), rows.end(), [](const TSheetRow& r) { return r.work < 0; });
        h += QStringLiteral("<p>%1</p>")
                 .arg(Esc(QCoreApplication::translate("GradeCommand",
                                                      "Студентов в списке: %1, не сдали работу: %2")
                              .arg(list->Entries.size() -
                                   std::size_t(std::count_if(
                                       list->Entries.begin(), list->Entries.end(),
                                       [](const TRosterEntry& e) { return e.Name.empty(); })))
                              .arg(missing)));
    }
    h += ClassTableHtml(rows, works, list);
    QStringList unread;
    for (const TGraded& g : works)
        if (!g.read())
            unread << QStringLiteral("<li>%1</li>")
                          .arg(Esc(QStringLiteral("%1: %2").arg(g.file, g.check.reason)));
    if (!unread.isEmpty())
        h += QStringLiteral("<p>%1</p><ul>%2</ul>")
                 .arg(Esc(QCoreApplication::translate("GradeCommand", "Не прочитаны:")),
                      unread.join(QString()));

    h += QStringLiteral("<h2>%1</h2>")
             .arg(Esc(QCoreApplication::translate("GradeCommand", "Задания")));
    for (int t = 0; t < kTaskCount; ++t) h += TaskSummaryHtml(t, counted);

    h += QStringLiteral("<h2>%1</h2>")
             .arg(Esc(QCoreApplication::translate("GradeCommand", "Задания студентов и ответы")));
    // Each student's section is a row of one table: a row goes on to the
    // next page whole by itself, so that the sections need no laying out
    // paragraph by paragraph, which grows with the square of the class.
    h += QStringLiteral("<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">");
    for (const TGraded* g : read) {
        const TLabWork& w = g->work();
        QString who = StudentName(w);
        if (!w.Student.Group.empty()) who += QStringLiteral(", ") + FromUtf8(w.Student.Group);
        h += QStringLiteral("<tr><td><h3>%1</h3>")
                 .arg(Esc(QCoreApplication::translate("GradeCommand", "%1 — вариант %2")
                              .arg(who, QString::number(w.Variant))));
        for (int t = 0; t < kTaskCount; ++t) h += OwnTaskHtml(w, t);
        h += VariedKeyHtml(w);
        h += QStringLiteral("</td></tr>");
    }
    h += QStringLiteral("</table>");
    return h;
}

QFont SheetFont(qreal points) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    return f;
}

// A paragraph that runs on over a page's end is drawn on the next page with
// its last line of the page before, above the page's text: clipped out of
// sight, but still in the PDF's text that is searched and copied. Such a
// paragraph starts the next page instead. The text is laid out afresh after
// each one is moved (a paged layout changed while under way leaves the text
// after the change without a place), and the pages are looked at again.
void LayOutPages(QTextDocument& doc, const QSizeF& page) {
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (;;) {
        doc.setPageSize(page);
        QTextBlock moved;
        for (QTextBlock block = doc.begin(); block.isValid() && !moved.isValid();
             block = block.next()) {
            // Rows of a table go on to the next page whole by themselves.
            if (QTextCursor(block).currentTable()) continue;
            if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                continue;
            const QRectF r = layout->blockBoundingRect(block);
            if (r.height() <= 0 || r.height() >= page.height()) continue;
            if (std::floor(r.top() / page.height()) !=
                std::floor((r.bottom() - 0.5) / page.height()))
                moved = block;
        }
        if (!moved.isValid()) return;
        QTextBlockFormat format = moved.blockFormat();
        format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(moved).setBlockFormat(format);
    }
}

bool WriteSheet(const std::vector<TSheetRow>& rows, const std::vector<TGraded>& works,
                const TClassList* list, const QString& path, QString* error) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kSheetDpi);
        writer.setPageLayout(ReportPageLayout());
        writer.setTitle(QCoreApplication::translate("GradeCommand", "Сводка по классу"));
        writer.setCreator(ProgramTitle());

        QTextDocument doc;
        doc.documentLayout()->setPaintDevice(&writer);
        doc.setDefaultFont(SheetFont(kBodyPoints));
        doc.setDocumentMargin(0);
        // Sized in the layout's pixels, as the report's footer is.
        QFont footerFont = SheetFont(kFooterPoints);
        footerFont.setPixelSize(qRound(kFooterPoints * kSheetDpi / 72.0));
        const QFontMetricsF footerMetrics(footerFont, &writer);
        const qreal width = writer.width(), height = writer.height();
        const qreal footer = footerMetrics.height() * 2.5;
        const QSizeF body(width, height - footer);
        doc.setHtml(SheetHtml(rows, works, list));
        LayOutPages(doc, body);

        QPainter p(&writer);
        PaintPages(writer, p, doc, body, QSizeF(width, height), footerFont, footerMetrics,
                   QCoreApplication::translate("GradeCommand", "%1 · сводка по классу")
                       .arg(ProgramTitle()),
                   [](int page, int pages) {
                       return QCoreApplication::translate("GradeCommand", "Стр. %1 из %2")
                           .arg(page)
                           .arg(pages);
                   });
    }
    return WriteWholeFile(path, bytes, error);
}

}  // namespace

bool ReadPoints(const QString& text, std::vector<int>& points) {
    const QStringList parts = text.split(QChar(','));
    std::vector<int> read;
    for (const QString& part : parts) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok || n < 0 || n > 1000 || part.trimmed().startsWith(QChar('+'))) return false;
        read.push_back(n);
    }
    if (read.empty() || read.size() > 16) return false;
    points = read;
    return true;
}

int RunGradeCommand(const QStringList& inputs, const QString& classList, const QString& csvOut,
                    const QString& pdfOut, const TGradeOptions& options) {
    // Every output looked at before anything is read or written: never a
    // device, a pipe, a link or a folder, the saved work or the list.
    const QStringList files = WorkFiles(inputs);
    if (const QString problem = OutputsProblem({csvOut, pdfOut}, {classList}); !problem.isEmpty()) {
        PrintError(QCoreApplication::translate("GradeCommand", "не записывается %1").arg(problem));
        return 1;
    }
    std::optional<TClassList> list;
    if (!classList.isEmpty()) {
        QString error;
        list = ReadClassList(classList, &error);
        if (!list) {
            PrintError(error);
            return 1;
        }
    }
    const std::vector<int> points = options.Points.empty() ? kDefaultPoints : options.Points;

    std::vector<TGraded> works;
    for (const QString& file : files) {
        TGraded g;
        g.file = file;
        g.check = CheckWorkFile(file);
        if (g.check.status == TWorkCheck::Status::Verified && IsPdfFile(file)) {
            const QString pages = ReportPagesProblem(file, g.check.saved);
            if (!pages.isEmpty()) {
                g.check.status = TWorkCheck::Status::NotVerified;
                g.check.reason = pages;
            }
        }
        if (g.read()) {
            g.begunAs = BegunUnderOtherName(g.work());
            g.pace = PaceWarning(g.work(), g.check.saved.SavedAt);
            if (list) {
                g.fit = FitToClass(*list, g.work());
                g.assigned = Assigned(*list, g);
            }
        }
        works.push_back(std::move(g));
    }
    const auto read =
        std::count_if(works.begin(), works.end(), [](const TGraded& g) { return g.read(); });
    if (read == 0 && !list) {
        // Nothing to grade: a table of reasons alone would replace a good one.
        PrintError(QCoreApplication::translate("GradeCommand", "ни одна работа не прочитана"));
        for (const TGraded& g : works)
            PrintError(QStringLiteral("%1: %2").arg(g.file, g.check.reason));
        return 1;
    }
    // Nor a work that was graded (last time's sheet in the folder is no work
    // and is written over as before).
    QStringList graded;
    for (const TGraded& g : works)
        if (g.read()) graded << g.file;
    if (const QString problem = OutputsProblem({csvOut, pdfOut}, graded); !problem.isEmpty()) {
        PrintError(QCoreApplication::translate("GradeCommand", "не записывается %1").arg(problem));
        return 1;
    }
    FindCopies(works);

    // One row per student of the list, in its order, with the best of their
    // works (verified first, then the most tasks done); then every file that
    // is not on a student's row as a verified work.
    std::vector<TSheetRow> rows;
    std::vector<bool> placed(works.size(), false);
    if (list) {
        std::vector<std::vector<int>> byRow(list->Entries.size());
        for (std::size_t i = 0; i < works.size(); ++i)
            if (works[i].read() && works[i].fit.Row >= 0)
                byRow[std::size_t(works[i].fit.Row)].push_back(int(i));
        for (std::size_t r = 0; r < list->Entries.size(); ++r) {
            if (list->Entries[r].Name.empty()) continue;
            TSheetRow row;
            row.listRow = int(r);
            for (int i : byRow[r]) {
                const auto rank = [&](int k) {
                    const TGraded& g = works[std::size_t(k)];
                    return std::make_pair(g.verified() ? 1 : 0, g.work().TasksDone());
                };
                if (row.work < 0 || rank(i) > rank(row.work)) row.work = i;
            }
            if (row.work >= 0) placed[std::size_t(row.work)] = true;
            for (int i : byRow[r])
                if (i != row.work && works[std::size_t(i)].verified()) {
                    row.otherFiles << works[std::size_t(i)].file;
                    placed[std::size_t(i)] = true;
                }
            rows.push_back(row);
        }
    }
    for (std::size_t i = 0; i < works.size(); ++i)
        if (!placed[i]) rows.push_back({-1, int(i), {}});

    TCsvTable table;
    const QStringList grading = GradeColumns();
    QStringList own;  // the list's columns, as they went in
    if (list) own = list->Table.Header;
    table.Header = own;
    std::vector<QString> gradingShown;
    for (const QString& c : grading)
        if (!list || list->Table.Column(c) < 0) {
            table.Header << c;
            gradingShown.push_back(c);
        }
    for (const TSheetRow& row : rows) {
        const std::map<QString, QString> v =
            GradeValues(row, works, list ? &*list : nullptr, points);
        QStringList cells;
        for (int c = 0; c < own.size(); ++c) {
            if (row.listRow >= 0) {
                cells << list->Table.Rows[std::size_t(row.listRow)].value(c);
                continue;
            }
            // A file beside the list: its work's own name, group, variant
            // and seed under the list's columns of them.
            const auto it = v.find(own[c].trimmed().toLower());
            cells << (it != v.end() ? it->second : QString());
        }
        for (const QString& c : gradingShown) {
            const auto it = v.find(c);
            cells << (it != v.end() ? it->second : QString());
        }
        table.Rows.push_back(cells);
    }
    QString error;
    if (!WriteCsvFile(csvOut, table, &error)) {
        PrintError(QCoreApplication::translate("GradeCommand", "таблица %1 не записана: %2")
                       .arg(csvOut, error));
        return 1;
    }
    if (!pdfOut.isEmpty() && !WriteSheet(rows, works, list ? &*list : nullptr, pdfOut, &error)) {
        PrintError(QCoreApplication::translate("GradeCommand", "сводка %1 не записана: %2")
                       .arg(pdfOut, error));
        return 1;
    }
    if (!options.ReportsDir.isEmpty()) {
        // Each verified work's report made anew from its record, so that the
        // teacher reads what the record holds and not the pages handed in.
        if (!QDir().mkpath(options.ReportsDir)) {
            PrintError(QCoreApplication::translate("GradeCommand", "папка %1 не создана")
                           .arg(options.ReportsDir));
            return 1;
        }
        const QDir out(options.ReportsDir);
        QSet<QString> used;
        for (const TGraded& g : works) {
            if (!g.verified()) continue;
            QString name = TMainForm::HandInFileName(g.work().Student, g.work().Variant);
            for (int n = 2; used.contains(name); ++n)
                name = TMainForm::HandInFileName(g.work().Student, g.work().Variant)
                           .replace(QStringLiteral(".pdf"), QStringLiteral("-%1.pdf").arg(n));
            used.insert(name);
            if (!WriteReportOfWork(g.check.saved, out.filePath(name), &error)) {
                PrintError(QCoreApplication::translate("GradeCommand", "отчёт %1 не записан: %2")
                               .arg(out.filePath(name), error));
                return 1;
            }
        }
    }
    const auto verified =
        std::count_if(works.begin(), works.end(), [](const TGraded& g) { return g.verified(); });
    const QString summary =
        QCoreApplication::translate("GradeCommand", "Оценено работ: %1, проверено: %2")
            .arg(read)
            .arg(verified) +
        QChar('\n');
    std::fputs(summary.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    const bool unreadable = std::any_of(works.begin(), works.end(), [](const TGraded& g) {
        return g.check.status == TWorkCheck::Status::Unreadable;
    });
    const bool notVerified =
        std::any_of(works.begin(), works.end(), [](const TGraded& g) { return !g.verified(); });
    return unreadable ? 1 : notVerified ? 3 : 0;
}
