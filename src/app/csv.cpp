/*
 * Turns table bytes into a header and rows, and rows back into bytes. Reading runs from bytes to
 * text, then to a separator guessed from the first line, then through a one-pass state machine
 * that builds the rows; class lists go through the same path with limits on size, rows and name
 * length. Writing runs each field through formula protection and then quoting, and the parser
 * undoes both in the reverse order. Failures come back as an empty optional or false. The
 * functions share no state, so they can be called in any order.
 */
#include "app/csv.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringConverter>
#include <QTextStream>

#include "platform/wholefile.h"

int TCsvTable::Column(const QString& name) const {
    // Only the header cell is trimmed, so `name` must come without outer spaces. With duplicate
    // headers the leftmost wins.
    for (int i = 0; i < Header.size(); ++i)
        if (Header[i].trimmed().compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace {

bool IsFormulaStart(QChar c) {
    return c == QChar('=') || c == QChar('+') || c == QChar('-') || c == QChar('@') ||
           c == QChar('\t') || c == QChar('\r');
}

// Windows-1251 from 0x80 on; 0x98 is no character.
constexpr char16_t kCp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

std::optional<QString> FromCp1251(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            text += QChar(b);
        } else if (b >= 0xC0) {
            // The 64 letters from А to я lie in the same order in both encodings, so an offset is
            // enough: 0xE0 gives 0x410 + 0x20 = 0x430, the small а.
            text += QChar(char16_t(0x410 + (b - 0xC0)));
        } else {
            // Only 0x80 to 0xBF reach this point, so the index stays within 0 to 63.
            const char16_t c = kCp1251High[b - 0x80];
            // One undefined byte rejects the whole text instead of being dropped or replaced.
            if (c == 0) return std::nullopt;
            text += QChar(c);
        }
    }
    return text;
}

}  // namespace

QString SafeCsvField(const QString& field) {
    return !field.isEmpty() && IsFormulaStart(field[0]) ? QChar('\'') + field : field;
}

QChar DetectSeparator(const QString& text) {
    int comma = 0, semicolon = 0, tab = 0;
    bool quoted = false;
    for (QChar c : text) {
        // A doubled quote flips the state twice and so leaves it unchanged. A line break inside a
        // quoted header does not end the count.
        if (c == QChar('"')) quoted = !quoted;
        if (quoted) continue;
        if (c == QChar('\n')) break;
        if (c == QChar(',')) ++comma;
        if (c == QChar(';')) ++semicolon;
        if (c == QChar('\t')) ++tab;
    }
    // Comma wins its ties, and semicolon wins over tab. A header with two semicolons and one comma
    // outside quotes gives a semicolon.
    if (semicolon > comma && semicolon >= tab) return QChar(';');
    if (tab > comma && tab > semicolon) return QChar('\t');
    return QChar(',');
}

std::optional<TCsvTable> ParseCsvBytes(const QByteArray& bytes, QString* error, TCsvFormat* format,
                                       std::size_t mostRows) {
    TCsvFormat f;
    QString text;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // What a spreadsheet saves as "Unicode text".
        auto decode = QStringDecoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                                  : QStringConverter::Utf16BE);
        text = decode(bytes);
        f.Encoding = QStringLiteral("UTF-16");
        if (decode.hasError()) {
            if (error) *error = QStringLiteral("UTF-16");
            return std::nullopt;
        }
    } else {
        auto decode = QStringDecoder(QStringConverter::Utf8);
        text = decode(bytes);
        f.Encoding = QStringLiteral("UTF-8");
        // UTF-8 has to be tried first: cp1251 accepts almost any bytes, so the other way round
        // UTF-8 text would be read as the wrong letters.
        if (decode.hasError()) {
            // Not UTF-8: a list saved by a Russian spreadsheet on Windows.
            const std::optional<QString> cp1251 = FromCp1251(bytes);
            if (!cp1251) {
                if (error)
                    *error = QCoreApplication::translate(
                        "Csv", "текст не в UTF-8 и не в cp1251; сохраните список как «CSV UTF-8»");
                return std::nullopt;
            }
            text = *cp1251;
            f.Encoding = QStringLiteral("cp1251");
        }
    }
    // A mark left here would become part of the first header name, and Column would not find it.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    f.Separator = DetectSeparator(text);
    // Set once the text is decoded, so the caller has the format even if parsing then fails.
    if (format) *format = f;
    return ParseCsv(text, error, f.Separator, mostRows);
}

std::optional<TCsvTable> ParseCsv(const QString& input, QString* error, QChar separator,
                                  std::size_t mostRows) {
    QString text = input;
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false, fieldStarted = false;
    int line = 1;
    // Runs on the field after its CSV quotes are gone, so both '=A1 and "'=A1" become =A1, while
    // 'abc keeps its quote.
    const auto endField = [&] {
        // A quote that kept a field from being taken for a formula is not part of it.
        if (field.size() > 1 && field[0] == QChar('\'') && IsFormulaStart(field[1]))
            field.remove(0, 1);
        row << field;
        field.clear();
        fieldStarted = false;
    };
    const auto endRow = [&] {
        // The last cell has no separator after it, so it must be added before the row is judged
        // blank or stored.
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
                // Looking one character ahead tells a doubled quote from a closing one: "a""b"
                // reads as a"b. The extra step of i keeps the second quote from closing the field.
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
        // A quote opens a quoted field only as its first character; later it is plain text, so
        // ab"c stays as it is.
        if (c == QChar('"') && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == separator) {
            endField();
        } else if (c == QChar('\r')) {
            // Dropped outside quotes, so CRLF and LF end a row alike; inside quotes it is kept as
            // data.
            continue;
        } else if (c == QChar('\n')) {
            endRow();
            ++line;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // With mostRows = 2 the loop stops at four rows: the header, two allowed and one extra.
    const bool cut = rows.size() > mostRows + 1;
    if (quoted && !cut) {
        if (error) *error = QStringLiteral("%1").arg(line);
        return std::nullopt;
    }
    // Stores a last line that has no line break after it.
    if (!cut && (fieldStarted || !field.isEmpty() || !row.isEmpty())) endRow();
    TCsvTable t;
    // Empty text is a table without header or rows, not an error.
    if (rows.empty()) return t;
    t.Header = rows.front();
    for (std::size_t r = 1; r < rows.size(); ++r) {
        // Padding lets callers index a row by any header column; cells beyond the header are kept.
        QStringList cells = rows[r];
        while (cells.size() < t.Header.size()) cells << QString();
        t.Rows.push_back(cells);
    }
    return t;
}

std::optional<TCsvTable> ReadCsvFile(const QString& path, QString* error, TCsvFormat* format) {
    // Read under the rule of every file read: a pipe or a device is refused
    // unopened, and a list is no larger than its rows and names may make it.
    QByteArray bytes;
    if (ReadWholeFile(path, kLargestClassFile, bytes, error) != TFileRead::Read)
        return std::nullopt;
    return ReadClassList(bytes, error, format);
}

std::optional<TCsvTable> ReadClassList(const QByteArray& bytes, QString* error,
                                       TCsvFormat* format) {
    // ReadCsvFile already reads under this limit; the check here covers callers that bring their
    // own bytes.
    if (bytes.size() > kLargestClassFile) {
        if (error) *error = QCoreApplication::translate("Csv", "файл больше допустимого");
        return std::nullopt;
    }
    // The parser keeps one row over the limit, so the check below sees 10001 rows for any longer
    // list.
    std::optional<TCsvTable> table = ParseCsvBytes(bytes, error, format, kMostClassRows);
    if (!table) return table;
    if (table->Rows.size() > kMostClassRows) {
        if (error)
            *error =
                QCoreApplication::translate("Csv", "в списке больше %1 строк").arg(kMostClassRows);
        return std::nullopt;
    }
    const int name = table->Column(QStringLiteral("name"));
    // Without a name column the loop does not run. The r + 2 in the message counts the header as
    // row 1, so the first student is row 2.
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
    for (const QString& field : fields) {
        // Protection comes before quoting, so the added mark lands inside the quotes: =a,b becomes
        // "'=a,b".
        const QString f = SafeCsvField(field);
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
    // The full text is built before anything is written.
    QString text = QChar(0xFEFF) + CsvLine(table.Header);
    for (const QStringList& r : table.Rows) text += CsvLine(r);
    return WriteWholeFile(path, text.toUtf8(), error);
}
