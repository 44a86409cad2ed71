// The module of the PDF libraries (shell/pdflibrary.h): the calls into qpdf
// and Poppler, nothing of the program's own.

// This code holds qpdf's objects in std::shared_ptr only: no PointerHolder.
#define POINTERHOLDER_TRANSITION 4
#include "shell/pdflibrary.h"

#include <poppler-qt6.h>
#include <qpdf/Constants.h>

#include <QRectF>
#include <algorithm>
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

namespace {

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

bool Embed(QByteArray& pdf, const QByteArray& record, std::string& error) {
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
        error = e.what();
        return false;
    }
    return true;
}

TEmbeddedRecord Read(const QByteArray& bytes, qsizetype limit, QByteArray& record,
                     TPdfReadFault& fault) {
    fault = TPdfReadFault::None;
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
        TBoundedSink count{limit, false};
        const bool unpacked = Unpack(stream, count);
        if (count.over) return TEmbeddedRecord::TooLarge;
        TBoundedSink sink{count.count, true};
        if (!unpacked || !Unpack(stream, sink)) {
            fault = TPdfReadFault::RecordDamaged;
            return TEmbeddedRecord::Unreadable;
        }
        record = std::move(sink.bytes);
    } catch (const std::bad_alloc&) {
        fault = TPdfReadFault::OutOfMemory;
        return TEmbeddedRecord::Unreadable;
    } catch (const std::exception&) {
        fault = TPdfReadFault::Damaged;
        return TEmbeddedRecord::Unreadable;
    }
    return TEmbeddedRecord::Found;
}

// What the pages of a report hold as text, page after page, without the
// footer of each page (its last line: the program, the student and the page
// number).
bool PagesText(const QString& pdf, QString& text) {
    text.clear();
    const std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(pdf);
    if (!doc || doc->isLocked()) return false;
    for (int i = 0; i < doc->numPages(); ++i) {
        const std::unique_ptr<Poppler::Page> page = doc->page(i);
        if (!page) return false;
        const std::vector<std::unique_ptr<Poppler::TextBox>> boxes = page->textList();
        qreal footer = -1;
        for (const auto& b : boxes) footer = std::max(footer, b->boundingBox().center().y());
        for (const auto& b : boxes) {
            const QRectF r = b->boundingBox();
            if (r.bottom() >= footer && r.top() <= footer) continue;
            text += b->text();
        }
    }
    return true;
}

const TPdfLibrary kLibrary{&Embed, &Read, &PagesText};

}  // namespace

extern "C" __attribute__((visibility("default"))) const TPdfLibrary* problab_pdf_library() {
    return &kLibrary;
}
