#include "shell/pdfrecord.h"

#include <QCoreApplication>
#include <string>

#include "platform/wholefile.h"
#include "shell/pdflibrary.h"
#include "shell/session.h"

namespace {

// The texts of this unit, for Qt's translation tools.
struct PdfRecordText {
    Q_DECLARE_TR_FUNCTIONS(PdfRecordText)
};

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

}  // namespace

bool EmbedRecord(QByteArray& pdf, const QByteArray& record, QString* error) {
    const TPdfLibrary* pdfLibrary = PdfLibrary(error);
    if (!pdfLibrary) return false;
    std::string why;
    if (pdfLibrary->Embed(pdf, record, why)) return true;
    if (error) *error = QString::fromLocal8Bit(why.c_str());
    return false;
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
    const TPdfLibrary* pdfLibrary = PdfLibrary(error);
    if (!pdfLibrary) return TEmbeddedRecord::Unreadable;
    TPdfReadFault fault = TPdfReadFault::None;
    const TEmbeddedRecord found =
        pdfLibrary->Read(bytes, qsizetype{kLargestSessionFile}, record, fault);
    if (found != TEmbeddedRecord::Found) record.clear();
    if (error) switch (fault) {
            case TPdfReadFault::None:
                break;
            case TPdfReadFault::RecordDamaged:
                *error = PdfRecordText::tr("запись работы в отчёте повреждена");
                break;
            case TPdfReadFault::OutOfMemory:
                *error = PdfRecordText::tr("отчёт не помещается в памяти");
                break;
            case TPdfReadFault::Damaged:
                *error = PdfRecordText::tr("отчёт повреждён или записан не полностью");
                break;
        }
    return found;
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
