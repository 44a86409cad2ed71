#include <QCoreApplication>
#include <QDate>
#include <cstdio>

#include "app/commandline.h"
#include "platform/application.h"
#include "platform/language.h"
#include "shell/aboutdlg.h"
#include "shell/forms.h"

namespace {

void Print(std::FILE* stream, const QString& text) {
    if (text.isEmpty()) return;
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

}  // namespace

int main(int argc, char** argv) {
    // The command line is read on a plain core application: --help, --version
    // and a bad option answer without a display, where QApplication would abort.
    ParsedCommandLine parsed;
    {
        QCoreApplication core(argc, argv);
        SetProgramNames();
        parsed = ParseCommandLine(QCoreApplication::arguments(),
                                  QDate::currentDate().toString(Qt::ISODate));
    }
    Print(stdout, parsed.Output);
    Print(stderr, parsed.Errors);
    if (!parsed.Run) return parsed.ExitCode;
    const CommandLine& options = parsed.Options;

    if (!options.ReportFile.isEmpty()) {
        // The lab report without the windows: the report module's writer.
        if (ReportWriter write = CommandLineReportWriter()) return write(argc, argv, options);
        Print(stderr, QCoreApplication::translate(
                          "CommandLine", "problab: --report: отчёты этой сборкой не пишутся\n"));
        return kUsageError;
    }

    TApplication app(argc, argv);
    SetProgramIdentity();
    InstallTranslators(options.Language);
    int code = 0;
    try {
        CreateForms();
        ApplyCommandLine(options);
        code = app.exec();
    } catch (...) {
        HandleCurrentException();
        code = 1;
    }
    DestroyForms();
    return code;
}
