#pragma once
// Small file helpers of the tests that make and look at files by hand.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace testfiles {

// The path as the system calls take it.
inline QByteArray Name(const QString& path) {
    return QFile::encodeName(path);
}

// Writes the bytes whole; false when they could not be.
inline bool Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The file's bytes, or none when it cannot be read.
inline QByteArray Get(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace testfiles
