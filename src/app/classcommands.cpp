/*
 * Builds and prints answer keys, checks handed-in works, and turns a class list into codes, a
 * table and a sheet of slips. The text builders return strings and leave printing to the Run
 * functions, which return the exit code: 0 for success, 1 for a file that cannot be read or
 * written, 2 for a code, variant or table that cannot be used, 3 for a work that is not verified.
 * Problems go to stderr as one line each. The assignment is the longest path: it makes its
 * refusals over the input first and writes the two outputs last.
 */
#include "app/classcommands.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "app/classroster.h"
#include "app/csv.h"
#include "app/outputs.h"
#include "app/reportcommand.h"
#include "app/variantcommands.h"
#include "model/classlist.h"
#include "model/experiment.h"
#include "model/labwork.h"
#include "model/relations.h"
#include "model/variantdraw.h"
#include "platform/wholefile.h"
#include "shell/report.h"
#include "shell/verify.h"
#include "stagekit/fractiontext.h"
#include "stagekit/worktext.h"

namespace {

// Converts to the locale's 8-bit encoding; the temporary bytes live until fputs returns. The flush
// after each text keeps stdout and stderr lines in the order they were issued when both go to the
// same place.
void Print(FILE* to, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fflush(to);
}

// Lists pairs of event letters as text, or the word for "none" when nothing is left to list. With
// skipSelf a letter paired with itself is left out.
QString PairsText(const std::string& pairs, bool skipSelf) {
    QStringList list;
    // Each entry takes three characters, two letters and one more that is skipped, and the last
    // entry needs its third too: a text of six is read at i = 0 and 3, while one of five gives
    // only the first pair. The bound also keeps an empty text from being indexed.
    for (std::size_t i = 0; i + 2 < pairs.size(); i += 3) {
        if (skipSelf && pairs[i] == pairs[i + 1]) continue;
        list << QCoreApplication::translate("ClassCommands", "%1 и %2")
                    .arg(QChar(pairs[i]))
                    .arg(QChar(pairs[i + 1]));
    }
    return list.isEmpty() ? QCoreApplication::translate("ClassCommands", "нет")
                          : list.join(QStringLiteral(", "));
}

}  // namespace

// The key of a built-in variant by its number; the work is done by the overload below.
QString AnswerKeyText(int variant) {
    return AnswerKeyText(BuiltinVariant(variant), variant);
}

// The number serves the heading alone and every figure is worked out from the experiment, so an
// experiment with a student's own numbers can be shown under the number of the variant it came
// from. The result is five lines, each with its line end, so that keys can be printed one after
// another.
QString AnswerKeyText(const TExperiment& e, int variant) {
    QString t =
        QCoreApplication::translate("ClassCommands", "Вариант %1").arg(variant) + QChar('\n');
    QStringList probs;
    for (char x = 'A'; x <= 'F'; ++x)
        probs << QStringLiteral("P(%1) = %2").arg(QChar(x)).arg(ProbabilityText(ExactProb(e, x)));
    t += QStringLiteral("  ") + probs.join(QStringLiteral(", ")) + QChar('\n');
    QStringList inclusions;
    // Inclusions are packed as the pairs are, three characters an entry, but here the order of the
    // two letters matters to the statement.
    for (std::size_t i = 0; i + 2 < e.Inclusions.size(); i += 3)
        inclusions << StatementText(StageKind::Inclusion, QChar(e.Inclusions[i]),
                                    QChar(e.Inclusions[i + 1]));
    t += QStringLiteral("  ") + QCoreApplication::translate("ClassCommands", "Включения: %1")
                                    .arg(inclusions.isEmpty()
                                             ? QCoreApplication::translate("ClassCommands", "нет")
                                             : inclusions.join(QStringLiteral(", ")))
                                    .append(QChar('\n'));
    t += QStringLiteral("  ") +
         QCoreApplication::translate("ClassCommands", "Несовместные пары: %1")
             .arg(PairsText(IncompatiblePairs(e), false)) +
         QChar('\n');
    // An event with itself is independent only when it is sure or impossible:
    // only pairs of two events are listed.
    QStringList independent;
    const std::string pairs = IndependentPairs(e);
    for (std::size_t i = 0; i + 2 < pairs.size(); i += 3) {
        if (pairs[i] == pairs[i + 1]) continue;
        // Each arg() call fills every place of the lowest marker left, so the first letter goes
        // into both %1 and the second into both %2: A and B give "A и B (P(AB) = …)". The letters
        // hold no percent sign, so they cannot be taken for markers by the next call.
        independent << QCoreApplication::translate("ClassCommands", "%1 и %2 (P(%1%2) = %3)")
                           .arg(QChar(pairs[i]))
                           .arg(QChar(pairs[i + 1]))
                           .arg(ProbabilityText(ExactProb(e, pairs[i], pairs[i + 1])));
    }
    t += QStringLiteral("  ") +
         QCoreApplication::translate("ClassCommands", "Независимые пары: %1")
             .arg(independent.isEmpty() ? QCoreApplication::translate("ClassCommands", "нет")
                                        : independent.join(QStringLiteral(", "))) +
         QChar('\n');
    return t;
}

// Zero asks for the keys of all built-in variants in order; another number prints the one that
// matches it. A number that matches none prints nothing, and the exit code is still 0.
int RunKeyCommand(int variant) {
    for (int v = 1; v <= VariantCount(); ++v)
        if (variant == 0 || v == variant) Print(stdout, AnswerKeyText(v));
    return 0;
}

// The key for one student's code, or an empty string when the code does not open with this name or
// leads to no variant. The empty string is the only sign of failure, and RunStudentKeyCommand
// relies on it.
QString StudentKeyText(const QString& student, const QString& code,
                       const std::shared_ptr<const TExperiment>& file) {
    const auto c = OpenCode(code.toStdString(), student.toStdString());
    // The range is checked only without a file, since the number then has to pick a built-in
    // variant; with a file the experiment comes from the file, whatever its number.
    if (!c || (!file && (c->Variant < 1 || c->Variant > VariantCount()))) return {};
    TExperimentPtr e = file;
    QString drawn;
    if (c->Varied) {
        // A varied code replaces the experiment with the one drawn for its seed, so the key shows
        // this student's figures and not those of the variant as written.
        e = VariedExperiment(*c, file);
        if (!e) return {};
        // The draw is made from the same source, variant and seed, here only for the text of its
        // parameters. If it gives nothing, the key is still printed, with the brackets in its
        // heading empty.
        const auto d =
            DrawVariant(file ? file->Source : BuiltinSource(c->Variant), c->Variant, c->Seed);
        if (d) drawn = QString::fromStdString(d->Parameters);
    }
    // Still empty only for a code that is not varied and has no file: the one case where the
    // built-in experiment is used as it stands.
    if (!e) e = BuiltinPtr(c->Variant);
    QString t = student.simplified();
    if (c->Varied)
        t += QStringLiteral(": ") +
             QCoreApplication::translate("ClassCommands", "свои числа (%1)").arg(drawn);
    return t + QChar('\n') + AnswerKeyText(*e, c->Variant);
}

int RunStudentKeyCommand(const QString& student, const QString& code,
                         const std::shared_ptr<const TExperiment>& file) {
    const QString text = StudentKeyText(student, code, file);
    if (text.isEmpty()) {
        Print(stderr, QStringLiteral("problab: ") +
                          QCoreApplication::translate(
                              "ClassCommands", "--key: код «%1» не открывает вариант для «%2»")
                              .arg(code, student) +
                          QChar('\n'));
        return 2;
    }
    Print(stdout, text);
    return 0;
}

// Decided by the first five bytes, not by the file's name. A file that cannot be opened or is
// shorter than that counts as no PDF.
bool IsPdfFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.peek(5) == "%PDF-";
}

// Describes the owner of a verified work for its line of output, joined with commas: the name or a
// note that none is given, the group if there is one, the variant, and the rules where they differ
// from the current ones.
QString VerifiedWho(const TLabWork& w) {
    QStringList parts;
    parts << (w.Student.Name.empty()
                  ? QCoreApplication::translate("ClassCommands", "имя не указано")
                  : QString::fromStdString(w.Student.Name));
    if (!w.Student.Group.empty()) parts << QString::fromStdString(w.Student.Group);
    parts << QCoreApplication::translate("ClassCommands", "вариант %1").arg(w.Variant);
    // The rules are named where they are not those of every work begun now.
    if (w.Rules != kRules)
        parts << QCoreApplication::translate("ClassCommands", "правила %1").arg(w.Rules);
    return parts.join(QStringLiteral(", "));
}

// Checks the files one by one, so a bad one does not stop those after it. An empty classList means
// no comparison with a class; a list that cannot be read ends the command before any work is
// looked at.
int RunVerifyCommand(const QStringList& files, const QString& classList) {
    std::optional<TClassList> list;
    if (!classList.isEmpty()) {
        QString error;
        list = ReadClassList(classList, &error);
        if (!list) {
            Print(stderr, QStringLiteral("problab: ") + error + QChar('\n'));
            return 1;
        }
    }
    bool unreadable = false, notVerified = false;
    for (const QString& file : files) {
        TWorkCheck c = CheckWorkFile(file);
        // The further checks run only on a work that is still verified and can only lower its
        // status, so the reason printed is the first one found. The pages are compared with the
        // record only for a PDF, as a session file has none.
        if (c.status == TWorkCheck::Status::Verified && IsPdfFile(file)) {
            const QString pages = ReportPagesProblem(file, c.saved);
            if (!pages.isEmpty()) {
                c.status = TWorkCheck::Status::NotVerified;
                c.reason = pages;
            }
        }
        if (list && c.status == TWorkCheck::Status::Verified) {
            const TClassFit fit = FitToClass(*list, c.saved.Work);
            if (!fit.Reason.isEmpty()) {
                c.status = TWorkCheck::Status::NotVerified;
                c.reason = fit.Reason;
            }
        }
        // A verdict, good or bad, is a result and goes to stdout; a file that could not be read
        // goes to stderr.
        switch (c.status) {
            case TWorkCheck::Status::Verified:
                Print(stdout, QCoreApplication::translate("ClassCommands", "%1: проверено — %2")
                                      .arg(file, VerifiedWho(c.saved.Work)) +
                                  QChar('\n'));
                break;
            case TWorkCheck::Status::NotVerified:
                notVerified = true;
                Print(stdout, QCoreApplication::translate("ClassCommands", "%1: не проверено: %2")
                                      .arg(file, c.reason) +
                                  QChar('\n'));
                break;
            case TWorkCheck::Status::Unreadable:
                unreadable = true;
                Print(stderr,
                      QCoreApplication::translate("ClassCommands", "%1: файл не читается: %2")
                              .arg(file, c.reason) +
                          QChar('\n'));
                break;
        }
    }
    // One code sums up all the files, and an unreadable one outranks one not verified: of three
    // files, one verified, one not verified and one unreadable, the command returns 1.
    return unreadable ? 1 : notVerified ? 3 : 0;
}

// Runs in a fixed order: outputs checked, variant tables loaded, list read, codes assigned,
// numbers drawn if vary is set, look-alike names reported, then the CSV written and after it the
// PDF. An error before the CSV leaves both outputs unwritten; a failure of the PDF returns 1 with
// the new CSV already in place.
int RunAssignCommand(const QString& list, const QString& date, const QString& csv,
                     const QString& pdf, const QStringList& variantFiles, bool vary) {
    // Nothing is written unless every output may be: a device, a pipe, a
    // link or a folder at a name, or a name that is the list itself, stops
    // the command before it writes anything.
    if (const QString problem = OutputsProblem({csv, pdf}, {list}); !problem.isEmpty()) {
        Print(stderr, QCoreApplication::translate("ClassCommands", "problab: не записывается %1")
                              .arg(problem) +
                          QChar('\n'));
        return 1;
    }
    const TAssignTables tables = AssignTables(variantFiles);
    if (!tables.Error.isEmpty() || tables.Tables.empty()) {
        Print(stderr, QStringLiteral("problab: ") + tables.Error + QChar('\n'));
        return 2;
    }
    QString error;
    const std::optional<TClassList> roster = ReadClassList(list, &error);
    if (!roster) {
        Print(stderr, QStringLiteral("problab: ") + error + QChar('\n'));
        return 1;
    }
    // The rows with a name, each with its row of the list, whose own columns
    // (an email, an id) go out as they came in.
    std::vector<TClassMember> members;
    // members, rowOf and assigned run in parallel: index k is the same student in each. Rows
    // without a name are skipped, so with the second of three rows nameless rowOf is {0, 2}.
    // Reordering one of them alone would put codes in other students' rows.
    std::vector<std::size_t> rowOf;
    for (std::size_t r = 0; r < roster->Entries.size(); ++r) {
        const TRosterEntry& e = roster->Entries[r];
        if (e.Name.empty()) continue;
        members.push_back({e.Name, e.Group, e.Id});
        rowOf.push_back(r);
    }
    std::vector<TAssigned> assigned = AssignClass(members, date.toStdString(), tables.Tables);
    if (vary) {
        // Each file handed out must pose its tasks for every draw, checked
        // before any student gets a code.
        std::map<int, std::string> sources;
        // Numbers up to VariantCount() are built-in and get their source here. Higher ones belong
        // to teacher's files and hold an empty text until the loop below has read and checked
        // their file.
        for (const std::vector<int>& table : tables.Tables)
            for (int v : table) sources[v] = v <= VariantCount() ? BuiltinSource(v) : std::string();
        for (const auto& [number, path] : tables.FileOf) {
            const TExperimentPtr e = ReadVariantFile(path, &error);
            if (!e) {
                Print(stderr, QStringLiteral("problab: ") + error + QChar('\n'));
                return 2;
            }
            // A non-empty Failing names the numbers with which the variant poses no tasks; the
            // first error, if there is one, is added to the message.
            const TParamCheck check = CheckParameters(e->Source, path.toStdString());
            if (!check.Failing.empty()) {
                Print(stderr,
                      QStringLiteral("problab: ") +
                          QCoreApplication::translate(
                              "ClassCommands", "%1: с числами %2 вариант не задаёт заданий: %3")
                              .arg(path, QString::fromStdString(check.Failing),
                                   check.Errors.empty()
                                       ? QString()
                                       : QString::fromStdString(check.Errors.front().Text())) +
                          QChar('\n'));
                return 2;
            }
            sources[number] = e->Source;
        }
        // Changes the assigned entries in place, fetching each source by variant number from the
        // map filled above. A refusal arrives as an exception and becomes exit code 2, still
        // before anything is written.
        try {
            VaryAssignment(assigned, [&](int v) { return sources[v]; });
        } catch (const std::invalid_argument& e) {
            Print(stderr, QStringLiteral("problab: %1\n").arg(QString::fromUtf8(e.what())));
            return 2;
        }
    }
    // Every pair the folding of names would take for one student is named,
    // with how the two are told apart.
    for (const auto& [i, j] : ConfusablePairs(members)) {
        // Names a student by the line of the list: rowOf counts from 0 and the header takes the
        // first line, so index 0 is shown as 2. This is a warning only, and the command goes on.
        const auto line = [&](std::size_t k) {
            return QCoreApplication::translate("ClassCommands", "строка %1 «%2»")
                .arg(rowOf[k] + 2)
                .arg(QString::fromStdString(assigned[k].TypeAs) +
                     (assigned[k].Group.empty()
                          ? QString()
                          : QStringLiteral(", ") + QString::fromStdString(assigned[k].Group)));
        };
        Print(stderr, QCoreApplication::translate(
                          "ClassCommands",
                          "problab: %1 и %2 — одно имя, если не смотреть на ё, регистр и "
                          "точки; их коды открываются только с именем, написанным точно как на "
                          "листке")
                              .arg(line(i), line(j)) +
                          QChar('\n'));
    }
    TCsvTable out;
    out.Header = roster->Table.Header;
    // Gives the index of a column the list already has, or appends a new one. New columns go after
    // the list's own, so indices into the original rows stay valid in the wider table. Values
    // already under a reused heading are overwritten below.
    const auto addColumn = [&](const QString& name) {
        int c = roster->Table.Column(name);
        if (c < 0) {
            out.Header << name;
            c = int(out.Header.size()) - 1;
        }
        return c;
    };
    // The name and the group under the names the checks read, where the
    // list has them under others.
    const int nameColumn = roster->NameColumns.size() == 1 &&
                                   roster->Table.Header[roster->NameColumns[0]].trimmed().compare(
                                       QStringLiteral("name"), Qt::CaseInsensitive) == 0
                               ? roster->NameColumns[0]
                               : addColumn(QStringLiteral("name"));
    const int groupColumn = addColumn(QStringLiteral("group"));
    const int variantColumn = addColumn(QStringLiteral("variant"));
    const int seedColumn = addColumn(QStringLiteral("seed"));
    const int codeColumn = addColumn(QStringLiteral("code"));
    const int rulesColumn = addColumn(QStringLiteral("rules"));
    const int studentColumn = addColumn(QStringLiteral("student"));
    // A teacher's variant is started from its file: the table says which.
    const int fileColumn = tables.FileOf.empty() ? -1 : addColumn(QStringLiteral("variant_file"));
    // What each student's numbers are, where they are drawn per student.
    const int parametersColumn = vary ? addColumn(QStringLiteral("parameters")) : -1;
    for (std::size_t k = 0; k < assigned.size(); ++k) {
        const TAssigned& a = assigned[k];
        // The row must be widened before cells are set by index. With a header of name and email,
        // and neither files nor varied numbers, the six columns from group to student take indices
        // 2 to 7, and a row of two cells is padded to eight.
        QStringList row = roster->Table.Rows[rowOf[k]];
        while (row.size() < out.Header.size()) row << QString();
        row[nameColumn] = QString::fromStdString(a.Name);
        row[groupColumn] = QString::fromStdString(a.Group);
        row[variantColumn] = QString::number(a.Variant);
        row[seedColumn] = QString::number(a.Seed);
        row[codeColumn] = QString::fromStdString(a.Code);
        row[rulesColumn] = QString::number(kRules);
        // The name in the form to be typed, followed by the group after a comma, the same text
        // that the slip shows.
        row[studentColumn] =
            QString::fromStdString(a.TypeAs) +
            (a.Group.empty() ? QString() : QStringLiteral(", ") + QString::fromStdString(a.Group));
        // Without teacher's files the column does not exist and its index is -1. Otherwise a
        // built-in variant is marked as such, and one from a file gets the file's name without its
        // folder.
        if (fileColumn >= 0) {
            row[fileColumn] = QStringLiteral("builtin");
            for (const auto& [number, path] : tables.FileOf)
                if (number == a.Variant) row[fileColumn] = QFileInfo(path).fileName();
        }
        if (parametersColumn >= 0) row[parametersColumn] = QString::fromStdString(a.Parameters);
        out.Rows.push_back(row);
    }
    if (!WriteCsvFile(csv, out, &error)) {
        Print(stderr,
              QCoreApplication::translate("ClassCommands", "problab: не удалось записать %1: %2")
                      .arg(csv, error) +
                  QChar('\n'));
        return 1;
    }
    if (!pdf.isEmpty()) {
        // One slip per student, to cut apart: the name, the code and the two
        // ways to start with it. Each slip is laid out by itself and placed
        // on the page where the last one ended, so that the handout takes
        // time and memory in proportion to the list, and no slip is cut by a
        // page break.
        const QString codeLabel = QCoreApplication::translate("ClassCommands", "Код задания:");
        const QString howTo = QCoreApplication::translate(
                                  "ClassCommands",
                                  "В окне выбора варианта введите имя, как оно написано здесь, и "
                                  "код задания; или запустите программу так:")
                                  .toHtmlEscaped();
        // Laid out in memory, then written under the rule of every file the
        // program writes: a regular file or none, never a device or a link.
        QByteArray bytes;
        {
            // The inner block matters: the painter, the writer and the buffer are destroyed at its
            // end, in that order, and only then is the PDF complete in bytes. Writing the file
            // from inside the block would save an unfinished document.
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            writer.setPageLayout(ReportPageLayout());
            writer.setTitle(
                QCoreApplication::translate("ClassCommands", "Коды заданий, %1").arg(date));
            writer.setCreator(ProgramTitle());
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPointSizeF(11);
            // Taken after the page layout is set, as the layout decides the printable area. Both
            // are in the writer's own units, as are the slip heights and the gap they are compared
            // with.
            const qreal width = writer.width(), height = writer.height();
            // The gap between two slips: one blank line of the body font.
            const qreal gap = QFontMetricsF(font, &writer).lineSpacing();
            QPainter painter(&writer);
            qreal y = 0;
            for (const TAssigned& a : assigned) {
                const QString name = QString::fromStdString(a.TypeAs);
                const QString group = QString::fromStdString(a.Group);
                const QString who = group.isEmpty() ? name : name + QStringLiteral(", ") + group;
                QTextDocument slip;
                // Ties the layout to the writer's resolution; measured for the screen, the text
                // would have a size and height that do not match the page.
                slip.documentLayout()->setPaintDevice(&writer);
                slip.setDefaultFont(font);
                slip.setDocumentMargin(0);
                slip.setTextWidth(width);
                // The five values go in through a single arg() call, which fills the markers in
                // one pass, so a name containing "%3" is not replaced by the code. Names are
                // escaped because they land in HTML.
                slip.setHtml(
                    QStringLiteral(
                        "<table width=\"100%\" border=\"1\" cellpadding=\"8\" cellspacing=\"0\">"
                        "<tr><td><p><b>%1</b></p><p>%2 <span style=\"font-family:'DejaVu Sans "
                        "Mono'; font-size:14pt\"><b>%3</b></span></p><p>%4</p>"
                        "<p style=\"font-family:'DejaVu Sans Mono'; white-space:pre\">problab "
                        "--student "
                        "\"%5\" \\\n    --code %3</p></td></tr></table>")
                        .arg(who.toHtmlEscaped(), codeLabel, QString::fromStdString(a.Code), howTo,
                             who.toHtmlEscaped()));
                const qreal h = slip.size().height();
                // A slip that does not fit starts a new page, unless it is the first on its page:
                // one taller than the page would otherwise leave a blank page before it. With a
                // height of 1000, slips of 300 and a gap of 20, slips start at 0, 320 and 640; the
                // next would end at 1260 and moves to a new page.
                if (y > 0 && y + h > height) {
                    writer.newPage();
                    y = 0;
                }
                // The offset is undone after each slip; without that the shifts would add up,
                // since y is counted from the top of the page.
                painter.save();
                painter.translate(0, y);
                slip.drawContents(&painter);
                painter.restore();
                y += h + gap;
            }
        }
        if (!WriteWholeFile(pdf, bytes, &error)) {
            Print(stderr, QCoreApplication::translate("ClassCommands",
                                                      "problab: не удалось записать %1: %2")
                                  .arg(pdf, error) +
                              QChar('\n'));
            return 1;
        }
    }
    // Reached only when every requested output has been written; the count is of students with a
    // name, not of rows in the list.
    Print(stdout, QCoreApplication::translate("ClassCommands", "Назначено вариантов: %1")
                          .arg(assigned.size()) +
                      QChar('\n'));
    return 0;
}
