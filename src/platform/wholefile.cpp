#include "platform/wholefile.h"

#include <QSaveFile>

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error, bool ownerOnly) {
    QSaveFile file(path);
    // commit() alone does not tell of a failed flush of what the file still
    // buffers: the flush is checked first.
    const bool ok =
        file.open(QIODevice::WriteOnly) &&
        (!ownerOnly || file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) &&
        file.write(bytes) == bytes.size() && file.flush() && file.commit();
    if (!ok && error) *error = file.errorString();
    return ok;
}
