// The program's side of bench_startup: the start main() makes, to the first
// window painted, in a program linked as problab is (to the program's own
// libraries alone, not to the benchmark's), so that loading it costs what
// loading problab does. It prints "painted" once the window has been painted
// and ends there. With PROBLAB_STARTUP_SPAWNED set (by bench_startup's
// PROBLAB_STARTUP_PHASES), it prints when each step of its start ended,
// counted from its spawn.
#include <QApplication>
#include <QDate>

#include "app/commandline.h"
#include "platform/application.h"
#include "platform/language.h"
#include "shell/aboutdlg.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/session.h"
#include "startupchild.h"

using startupchild::FirstPaint;
using startupchild::Phase;

// The program's own start, as main() makes it: the command line read, the
// application, its names, language and windows, the saved work looked for.
int main(int argc, char** argv) {
    startupchild::BeginPhases("program");
    Phase("main");
    SetProgramNames();
    QStringList arguments{QStringLiteral("problab")};
    const ParsedCommandLine parsed =
        ParseCommandLine(arguments, QDate::currentDate().toString(Qt::ISODate));
    Phase("command line");
    TApplication app(argc, argv);
    Phase("application");
    FirstPaint watch;
    app.installEventFilter(&watch);
    SetProgramIdentity();
    Phase("identity");
    InstallTranslators(parsed.Options.Language);
    Phase("translators");
    CreateForms();
    Phase("windows");
    MainForm->OpenSession(SessionFilePath());
    ApplyCommandLine(parsed.Options);
    Phase("saved work");
    return app.exec();
}
