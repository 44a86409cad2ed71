#include "app/gradecommand.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "app/csv.h"
#include "app/outputs.h"
#include "model/classlist.h"
#include "model/experiment.h"
#include "model/labwork.h"
#include "platform/wholefile.h"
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
    bool verified() const { return check.status == TWorkCheck::Status::Verified; }
    const TLabWork& work() const { return check.saved.Work; }
    // yes / no against the class list; empty without one.
    QString assigned;
    // The files whose answers are this one's.
    QStringList sameAs;
};

// The files of the inputs: a folder stands for its session files and
// reports, in name order; anything else is taken as a file, so that a name
// that is not there gets its row with the reason.
QStringList WorkFiles(const QStringList& inputs) {
    QStringList files;
    for (const QString& input : inputs) {
        const QFileInfo info(input);
        if (!info.isDir()) {
            files << input;
            continue;
        }
        const QDir dir(input);
        const QStringList names = dir.entryList({QStringLiteral("*.pdf"), QStringLiteral("*.json")},
                                                QDir::Files | QDir::Readable, QDir::Name);
        for (const QString& name : names) files << dir.filePath(name);
    }
    return files;
}

// The class list's variant of each identity key; `hasVariants` false when
// the list has no variant column (then nothing can be said).
struct TClassVariants {
    bool hasVariants = false;
    std::multimap<std::string, int> variants;
};

std::optional<TClassVariants> ReadClassList(const QString& path) {
    QString error;
    const std::optional<TCsvTable> table = ReadCsvFile(path, &error);
    if (!table) {
        PrintError(QCoreApplication::translate("GradeCommand", "список класса %1 не читается: %2")
                       .arg(path, error));
        return std::nullopt;
    }
    const int name = table->Column(QStringLiteral("name"));
    if (name < 0) {
        PrintError(
            QCoreApplication::translate("GradeCommand", "в списке класса %1 нет столбца name")
                .arg(path));
        return std::nullopt;
    }
    TClassVariants list;
    const int variant = table->Column(QStringLiteral("variant"));
    list.hasVariants = variant >= 0;
    if (!list.hasVariants) return list;
    for (const QStringList& row : table->Rows) {
        bool ok = false;
        const int v = row.value(variant).trimmed().toInt(&ok);
        if (!ok) continue;
        list.variants.emplace(IdentityKey(row.value(name).toStdString()), v);
    }
    return list;
}

QString Assigned(const TClassVariants& list, const TLabWork& w) {
    if (!list.hasVariants) return {};
    const auto [from, to] = list.variants.equal_range(IdentityKey(w.Student.Name));
    for (auto it = from; it != to; ++it)
        if (it->second == w.Variant) return QStringLiteral("yes");
    return QStringLiteral("no");
}

// The journal as answers: what was posed, typed, ticked and run, without
// the times and without who did it, so that a work copied and signed with
// another name compares equal to its source.
std::vector<TJournalEntry> Answers(const TLabWork& w) {
    std::vector<TJournalEntry> answers;
    for (TJournalEntry e : w.Journal) {
        if (e.Kind == TEntryKind::StudentChanged || e.Kind == TEntryKind::ReportWritten) continue;
        e.Ms = 0;
        e.Student = TStudent{};
        answers.push_back(std::move(e));
    }
    return answers;
}

bool AnswersSomething(const TLabWork& w) {
    return std::any_of(w.Journal.begin(), w.Journal.end(),
                       [](const TJournalEntry& e) { return e.Kind == TEntryKind::Check; });
}

void FindCopies(std::vector<TGraded>& works) {
    std::vector<std::vector<TJournalEntry>> answers(works.size());
    for (std::size_t i = 0; i < works.size(); ++i)
        // A work with no answer yet shares nothing worth flagging.
        if (works[i].read() && AnswersSomething(works[i].work()))
            answers[i] = Answers(works[i].work());
    for (std::size_t i = 0; i < works.size(); ++i) {
        if (answers[i].empty()) continue;
        for (std::size_t j = i + 1; j < works.size(); ++j) {
            if (answers[j] != answers[i]) continue;
            works[i].sameAs << works[j].file;
            works[j].sameAs << works[i].file;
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

QStringList CsvHeader() {
    QStringList h{"name", "group", "variant", "seed", "assigned", "verified", "tasks_done"};
    for (int s = 1; s <= kStageCount; ++s) h << QStringLiteral("attempts_%1").arg(s);
    for (int t = 1; t <= kTaskCount; ++t) h << QStringLiteral("minutes_%1").arg(t);
    h << "started"
      << "finished"
      << "status"
      << "file"
      << "same_as";
    return h;
}

QStringList CsvRow(const TGraded& g) {
    QStringList r;
    if (!g.read()) {
        // Nothing of the work is known but where it was and why it is not read.
        const QStringList header = CsvHeader();
        for (int i = 0; i < header.size(); ++i) r << QString();
        r[header.indexOf(QStringLiteral("verified"))] = g.check.reason;
        r[header.indexOf(QStringLiteral("file"))] = g.file;
        return r;
    }
    const TLabWork& w = g.work();
    r << FromUtf8(w.Student.Name) << FromUtf8(w.Student.Group) << QString::number(w.Variant)
      << QString::number(w.Seed) << g.assigned
      << (g.verified() ? QStringLiteral("yes") : g.check.reason) << QString::number(w.TasksDone());
    for (const TStageRecord& s : w.Stages) r << QString::number(s.AttemptsUsed);
    for (std::int64_t ms : w.TaskMs) r << Minutes(ms);
    r << FromUtf8(w.Started) << FinishedAt(w)
      << (w.Finished() ? QStringLiteral("finished") : QStringLiteral("unfinished")) << g.file
      << g.sameAs.join(QStringLiteral("; "));
    return r;
}

// --- The class sheet ---------------------------------------------------------

QString Esc(const QString& s) {
    return s.toHtmlEscaped();
}

QString StudentName(const TLabWork& w) {
    const QString name = FromUtf8(w.Student.Name);
    return name.isEmpty() ? QCoreApplication::translate("GradeCommand", "имя не указано") : name;
}

std::int64_t TotalMs(const TLabWork& w) {
    std::int64_t total = 0;
    for (std::int64_t ms : w.TaskMs) total += ms;
    return total;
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

QString ClassTableHtml(const std::vector<const TGraded*>& read) {
    QString h = QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\" "
        "style=\"border-collapse:collapse\"><thead><tr>");
    for (const QString& head : {QCoreApplication::translate("GradeCommand", "Студент"),
                                QCoreApplication::translate("GradeCommand", "Группа"),
                                QCoreApplication::translate("GradeCommand", "Вариант"),
                                QCoreApplication::translate("GradeCommand", "Проверено"),
                                QCoreApplication::translate("GradeCommand", "Заданий"),
                                QCoreApplication::translate("GradeCommand", "Попытки по заданиям"),
                                QCoreApplication::translate("GradeCommand", "Минут")})
        h += QStringLiteral("<th>%1</th>").arg(Esc(head));
    h += QStringLiteral("</tr></thead>");
    for (const TGraded* g : read) {
        const TLabWork& w = g->work();
        QStringList attempts;
        for (int t = 0; t < kTaskCount; ++t)
            attempts << QString::number(w.Stages[std::size_t(JudgingStageOf(t))].AttemptsUsed);
        h += QStringLiteral(
                 "<tr><td>%1</td><td>%2</td><td align=\"center\">%3</td><td "
                 "align=\"center\">%4</td><td align=\"center\">%5</td><td "
                 "align=\"center\">%6</td><td align=\"right\">%7</td></tr>")
                 .arg(Esc(StudentName(w)), Esc(FromUtf8(w.Student.Group)),
                      QString::number(w.Variant),
                      g->verified() ? QCoreApplication::translate("GradeCommand", "да")
                                    : QCoreApplication::translate("GradeCommand", "нет"),
                      QString::number(w.TasksDone()), attempts.join(QStringLiteral(" / ")),
                      Minutes(TotalMs(w)));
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

QString SheetHtml(const std::vector<TGraded>& works) {
    std::vector<const TGraded*> read;
    for (const TGraded& g : works)
        if (g.read()) read.push_back(&g);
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
    h += ClassTableHtml(read);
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
    for (int t = 0; t < kTaskCount; ++t) h += TaskSummaryHtml(t, read);

    h += QStringLiteral("<h2>%1</h2>")
             .arg(Esc(QCoreApplication::translate("GradeCommand", "Задания студентов и ответы")));
    for (const TGraded* g : read) {
        const TLabWork& w = g->work();
        QString who = StudentName(w);
        if (!w.Student.Group.empty()) who += QStringLiteral(", ") + FromUtf8(w.Student.Group);
        h += QStringLiteral("<h3>%1</h3>")
                 .arg(Esc(QCoreApplication::translate("GradeCommand", "%1 — вариант %2")
                              .arg(who, QString::number(w.Variant))));
        for (int t = 0; t < kTaskCount; ++t) h += OwnTaskHtml(w, t);
    }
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

bool WriteSheet(const std::vector<TGraded>& works, const QString& path, QString* error) {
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
        doc.setHtml(SheetHtml(works));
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

int RunGradeCommand(const QStringList& inputs, const QString& classList, const QString& csvOut,
                    const QString& pdfOut) {
    // Every output looked at before anything is read or written: never a
    // device, a pipe, a link or a folder, the saved work or the list.
    const QStringList files = WorkFiles(inputs);
    if (const QString problem = OutputsProblem({csvOut, pdfOut}, {classList}); !problem.isEmpty()) {
        PrintError(QCoreApplication::translate("GradeCommand", "не записывается %1").arg(problem));
        return 1;
    }
    std::optional<TClassVariants> list;
    if (!classList.isEmpty()) {
        list = ReadClassList(classList);
        if (!list) return 1;
    }

    std::vector<TGraded> works;
    for (const QString& file : files) {
        TGraded g;
        g.file = file;
        g.check = CheckWorkFile(file);
        if (g.read() && list) g.assigned = Assigned(*list, g.work());
        works.push_back(std::move(g));
    }
    const auto read =
        std::count_if(works.begin(), works.end(), [](const TGraded& g) { return g.read(); });
    if (read == 0) {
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

    TCsvTable table;
    table.Header = CsvHeader();
    for (const TGraded& g : works) table.Rows.push_back(CsvRow(g));
    QString error;
    if (!WriteCsvFile(csvOut, table, &error)) {
        PrintError(QCoreApplication::translate("GradeCommand", "таблица %1 не записана: %2")
                       .arg(csvOut, error));
        return 1;
    }
    if (!pdfOut.isEmpty() && !WriteSheet(works, pdfOut, &error)) {
        PrintError(QCoreApplication::translate("GradeCommand", "сводка %1 не записана: %2")
                       .arg(pdfOut, error));
        return 1;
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
    return 0;
}
