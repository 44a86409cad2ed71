// The program's windows for the accessibility check: started as the program
// starts them, on variant 1, and moved on by lines read from standard input,
// so that the check on the accessibility bus can look at every stage and
// dialog. Each command is answered "ok" once the windows have settled.
//   stage N      goes on to stage N (the judging stages before it passed)
//   finish       goes on past the last stage, to the summary
//   calculator   shows the calculator
//   choose       opens the variant dialog; "close" closes it
//   about        opens the About box; "close" closes it
//   question     opens the probability question of a relation stage
//   outcomes     opens the outcomes of the current stage's experiment, B marked
//   focus NAME   puts the focus on the main window's control of that object name
//                (a control the bus gives no way to focus, such as a table)
//   quit         ends
#include <QAction>
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <string>

#include "model/labshape.h"
#include "model/random.h"
#include "platform/application.h"
#include "shell/aboutdlg.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/probdlg.h"
#include "stagekit/dlgframe.h"
#include "stagekit/inputdlg.h"

namespace {

void Answer(const std::string& what) {
    QCoreApplication::processEvents();
    std::printf("ok %s\n", what.c_str());
    std::fflush(stdout);
}

void GoOnTo(int stage) {
    while (MainForm->Work.Stage < stage && !MainForm->Work.Finished()) {
        if (Judges(MainForm->Work.Stage)) MainForm->CurrentFrame->Record().Passed = true;
        MainForm->NavigNextExecute();
    }
}

void Run(const std::string& line) {
    if (line.rfind("stage ", 0) == 0) {
        GoOnTo(std::stoi(line.substr(6)));
    } else if (line == "finish") {
        GoOnTo(kStageCount);
    } else if (line == "calculator") {
        MainForm->CalcShowExecute();
    } else if (line == "choose") {
        QTimer::singleShot(0, [] { ProblemsDlg->exec(); });
        QTimer::singleShot(200, [line] { Answer(line); });
        return;
    } else if (line == "about") {
        QTimer::singleShot(0, [] { MainForm->findChild<QAction*>("HelpAbout")->trigger(); });
        QTimer::singleShot(200, [line] { Answer(line); });
        return;
    } else if (line == "question") {
        auto* dialog = new TInputDialog(MainForm->CurrentFrame);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->Request = QStringLiteral("B;0.3125|D;0.25|B+D;0.5625|");
        dialog->FormActivate();
        dialog->show();
    } else if (line == "outcomes") {
        MainForm->CurrentFrame->ShowOutcomes('B');
    } else if (line.rfind("focus ", 0) == 0) {
        if (auto* w = MainForm->findChild<QWidget*>(QString::fromStdString(line.substr(6)))) {
            MainForm->activateWindow();
            w->setFocus(Qt::OtherFocusReason);
        }
    } else if (line == "manual") {
        MainForm->findChild<QAction*>("HelpManual")->trigger();
    } else if (line == "close") {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TInputDialog*>(w) || w->objectName() == "ManualWindow" ||
                w->objectName() == "OutcomesView")
                w->close();
    } else if (line == "quit") {
        QCoreApplication::exit(0);
    }
    Answer(line);
}

}  // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    SetProgramIdentity();
    CreateForms();
    SeedRandom(1);
    MainForm->show();
    MainForm->StartVariant(0);
    MainForm->activateWindow();
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            input.setEnabled(false);
            QCoreApplication::exit(0);
            return;
        }
        Run(line);
    });
    Answer("started");
    const int code = app.exec();
    DestroyForms();
    return code;
}
