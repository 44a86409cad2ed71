#include <QCoreApplication>
#include <QDate>
#include <cstdio>

#include "app/classcommands.h"
#include "app/commandline.h"
#include "app/gradecommand.h"
#include "app/reportcommand.h"
#include "platform/application.h"
#include "platform/language.h"
#include "shell/aboutdlg.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/report.h"
#include "shell/session.h"
#include "shell/signalguard.h"
#include "shell/singleinstance.h"

namespace {

void Print(std::FILE* stream, const QString& text) {
    if (text.isEmpty()) return;
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

}  // namespace

int main(int argc, char** argv) {
    // The command line is read before the application object, which it
    // chooses: only one is made in any run. --help, --version and a bad option
    // are answered on a plain core application, without a display, where
    // QApplication would abort; read again there, they speak the user's language.
    SetProgramNames();
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    ParsedCommandLine parsed = ParseCommandLine(arguments, today);
    if (!parsed.Run) {
        QCoreApplication core(argc, argv);
        parsed = ParseCommandLine(arguments, today);
        Print(stdout, parsed.Output);
        Print(stderr, parsed.Errors);
        return parsed.ExitCode;
    }
    Print(stdout, parsed.Output);
    Print(stderr, parsed.Errors);
    const CommandLine& options = parsed.Options;

    if (options.Verify || options.Key) {
        // The teacher's commands read files and print: no window, no display.
        QCoreApplication core(argc, argv);
        SetProgramNames();
        InstallTranslators(options.Language);
        UseLanguageNumbers();
        return options.Verify ? RunVerifyCommand(options.VerifyFiles, options.ClassList)
                              : RunKeyCommand(options.Variant.value_or(0));
    }
    if (options.Grade) {
        // The class sheet is laid out with fonts: a GUI application, offscreen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        TApplication app(argc, argv);
        SetProgramNames();
        InstallTranslators(options.Language);
        UseLanguageNumbers();
        return RunGradeCommand(options.GradeInputs, options.ClassList, options.CsvOut,
                               options.PdfOut);
    }
    if (!options.AssignList.isEmpty()) {
        // Its handout is laid out with fonts: a GUI application, offscreen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        TApplication app(argc, argv);
        SetProgramNames();
        InstallTranslators(options.Language);
        UseLanguageNumbers();
        return RunAssignCommand(options.AssignList, options.Date, options.CsvOut, options.PdfOut);
    }
    if (!options.ReportFile.isEmpty()) {
        // The lab report of a saved work, written without any window, so it
        // needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        TApplication app(argc, argv);
        SetProgramIdentity();
        InstallTranslators(options.Language);
        UseLanguageNumbers();
        return RunReportCommand(options.ReportFile, options.SessionFile);
    }

    TApplication app(argc, argv);
    SetProgramIdentity();
    InstallTranslators(options.Language);
    UseLanguageNumbers();
    EndOnTerminationSignals();
    int code = 0;
    // One copy per work: a second start on the same data folder shows the
    // first one's window and ends.
    TSingleInstance instance(SessionFilePath());
    if (!ClaimTheWork(instance, &code, options.OpenFile)) return code;
    try {
        CreateForms();
        // The saved work first (and the offer to go on with it), then what
        // the command line asks for.
        MainForm->OpenSession(SessionFilePath());
        // A termination signal during the offer ends the program here.
        if (!TerminationRequested()) ApplyCommandLine(options);
        if (!TerminationRequested()) code = app.exec();
    } catch (...) {
        HandleCurrentException();
        code = 1;
    }
    DestroyForms();
    return code;
}
