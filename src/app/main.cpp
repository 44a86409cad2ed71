#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDate>
#include <QSocketNotifier>
#include <csignal>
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

namespace {

void Print(std::FILE* stream, const QString& text) {
    if (text.isEmpty()) return;
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

int signalSockets[2] = {-1, -1};

void OnTerminationSignal(int) {
    const char byte = 1;
    if (::write(signalSockets[1], &byte, 1) < 0) {
    }
}

// SIGTERM (the end of a desktop session, kill) and SIGINT (Ctrl+C in the
// terminal that started the program) end the event loop, so that the program
// saves the work, closes its windows and cleans up rather than dying in the
// middle. The handler only writes a byte; the event loop reads it.
void EndOnTerminationSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) return;
    auto* notifier =
        new QSocketNotifier(signalSockets[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        if (::read(signalSockets[0], &byte, 1) < 0) {
        }
        // No question at the end of a desktop session: the work is saved as
        // it stands and goes on at the next start. exit(), not quit(): quit
        // would ask every window to close, and the main window asks first.
        if (MainForm) MainForm->SaveSession();
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = &OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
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
    try {
        CreateForms();
        // The saved work first (and the offer to go on with it), then what
        // the command line asks for.
        MainForm->OpenSession(SessionFilePath());
        ApplyCommandLine(options);
        code = app.exec();
    } catch (...) {
        HandleCurrentException();
        code = 1;
    }
    DestroyForms();
    return code;
}
