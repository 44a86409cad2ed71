/*
 * Turns a class list in CSV form into named columns and roster entries, and judges a work against
 * them. ReadClassList finds the columns by their headers, makes one entry per table row, indexes
 * the entries and settles the rules of the class; FitToClass takes that result, matches the work's
 * student to a row and compares what the row assigns with what the work holds. A row number means
 * the same row in the table, in the entries and in a match, so the three must stay in step. A list
 * that cannot be used fails as a whole, while a work that does not fit still returns a result that
 * carries the reason.
 */
#include "app/classroster.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "app/variantcommands.h"
#include "model/experiment.h"

namespace {

// The first column whose header is one of `names` (without case and the
// spaces around it), or -1.
int ColumnOf(const TCsvTable& t, std::initializer_list<const char*> names) {
    // The order of `names` decides, not the order of the columns: with both "ФИО" and "name" in
    // the header, the one listed first in the call is taken.
    for (const char* n : names) {
        const int c = t.Column(QString::fromUtf8(n));
        if (c >= 0) return c;
    }
    return -1;
}

QString SeparatorName(QChar c) {
    if (c == QChar(';')) return QCoreApplication::translate("ClassList", "точка с запятой");
    if (c == QChar('\t')) return QCoreApplication::translate("ClassList", "табуляция");
    return QCoreApplication::translate("ClassList", "запятая");
}

// simplified() trims the ends and turns each inner run of whitespace into one space, so stray
// blanks in a cell do not reach the matching.
std::string Std(const QString& s) {
    return s.simplified().toStdString();
}

}  // namespace

// `row` must be a valid row of the table. Empty cells are left out before joining, so "Иванов",
// "", "Петрович" gives "Иванов Петрович" with a single space.
QString TClassList::Name(int row) const {
    QStringList parts;
    for (int c : NameColumns) {
        const QString part = Table.Rows[std::size_t(row)].value(c).simplified();
        if (!part.isEmpty()) parts << part;
    }
    return parts.join(QChar(' '));
}

std::optional<TClassList> ReadClassList(const QString& path, QString* error) {
    QString why;
    TClassList list;
    // The format goes straight into the list because the message about a missing name column
    // quotes its encoding and separator.
    const std::optional<TCsvTable> table = ReadCsvFile(path, &why, &list.Format);
    if (!table) {
        if (error)
            *error = QCoreApplication::translate("ClassList", "список %1 не читается: %2")
                         .arg(path, why);
        return std::nullopt;
    }
    list.Table = *table;
    const TCsvTable& t = list.Table;
    list.VariantFile = t.Column(QStringLiteral("variant_file"));
    list.Folder = QFileInfo(path).absolutePath();
    // The headers of lists as teachers have them, in Russian or in English,
    // and the columns --assign adds.
    const int whole = ColumnOf(t, {"name", "ФИО", "Ф.И.О.", "Ф. И. О.", "Студент", "student name",
                                   "full name", "Фамилия Имя Отчество", "Фамилия, имя, отчество"});
    // A column with the whole name wins; separate surname, first name and patronymic columns are
    // then ignored.
    if (whole >= 0) {
        list.NameColumns = {whole};
    } else {
        const int last = ColumnOf(t, {"Фамилия", "surname", "last name"});
        // First name and patronymic count only beside a surname: a list with "Имя" alone ends up
        // with no name column and is refused. They are joined in this order wherever they stand in
        // the file.
        if (last >= 0) {
            list.NameColumns = {last};
            for (int c : {ColumnOf(t, {"Имя", "first name"}),
                          ColumnOf(t, {"Отчество", "middle name", "patronymic"})})
                if (c >= 0) list.NameColumns.push_back(c);
        }
    }
    if (list.NameColumns.empty()) {
        if (error)
            *error = QCoreApplication::translate(
                         "ClassList",
                         "в списке %1 нет колонки с именами (name, ФИО или Фамилия); прочитаны "
                         "колонки: %2 (кодировка %3, разделитель — %4)")
                         .arg(path, t.Header.join(QStringLiteral(" | ")), list.Format.Encoding,
                              SeparatorName(list.Format.Separator));
        return std::nullopt;
    }
    list.Group = ColumnOf(t, {"group", "Группа", "учебная группа"});
    list.Id = ColumnOf(t, {"id", "student id", "идентификатор", "ID номер", "номер студента"});
    list.Email = ColumnOf(t, {"email", "e-mail", "email address", "адрес электронной почты",
                              "электронная почта", "почта"});
    list.Variant = t.Column(QStringLiteral("variant"));
    list.Seed = t.Column(QStringLiteral("seed"));
    list.Code = t.Column(QStringLiteral("code"));
    list.Rules = t.Column(QStringLiteral("rules"));
    list.Student = t.Column(QStringLiteral("student"));
    // No row may be skipped here, not even one without a name: FitToClass uses the matched entry's
    // number to index the table's rows. The name columns must be settled by now, since Name()
    // reads them.
    for (std::size_t r = 0; r < t.Rows.size(); ++r) {
        const QStringList& row = t.Rows[r];
        TRosterEntry e;
        e.Name = Std(list.Name(int(r)));
        if (list.Group >= 0) e.Group = Std(row.value(list.Group));
        if (list.Id >= 0) e.Id = Std(row.value(list.Id));
        if (list.Code >= 0) e.Code = Std(row.value(list.Code));
        if (list.Student >= 0) e.TypeAs = Std(row.value(list.Student));
        list.Entries.push_back(std::move(e));
    }
    list.Index.emplace(list.Entries);
    if (list.Rules >= 0) {
        // One class, one set of rules: the first row that names them.
        for (const QStringList& row : t.Rows) {
            bool ok = false;
            const int rules = row.value(list.Rules).trimmed().toInt(&ok);
            // Cells that hold no number are passed over, so "", "x", "1" gives 1. The first number
            // found either refuses the list or becomes the class's rules, and later rows are not
            // compared with it. Without one, ClassRules keeps its default.
            if (!ok) continue;
            if (rules < kRulesTolerant || rules > kRules) {
                if (error)
                    *error = QCoreApplication::translate(
                                 "ClassList", "в списке %1 правила %2, а программа знает 1 и %3")
                                 .arg(path)
                                 .arg(rules)
                                 .arg(kRules);
                return std::nullopt;
            }
            list.ClassRules = rules;
            break;
        }
    }
    return list;
}

// The checks run in order and the first that fails gives the reason. Row is set as soon as the
// student is found, so a reason with a row means a known student with another work, and a reason
// with -1 means no single row was found.
TClassFit FitToClass(const TClassList& list, const TLabWork& w) {
    TClassFit fit;
    const TRowMatch m =
        list.Index ? list.Index->Match(w.Student) : MatchStudent(list.Entries, w.Student);
    if (m.Row < 0) {
        if (m.Candidates.empty()) {
            fit.Reason = QCoreApplication::translate("ClassList", "студента нет в списке группы");
        } else {
            QStringList rows;
            // The file's lines: the header is line 1.
            for (int r : m.Candidates) rows << QString::number(r + 2);
            fit.Reason =
                QCoreApplication::translate("ClassList",
                                            "в списке группы несколько студентов с этим именем "
                                            "(строки %1)")
                    .arg(rows.join(QStringLiteral(", ")));
        }
        return fit;
    }
    fit.Row = m.Row;
    const QStringList& row = list.Table.Rows[std::size_t(m.Row)];
    // A missing column or a blank cell leaves its check passed, so a teacher's own list without
    // these columns is judged by the remaining checks.
    bool variantOk = true, seedOk = true;
    if (list.Variant >= 0 && !row.value(list.Variant).trimmed().isEmpty())
        variantOk = row.value(list.Variant).trimmed().toInt() == w.Variant;
    if (list.Seed >= 0 && !row.value(list.Seed).trimmed().isEmpty())
        seedOk = row.value(list.Seed).trimmed().toUInt() == w.Seed;
    if (!variantOk || !seedOk) {
        fit.Reason = QCoreApplication::translate(
            "ClassList", "вариант и состояние генератора не те, что в списке группы");
        return fit;
    }
    if (w.Rules != list.ClassRules) {
        fit.Reason =
            QCoreApplication::translate(
                "ClassList", "работа выполнена по правилам %1, а в группе — по правилам %2")
                .arg(w.Rules)
                .arg(list.ClassRules);
        return fit;
    }
    // A varied code of a teacher's file: only the file tells which variant
    // the code draws. Its name is the list's; the folder is the list's, so
    // that a name in the list reaches no other file.
    if (w.Student.Assignment == "code" && w.Variant > VariantCount() && list.VariantFile >= 0) {
        const auto code = OpenCode(w.Student.Code, w.Student.AssignedAs);
        // A code that is not varied needs no file: its variant was already compared by number
        // above.
        if (code && code->Varied) {
            // Only the last part of the path is kept: "sub/v1.txt" is looked up as "v1.txt" beside
            // the list. A blank cell must not reach filePath(), which would then name the folder
            // itself.
            const QString name = QFileInfo(row.value(list.VariantFile).trimmed()).fileName();
            QString errors;
            const TExperimentPtr file =
                name.isEmpty() ? nullptr
                               : ReadVariantFile(QDir(list.Folder).filePath(name), &errors);
            if (!file) {
                fit.Reason = QCoreApplication::translate(
                                 "ClassList",
                                 "файла варианта «%1» нет рядом со списком группы: не проверить, "
                                 "тот ли вариант у работы")
                                 .arg(name);
                return fit;
            }
            // The variant is drawn again from the code and the file, and its source text must
            // equal the definition in the work's first journal entry. The order of the tests
            // matters: `drawn` and the journal are checked before they are read.
            const TExperimentPtr drawn = VariedExperiment(*code, file);
            if (!drawn || w.Journal.empty() || w.Journal.front().Definition != drawn->Source) {
                fit.Reason = QCoreApplication::translate("ClassList",
                                                         "вариант работы не тот, что даёт её код");
                return fit;
            }
        }
    }
    return fit;
}
