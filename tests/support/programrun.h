#pragma once
// The program as the command-line tests run it: built beside them, started
// in Russian, its status and both outputs taken whole; and a PDF's text as
// pdftotext reads it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace programrun {

inline QString Program() {
    return QDir(QCoreApplication::applicationDirPath()).filePath("../src/problab");
}

struct TRun {
    int status = -1;
    QString out, err;
};

inline TRun RunProgram(const QStringList& arguments) {
    QProcess p;
    p.start(Program(), QStringList{"--lang", "ru"} + arguments);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

inline QString PdfText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << qPrintable(QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace programrun
