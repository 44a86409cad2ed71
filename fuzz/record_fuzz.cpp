// libFuzzer target: any bytes as a handed-in work, a report PDF with its
// record or a session file, read as --verify and --grade read it. No crash,
// no hang, no exception out of the reader, no record unpacked past the
// session limit; a work said to be verified is one whose record reads back
// and replays the same.
#include <QByteArray>
#include <QJsonDocument>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "shell/pdfrecord.h"
#include "shell/session.h"
#include "shell/verify.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (bytes.startsWith("%PDF-")) {
        QByteArray record;
        QString error;
        const TEmbeddedRecord found = ReadEmbeddedRecordFromBytes(bytes, record, &error);
        if (record.size() > kLargestSessionFile) std::abort();
        if (found != TEmbeddedRecord::Found && !record.isEmpty()) std::abort();
        if (found == TEmbeddedRecord::Unreadable && error.isEmpty()) std::abort();
        if (found != TEmbeddedRecord::Found && EmbeddedRecordProblem(found, error).isEmpty())
            std::abort();
    }
    const TWorkCheck check = CheckWorkBytes(bytes);
    switch (check.status) {
        case TWorkCheck::Status::Verified: {
            if (!check.reason.isEmpty() || !check.saved.Work.JournaledFromStart()) std::abort();
            // Verified twice over: the work as read replays the same again.
            if (CheckSavedWork(check.saved).status != TWorkCheck::Status::Verified) std::abort();
            break;
        }
        case TWorkCheck::Status::NotVerified:
        case TWorkCheck::Status::Unreadable:
            if (check.reason.isEmpty()) std::abort();
            break;
    }
    return 0;
}
