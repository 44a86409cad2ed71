// The program's side of bench_startup: the start main() makes, to the first
// window painted, in a program linked as problab is (to the program's own
// libraries alone, not to the benchmark's), so that loading it costs what
// loading problab does. It prints "painted" once the window has been painted
// and ends there. With PROBLAB_STARTUP_SPAWNED set (by bench_startup's
// PROBLAB_STARTUP_PHASES), it prints when each step of its start ended,
// counted from its spawn.
#include <unistd.h>

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/commandline.h"
#include "platform/application.h"
#include "platform/language.h"
#include "shell/aboutdlg.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/session.h"

namespace {

using Clock = std::chrono::steady_clock;
bool printPhases = false;
// When bench_startup spawned this program, on the steady clock (shared by
// the processes of one machine).
Clock::time_point spawned;

void Phase(const char* name) {
    if (printPhases)
        std::fprintf(stderr, "%8.2f ms  program: %s\n",
                     std::chrono::duration<double, std::milli>(Clock::now() - spawned).count(),
                     name);
}

// Ends the program once the first window has been painted: the paint event
// of any widget, and then the turn of the event loop that puts the painted
// window on the screen.
class FirstPaint : public QObject {
  public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!seen_ && e->type() == QEvent::Paint && o->isWidgetType()) {
            seen_ = true;
            Phase("first paint event");
            QTimer::singleShot(0, [] {
                Phase("first window painted");
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                // Nothing after the first window is measured.
                _exit(0);
            });
        }
        return false;
    }

  private:
    bool seen_ = false;
};

}  // namespace

// The program's own start, as main() makes it: the command line read, the
// application, its names, language and windows, the saved work looked for.
int main(int argc, char** argv) {
    if (const char* at = std::getenv("PROBLAB_STARTUP_SPAWNED")) {
        printPhases = true;
        spawned = Clock::time_point(std::chrono::nanoseconds(std::atoll(at)));
    }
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
