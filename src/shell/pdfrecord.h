#pragma once
// The work's record inside its report: the session file of the work, as a
// file embedded in the PDF, so that the report a student hands in carries the
// evidence a teacher's replay checks. Written and read with qpdf, a library
// that knows the PDF format, not by hand.

#include <QByteArray>
#include <QString>

// The name of the embedded file.
inline constexpr char kRecordAttachment[] = "problab-work.json";

// Embeds `record` (the session file's JSON) in the PDF held in `pdf`;
// false with the reason.
bool EmbedRecord(QByteArray& pdf, const QByteArray& record, QString* error = nullptr);

// No report is larger; a larger file is not one of ours and is not read.
inline constexpr qint64 kLargestReport = 256LL * 1024 * 1024;

enum class TEmbeddedRecord {
    Found,
    Missing,     // a PDF, but without a record
    TooLarge,    // a record that unpacks to more than a session file may hold
    Several,     // more than one file of the record's name: which one counts cannot be told
    Encrypted,   // no report of ours is encrypted
    Foreign,     // packed as no report of ours is (object or cross-reference streams)
    Unreadable,  // not a PDF that can be read: damaged, cut short, too large, no regular file
};
// The record embedded in the PDF at `pdf`: the file read under the rule of
// every file read (a regular file, no larger than kLargestReport), the record
// unpacked no further than kLargestSessionFile. `error` says why for
// Unreadable.
TEmbeddedRecord ReadEmbeddedRecord(const QString& pdf, QByteArray& record,
                                   QString* error = nullptr);
// The same for a PDF's bytes already in memory.
TEmbeddedRecord ReadEmbeddedRecordFromBytes(const QByteArray& pdf, QByteArray& record,
                                            QString* error = nullptr);

// The reason a record of this result is not taken, in the language on
// screen; empty for Found.
QString EmbeddedRecordProblem(TEmbeddedRecord result, const QString& error);
