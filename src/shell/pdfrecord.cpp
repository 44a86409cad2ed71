/*
 * Adds a work's record to a report PDF held in memory and takes it back out of a report on disk.
 * Both directions look the record up under one attachment name, kRecordAttachment. Exceptions
 * derived from std::exception, qpdf's among them, end here and become a return value, with the
 * reason in `error` when the caller passed one.
 */
#include "shell/pdfrecord.h"

// This code holds qpdf's objects in std::shared_ptr only: no PointerHolder.
#define POINTERHOLDER_TRANSITION 4
#include <QFile>
#include <exception>
#include <memory>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

// No report is larger; a larger file is not one of ours and is not read whole.
constexpr qint64 kLargestReport = 256LL * 1024 * 1024;

bool ReadWhole(const QString& path, QByteArray& bytes, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    // Checked before reading, so an oversized file never fills memory; exactly 268435456 bytes
    // still passes.
    if (f.size() > kLargestReport) {
        if (error) *error = QStringLiteral("too large");
        return false;
    }
    bytes = f.readAll();
    return true;
}

}  // namespace

bool EmbedRecord(QByteArray& pdf, const QByteArray& record, QString* error) {
    try {
        QPDF doc;
        doc.setSuppressWarnings(true);
        // qpdf reads from this buffer without copying it, so `pdf` must stay unchanged until the
        // writer is done.
        doc.processMemoryFile("report", pdf.constData(), std::size_t(pdf.size()));
        QPDFEmbeddedFileDocumentHelper files(doc);
        auto stream = QPDFEFStreamObjectHelper::createEFStream(
            doc, std::string(record.constData(), std::size_t(record.size())));
        stream.setSubtype("application/json");
        auto entry = QPDFFileSpecObjectHelper::createFileSpec(doc, kRecordAttachment, stream);
        entry.setDescription("ProbLab work record");
        // Replaces an entry of the same name, so embedding twice leaves one record.
        files.replaceEmbeddedFile(kRecordAttachment, entry);
        QPDFWriter writer(doc);
        writer.setOutputMemory();
        // The same work gives the same file: no random document identifier.
        writer.setDeterministicID(true);
        writer.write();
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        // Assigned only after the write succeeded: on failure the caller still has the report as
        // it was.
        pdf =
            QByteArray(reinterpret_cast<const char*>(out->getBuffer()), qsizetype(out->getSize()));
    } catch (const std::exception& e) {
        if (error) *error = QString::fromLocal8Bit(e.what());
        return false;
    }
    return true;
}

// `record` is filled only on Found; Missing leaves `error` untouched as well.
TEmbeddedRecord ReadEmbeddedRecord(const QString& pdf, QByteArray& record, QString* error) {
    // Declared before the QPDF object, which points into it and must be destroyed first.
    QByteArray bytes;
    if (!ReadWhole(pdf, bytes, error)) return TEmbeddedRecord::Unreadable;
    try {
        QPDF doc;
        doc.setSuppressWarnings(true);
        doc.processMemoryFile(pdf.toStdString().c_str(), bytes.constData(),
                              std::size_t(bytes.size()));
        QPDFEmbeddedFileDocumentHelper files(doc);
        const auto entry = files.getEmbeddedFile(kRecordAttachment);
        if (!entry) return TEmbeddedRecord::Missing;
        // Decodes the stream's filters; a damaged stream that makes qpdf throw gives Unreadable,
        // not Missing.
        const std::shared_ptr<Buffer> data = entry->getEmbeddedFileStream().getStreamData();
        record = QByteArray(reinterpret_cast<const char*>(data->getBuffer()),
                            qsizetype(data->getSize()));
    } catch (const std::exception& e) {
        if (error) *error = QString::fromLocal8Bit(e.what());
        return TEmbeddedRecord::Unreadable;
    }
    return TEmbeddedRecord::Found;
}
