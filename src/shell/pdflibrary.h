#pragma once
// The two PDF libraries, qpdf (the record inside a report) and Poppler (the
// text of a report's pages), in a module of their own that is loaded the
// first time a PDF is read or written. Loading them with the program costs
// more than the rest of its start together, and most starts never touch a
// PDF. The module holds only the calls into those libraries; what the
// program makes of their answers stays in shell/pdfrecord.cpp and app/.

#include <QByteArray>
#include <QString>
#include <string>

#include "shell/pdfrecord.h"

// Why qpdf could not read a report, for the message pdfrecord words.
enum class TPdfReadFault {
    None,
    RecordDamaged,  // the record's stream does not unpack
    OutOfMemory,
    Damaged,  // the file itself does not read
};

struct TPdfLibrary {
    // Embeds `record` in the PDF held in `pdf` as kRecordAttachment; false
    // with qpdf's reason.
    bool (*Embed)(QByteArray& pdf, const QByteArray& record, std::string& error);
    // The record in the PDF's bytes, unpacked no further than `limit` bytes
    // (a longer one is TooLarge). The bytes hold no packed objects (the
    // caller has looked); `fault` says why for Unreadable.
    TEmbeddedRecord (*Read)(const QByteArray& pdf, qsizetype limit, QByteArray& record,
                            TPdfReadFault& fault);
    // The text of the pages of the PDF at `path`, page after page, without
    // each page's last line; false when the file does not read.
    bool (*PagesText)(const QString& path, QString& text);
};

// The module's one entry, looked up by this name.
inline constexpr char kPdfLibraryEntry[] = "problab_pdf_library";
inline constexpr char kPdfLibraryFile[] = "libproblab_pdf.so";

// The module, loaded on the first call; nullptr, with the reason in
// `error`, when it cannot be loaded (the reason is the same on every later
// call).
const TPdfLibrary* PdfLibrary(QString* error = nullptr);
