#pragma once
// Comma-separated tables as RFC 4180 has them: UTF-8, a header row, fields
// quoted where they hold a comma, a quote or a line break, a quote doubled
// inside a quoted field. What the teacher's commands read and write.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct TCsvTable {
    QStringList Header;
    std::vector<QStringList> Rows;
    // The column of this header name (compared without case and the spaces
    // around it), or -1.
    int Column(const QString& name) const;
};

// A class list holds no more rows than this, and no name longer than this
// (the longest name a saved work may hold); the file is no larger than such
// a list can be.
inline constexpr std::size_t kMostClassRows = 10000;
inline constexpr qsizetype kLongestClassName = 200;
inline constexpr qint64 kLargestClassFile = 16LL * 1024 * 1024;

// Parses `text`, its fields split at `separator`; nothing, with the line in
// `error`, when a quoted field is not closed. A byte-order mark at the start
// is skipped; rows shorter than the header are padded with empty fields. A
// field that CsvLine made safe (a quote before =, +, -, @) is read as it was.
// Past `mostRows` rows after the header, one more is kept and the rest is
// not read.
std::optional<TCsvTable> ParseCsv(const QString& text, QString* error = nullptr,
                                  QChar separator = QChar(','),
                                  std::size_t mostRows = std::size_t(-1) / 2);

// How a table's bytes were read: its encoding and its separator, for the
// messages about it.
struct TCsvFormat {
    QString Encoding;  // "UTF-8", "UTF-16", "cp1251"
    QChar Separator = QChar(',');
};
// The separator of a table, found from its header line: the one of ',', ';'
// and tab that occurs most often outside quotes (',' when none does).
QChar DetectSeparator(const QString& text);
// The bytes of a table as spreadsheets save them: UTF-8 with or without a
// byte-order mark, UTF-16 with one, or else cp1251 (the Russian code page of
// Windows); separated by ',', ';' or tab. Nothing, with the reason, when the
// bytes are none of these encodings (never read as something else).
std::optional<TCsvTable> ParseCsvBytes(const QByteArray& bytes, QString* error = nullptr,
                                       TCsvFormat* format = nullptr,
                                       std::size_t mostRows = std::size_t(-1) / 2);
// A class list from its file: the file under the rule of every file read, at
// most kMostClassRows rows, no name longer than kLongestClassName; nothing,
// with the reason, otherwise.
std::optional<TCsvTable> ReadCsvFile(const QString& path, QString* error = nullptr,
                                     TCsvFormat* format = nullptr);
// The same for a list's bytes already read.
std::optional<TCsvTable> ReadClassList(const QByteArray& bytes, QString* error = nullptr,
                                       TCsvFormat* format = nullptr);

// A field as it goes into a table a spreadsheet opens: one that begins with
// =, +, -, @, a tab or a carriage return would be taken for a formula, and
// gets a quote (') in front.
QString SafeCsvField(const QString& field);
// One row as a line, CRLF-terminated, every field made safe.
QString CsvLine(const QStringList& fields);
// Writes the table atomically, UTF-8 with a byte-order mark (so that a
// spreadsheet reads it as UTF-8); false with the reason.
bool WriteCsvFile(const QString& path, const TCsvTable& table, QString* error = nullptr);
