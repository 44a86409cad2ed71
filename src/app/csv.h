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

// Parses `text`; nothing, with the line in `error`, when a quoted field is
// not closed. A byte-order mark at the start is skipped; rows shorter than
// the header are padded with empty fields. Past `mostRows` rows after the
// header, one more is kept and the rest is not read.
std::optional<TCsvTable> ParseCsv(const QString& text, QString* error = nullptr,
                                  std::size_t mostRows = std::size_t(-1) / 2);
// A class list from its file: the file under the rule of every file read, at
// most kMostClassRows rows, no name longer than kLongestClassName; nothing,
// with the reason, otherwise.
std::optional<TCsvTable> ReadCsvFile(const QString& path, QString* error = nullptr);
// The same for a list's bytes already read.
std::optional<TCsvTable> ReadClassList(const QByteArray& bytes, QString* error = nullptr);

// One row as a line, CRLF-terminated.
QString CsvLine(const QStringList& fields);
// Writes the table atomically; false with the reason.
bool WriteCsvFile(const QString& path, const TCsvTable& table, QString* error = nullptr);
