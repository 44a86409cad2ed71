#include "shell/pdfrecord.h"

// This code holds qpdf's objects in std::shared_ptr only: no PointerHolder.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Constants.h>

#include <QCoreApplication>
#include <exception>
#include <memory>
#include <new>
#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFNameTreeObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/wholefile.h"
#include "shell/session.h"

namespace {

// The texts of this unit, for Qt's translation tools.
struct PdfRecordText {
    Q_DECLARE_TR_FUNCTIONS(PdfRecordText)
};

// Counts, or takes, the unpacked record, and stops the unpacking the moment
// it passes the limit: a small attachment that inflates without end costs no
// more than the limit in time, and, counted before it is taken, no more than
// the unpacking's own buffers in memory.
class TBoundedSink : public Pipeline {
  public:
    TBoundedSink(qsizetype limit, bool keep)
        : Pipeline("record", nullptr), limit_(limit), keep_(keep) {
        if (keep_) bytes.reserve(limit_);
    }
    void write(unsigned char const* data, size_t length) override {
        if (length > std::size_t(limit_ - count)) {
            over = true;
            throw std::length_error("the record is larger than a session may be");
        }
        count += qsizetype(length);
        if (keep_) bytes.append(reinterpret_cast<const char*>(data), qsizetype(length));
    }
    void finish() override {}

    QByteArray bytes;
    qsizetype count = 0;
    bool over = false;

  private:
    qsizetype limit_;
    bool keep_;
};

// Unpacks the record's stream into `sink`; false when it cannot be unpacked.
bool Unpack(QPDFObjectHandle& stream, TBoundedSink& sink) {
    bool attempted = false;
    bool piped = false;
    try {
        piped = stream.pipeStreamData(&sink, &attempted, 0, qpdf_dl_generalized, true);
    } catch (const std::length_error&) {
        // qpdf may let the sink's refusal through rather than end the
        // stream on it: either way the flag says so.
    }
    return piped && attempted && !sink.over;
}

// True when any name in the file, read as PDF reads names (#xx is the byte
// xx), is /XRef, /XRefStm or /ObjStm: the file has cross-reference or object
// streams, or says it has. Only names are looked at: a string or a stream's
// bytes that happen to hold the letters are passed over as a rule.
bool HasPackedObjects(const QByteArray& bytes) {
    const auto regular = [](char c) {
        return !(c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\0' ||
                 c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' ||
                 c == '}' || c == '/' || c == '%');
    };
    const auto hex = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    const qsizetype n = bytes.size();
    for (qsizetype i = bytes.indexOf('/'); i >= 0 && i < n; i = bytes.indexOf('/', i)) {
        std::string name;
        qsizetype j = i + 1;
        // No name looked for is longer than seven letters.
        for (; j < n && regular(bytes[j]) && name.size() <= 7; ++j) {
            if (bytes[j] == '#' && j + 2 < n && hex(bytes[j + 1]) >= 0 && hex(bytes[j + 2]) >= 0) {
                name += char(hex(bytes[j + 1]) * 16 + hex(bytes[j + 2]));
                j += 2;
            } else {
                name += bytes[j];
            }
        }
        if ((j == n || !regular(bytes[j])) &&
            (name == "XRef" || name == "XRefStm" || name == "ObjStm"))
            return true;
        i = j;
    }
    return false;
}

// The attachment entries of the record's name: by the name tree's key or by
// the name the attachment carries, so that a second one under another key
// is counted too.
std::vector<QPDFObjectHandle> RecordEntries(QPDF& doc) {
    std::vector<QPDFObjectHandle> found;
    QPDFObjectHandle names = doc.getRoot().getKey("/Names");
    if (!names.isDictionary()) return found;
    QPDFObjectHandle tree = names.getKey("/EmbeddedFiles");
    if (!tree.isDictionary()) return found;
    QPDFNameTreeObjectHelper files(tree, doc);
    for (auto [key, attached] : files) {
        bool ours = key == kRecordAttachment;
        if (!ours && attached.isDictionary())
            for (const auto& [which, name] : QPDFFileSpecObjectHelper(attached).getFilenames())
                if (name == kRecordAttachment) ours = true;
        if (ours) found.push_back(attached);
    }
    return found;
}

}  // namespace

bool EmbedRecord(QByteArray& pdf, const QByteArray& record, QString* error) {
    try {
        QPDF doc;
        doc.setSuppressWarnings(true);
        doc.processMemoryFile("report", pdf.constData(), std::size_t(pdf.size()));
        QPDFEmbeddedFileDocumentHelper files(doc);
        auto stream = QPDFEFStreamObjectHelper::createEFStream(
            doc, std::string(record.constData(), std::size_t(record.size())));
        stream.setSubtype("application/json");
        auto entry = QPDFFileSpecObjectHelper::createFileSpec(doc, kRecordAttachment, stream);
        entry.setDescription("ProbLab work record");
        files.replaceEmbeddedFile(kRecordAttachment, entry);
        QPDFWriter writer(doc);
        writer.setOutputMemory();
        // The same work gives the same file: no random document identifier.
        writer.setDeterministicID(true);
        writer.write();
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        pdf =
            QByteArray(reinterpret_cast<const char*>(out->getBuffer()), qsizetype(out->getSize()));
    } catch (const std::exception& e) {
        if (error) *error = QString::fromLocal8Bit(e.what());
        return false;
    }
    return true;
}

TEmbeddedRecord ReadEmbeddedRecordFromBytes(const QByteArray& bytes, QByteArray& record,
                                            QString* error) {
    record.clear();
    // qpdf unpacks an object stream or a cross-reference stream whole, with
    // no bound, as soon as an object in it is looked up: a few kilobytes of
    // such a stream can ask for gigabytes. The program's reports have
    // neither (a plain cross-reference table, every object by itself), so
    // a file with one is not one of its reports and is not handed to qpdf.
    if (HasPackedObjects(bytes)) return TEmbeddedRecord::Foreign;
    try {
        QPDF doc;
        doc.setSuppressWarnings(true);
        // A file cut short or patched together is not read as a guess of
        // what it was: every report is written whole.
        doc.setAttemptRecovery(false);
        try {
            doc.processMemoryFile("report", bytes.constData(), std::size_t(bytes.size()));
        } catch (const QPDFExc& e) {
            if (e.getErrorCode() == qpdf_e_password) return TEmbeddedRecord::Encrypted;
            throw;
        }
        if (doc.isEncrypted()) return TEmbeddedRecord::Encrypted;
        const std::vector<QPDFObjectHandle> entries = RecordEntries(doc);
        if (entries.empty()) return TEmbeddedRecord::Missing;
        if (entries.size() > 1) return TEmbeddedRecord::Several;
        QPDFFileSpecObjectHelper attached(entries.front());
        QPDFObjectHandle stream = attached.getEmbeddedFileStream();
        if (!stream.isStream()) return TEmbeddedRecord::Missing;
        // Counted first, then taken at its size: a bomb is refused without
        // ever being held.
        TBoundedSink count{qsizetype{kLargestSessionFile}, false};
        const bool unpacked = Unpack(stream, count);
        if (count.over) return TEmbeddedRecord::TooLarge;
        TBoundedSink sink{count.count, true};
        if (!unpacked || !Unpack(stream, sink)) {
            if (error) *error = PdfRecordText::tr("запись работы в отчёте повреждена");
            return TEmbeddedRecord::Unreadable;
        }
        record = std::move(sink.bytes);
    } catch (const std::bad_alloc&) {
        if (error) *error = PdfRecordText::tr("отчёт не помещается в памяти");
        return TEmbeddedRecord::Unreadable;
    } catch (const std::exception&) {
        if (error) *error = PdfRecordText::tr("отчёт повреждён или записан не полностью");
        return TEmbeddedRecord::Unreadable;
    }
    return TEmbeddedRecord::Found;
}

TEmbeddedRecord ReadEmbeddedRecord(const QString& pdf, QByteArray& record, QString* error) {
    QByteArray bytes;
    switch (ReadWholeFile(pdf, kLargestReport, bytes, error)) {
        case TFileRead::Read:
            break;
        case TFileRead::TooLarge:
            if (error) *error = PdfRecordText::tr("файл больше любого отчёта");
            return TEmbeddedRecord::Unreadable;
        case TFileRead::Missing:
        case TFileRead::NotRegular:
        case TFileRead::Failed:
            return TEmbeddedRecord::Unreadable;
    }
    return ReadEmbeddedRecordFromBytes(bytes, record, error);
}

QString EmbeddedRecordProblem(TEmbeddedRecord result, const QString& error) {
    switch (result) {
        case TEmbeddedRecord::Found:
            return {};
        case TEmbeddedRecord::Missing:
            return PdfRecordText::tr("в отчёте нет записи работы");
        case TEmbeddedRecord::TooLarge:
            return PdfRecordText::tr("вложение больше допустимого");
        case TEmbeddedRecord::Several:
            return PdfRecordText::tr("в отчёте несколько записей работы");
        case TEmbeddedRecord::Encrypted:
            return PdfRecordText::tr("отчёт зашифрован");
        case TEmbeddedRecord::Foreign:
            return PdfRecordText::tr("отчёт записан не этой программой (в нём сжатые объекты)");
        case TEmbeddedRecord::Unreadable:
            return error;
    }
    return error;
}
