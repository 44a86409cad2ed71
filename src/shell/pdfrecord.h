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

enum class TEmbeddedRecord {
    Found,
    Missing,     // a PDF, but without a record
    Unreadable,  // not a PDF that can be read
};
// The record embedded in the PDF at `pdf`.
TEmbeddedRecord ReadEmbeddedRecord(const QString& pdf, QByteArray& record,
                                   QString* error = nullptr);
