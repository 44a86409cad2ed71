#include <QCoreApplication>
#include <QDate>
#include <cstdio>
#include <cstdlib>

#include "app/classcommands.h"
#include "app/commandline.h"
#include "app/gradecommand.h"
#include "app/reportcommand.h"
#include "app/variantcommands.h"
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

QString NoDisplayText() {
    return QCoreApplication::translate(
        "Main", "problab: нет дисплея: запустите в графическом сеансе или с --report/--verify");
}

// The language asked for on the command line, for the one message said
// while the application is being made.
QString RequestedLanguage;

// Qt ends a program whose display cannot be reached with an abort; the
// student is told why instead, and the program ends with 1 like any other
// failure to start.
void EndWithoutDisplay(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        std::fputs((message + QChar('\n')).toLocal8Bit().constData(), stderr);
        return;
    }
    InstallTranslators(RequestedLanguage);
    Print(stderr, NoDisplayText() + QChar('\n'));
    std::_Exit(1);
}

// No display is named at all (on a system whose windows go through X11 or
// Wayland): not worth trying to reach one.
bool NoDisplayNamed() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return false;
    return qgetenv("DISPLAY").isEmpty() && qgetenv("WAYLAND_DISPLAY").isEmpty();
#else
    return false;
#endif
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

    if (options.ExportVariant || !options.CheckVariant.isEmpty()) {
        QCoreApplication core(argc, argv);
        SetProgramNames();
        InstallTranslators(options.Language);
        return options.ExportVariant ? RunExportVariant(*options.ExportVariant)
                                     : RunCheckVariant(options.CheckVariant, options.Json);
    }
    if (options.Key) {
        // The answer key is printed: no window, no display.
        QCoreApplication core(argc, argv);
        SetProgramNames();
        InstallTranslators(options.Language);
        UseLanguageNumbers();
        if (!options.Code.isEmpty())
            return RunStudentKeyCommand(options.Student, options.Code, options.VariantFromFile);
        return RunKeyCommand(options.Variant.value_or(0));
    }
    if (options.Verify) {
        // A report's pages are held against the report of its record, laid
        // out by the stages' views: a GUI application, offscreen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        TApplication app(argc, argv);
        SetProgramNames();
        InstallTranslators(options.Language);
        UseLanguageNumbers();
        return RunVerifyCommand(options.VerifyFiles, options.ClassList);
    }
    if (options.Grade) {
        // The class sheet is laid out with fonts: a GUI application, offscreen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        TApplication app(argc, argv);
        SetProgramNames();
        InstallTranslators(options.Language);
        UseLanguageNumbers();
        return RunGradeCommand(options.GradeInputs, options.ClassList, options.CsvOut,
                               options.PdfOut, {options.Points, options.ReportsDir});
    }
    if (!options.AssignList.isEmpty()) {
        // Its handout is laid out with fonts: a GUI application, offscreen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        TApplication app(argc, argv);
        SetProgramNames();
        InstallTranslators(options.Language);
        UseLanguageNumbers();
        return RunAssignCommand(options.AssignList, options.Date, options.CsvOut, options.PdfOut,
                                options.AssignVariants, options.Vary);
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

    if (NoDisplayNamed()) {
        QCoreApplication core(argc, argv);
        SetProgramNames();
        InstallTranslators(options.Language);
        Print(stderr, NoDisplayText() + QChar('\n'));
        return 1;
    }
    RequestedLanguage = options.Language;
    const QtMessageHandler previous = qInstallMessageHandler(EndWithoutDisplay);
    TApplication app(argc, argv);
    qInstallMessageHandler(previous);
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
