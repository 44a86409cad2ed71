/*
 * Turns comma-separated text into a table and back. The parser walks the text once, ending fields
 * and rows at separators met outside quotes, and the first row kept becomes the header. Reading a
 * file feeds its decoded text to that parser, so the error string holds either the file's error or
 * a bare line number. Writing builds the whole text in memory before the file is touched.
 */
#include "app/csv.h"

#include <QFile>
#include <QStringConverter>
#include <QTextStream>

#include "platform/wholefile.h"

// With duplicate headers the leftmost wins. Only the header is trimmed, not the name asked for.
int TCsvTable::Column(const QString& name) const {
    for (int i = 0; i < Header.size(); ++i)
        if (Header[i].trimmed().compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

std::optional<TCsvTable> ParseCsv(const QString& input, QString* error) {
    QString text = input;
    // Left in, the mark would join the first header name and Column would not find it.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false, fieldStarted = false;
    int line = 1;
    const auto endField = [&] {
        row << field;
        field.clear();
        fieldStarted = false;
    };
    const auto endRow = [&] {
        endField();
        // A line of nothing but an empty field is no row (a blank line).
        if (!(row.size() == 1 && row[0].isEmpty())) rows.push_back(row);
        row.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QChar('"')) {
                if (i + 1 < text.size() && text[i + 1] == QChar('"')) {
                    field += QChar('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QChar('\n')) ++line;
                field += c;
            }
            continue;
        }
        // A quote opens quoting only at the start of a field; later it is plain text, so 5"x stays
        // 5"x.
        if (c == QChar('"') && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == QChar(',')) {
            endField();
        } else if (c == QChar('\r')) {
            // Dropped outside quotes, so CRLF and LF both end a row; inside quotes it is kept.
            continue;
        } else if (c == QChar('\n')) {
            endRow();
            ++line;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) {
        if (error) *error = QStringLiteral("%1").arg(line);
        return std::nullopt;
    }
    // Ends a last row that has no newline; "a," still gets its empty second field.
    if (fieldStarted || !field.isEmpty() || !row.isEmpty()) endRow();
    TCsvTable t;
    if (rows.empty()) return t;
    t.Header = rows.front();
    for (std::size_t r = 1; r < rows.size(); ++r) {
        // Rows longer than the header keep their extra cells.
        QStringList cells = rows[r];
        while (cells.size() < t.Header.size()) cells << QString();
        t.Rows.push_back(cells);
    }
    return t;
}

std::optional<TCsvTable> ReadCsvFile(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return std::nullopt;
    }
    return ParseCsv(QString::fromUtf8(f.readAll()), error);
}

QString CsvLine(const QStringList& fields) {
    QStringList out;
    for (const QString& f : fields) {
        const bool quote = f.contains(QChar(',')) || f.contains(QChar('"')) ||
                           f.contains(QChar('\n')) || f.contains(QChar('\r'));
        if (!quote) {
            out << f;
            continue;
        }
        QString q = f;
        // Doubled before the outer quotes go on: a"b becomes "a""b".
        q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        out << QStringLiteral("\"%1\"").arg(q);
    }
    return out.join(QChar(',')) + QStringLiteral("\r\n");
}

bool WriteCsvFile(const QString& path, const TCsvTable& table, QString* error) {
    QString text = CsvLine(table.Header);
    for (const QStringList& r : table.Rows) text += CsvLine(r);
    return WriteWholeFile(path, text.toUtf8(), error);
}
