#include "app/csv.h"

#include <QCoreApplication>
#include <QStringConverter>
#include <QTextStream>

#include "platform/wholefile.h"

int TCsvTable::Column(const QString& name) const {
    for (int i = 0; i < Header.size(); ++i)
        if (Header[i].trimmed().compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

std::optional<TCsvTable> ParseCsv(const QString& input, QString* error, std::size_t mostRows) {
    QString text = input;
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
    // The header and the rows allowed, and one more to tell that there are
    // more: the rest is not kept.
    for (qsizetype i = 0; i < text.size() && rows.size() <= mostRows + 1; ++i) {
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
        if (c == QChar('"') && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == QChar(',')) {
            endField();
        } else if (c == QChar('\r')) {
            continue;
        } else if (c == QChar('\n')) {
            endRow();
            ++line;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    const bool cut = rows.size() > mostRows + 1;
    if (quoted && !cut) {
        if (error) *error = QStringLiteral("%1").arg(line);
        return std::nullopt;
    }
    if (fieldStarted || !field.isEmpty() || !row.isEmpty()) endRow();
    TCsvTable t;
    if (rows.empty()) return t;
    t.Header = rows.front();
    for (std::size_t r = 1; r < rows.size(); ++r) {
        QStringList cells = rows[r];
        while (cells.size() < t.Header.size()) cells << QString();
        t.Rows.push_back(cells);
    }
    return t;
}

std::optional<TCsvTable> ReadCsvFile(const QString& path, QString* error) {
    // Read under the rule of every file read: a pipe or a device is refused
    // unopened, and a list is no larger than its rows and names may make it.
    QByteArray bytes;
    if (ReadWholeFile(path, kLargestClassFile, bytes, error) != TFileRead::Read)
        return std::nullopt;
    return ReadClassList(bytes, error);
}

std::optional<TCsvTable> ReadClassList(const QByteArray& bytes, QString* error) {
    if (bytes.size() > kLargestClassFile) {
        if (error) *error = QCoreApplication::translate("Csv", "файл больше допустимого");
        return std::nullopt;
    }
    std::optional<TCsvTable> table = ParseCsv(QString::fromUtf8(bytes), error, kMostClassRows);
    if (!table) return table;
    if (table->Rows.size() > kMostClassRows) {
        if (error)
            *error =
                QCoreApplication::translate("Csv", "в списке больше %1 строк").arg(kMostClassRows);
        return std::nullopt;
    }
    const int name = table->Column(QStringLiteral("name"));
    for (std::size_t r = 0; name >= 0 && r < table->Rows.size(); ++r)
        if (table->Rows[r][name].size() > kLongestClassName) {
            if (error)
                *error = QCoreApplication::translate("Csv", "строка %1: имя длиннее %2 знаков")
                             .arg(r + 2)
                             .arg(kLongestClassName);
            return std::nullopt;
        }
    return table;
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
