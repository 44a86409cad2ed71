#pragma once
// A file written whole or not at all: the bytes go to a file beside the
// target, every one of them checked on its way to the disk (a full disk
// fails the write, the buffer's last flush included), and only then does the
// new file take the old one's place. A failed write leaves the old file as it
// was.

#include <QByteArray>
#include <QString>

// `ownerOnly`: the file is readable and writable by its owner alone (files
// that hold a student's name).
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                    bool ownerOnly = false);
