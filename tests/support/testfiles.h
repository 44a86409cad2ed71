#pragma once
// Small file helpers of the tests that make and look at files by hand.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>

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

// Expects `check` to give 0 as a user without rights on the files it makes:
// the test's own user, or, where the tests run as root (whom no mode keeps
// out), the user nobody in a child process.
inline void ExpectZeroWithoutRights(const std::function<int()>& check) {
    if (::getuid() != 0) {
        EXPECT_EQ(check(), 0);
        return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(9);
        ::_exit(check());
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace testfiles
