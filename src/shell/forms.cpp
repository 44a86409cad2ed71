#include "shell/forms.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <memory>

#include "calculator/calcform.h"
#include "platform/icons.h"
#include "ratcalc/evaluator.h"
#include "shell/mainform.h"
#include "shell/probdlg.h"
#include "shell/windowplace.h"
#include "shell/windowplacement.h"

TMainForm* MainForm = nullptr;
TProblemsDlg* ProblemsDlg = nullptr;
TForm3* Form3 = nullptr;

namespace {

// The main window is top-level, so nothing in Qt's tree owns it; the dialog
// and the calculator are its children, destroyed here before it.
std::unique_ptr<TMainForm> mainForm;
std::unique_ptr<TProblemsDlg> problemsDlg;
std::unique_ptr<TForm3> form3;

// The evaluator's messages are lines of the work: the main window journals
// them under the current stage.
void NoteToProgressTree(const std::string& utf8) {
    if (mainForm) mainForm->AddProgressNote(QString::fromStdString(utf8));
}

// Turns the event loop, taking no input, until `window` has been painted on
// the screen (or for a moment at most, should the display never show it).
void AwaitFirstPaint(QWidget* window) {
    class PaintSeen : public QObject {
      public:
        bool seen = false;

      protected:
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) seen = true;
            return false;
        }
    } watch;
    window->installEventFilter(&watch);
    QElapsedTimer clock;
    clock.start();
    // Neither input nor sockets (a signal to end, say) are taken: they wait
    // for the program's event loop, which has everything to answer them.
    const auto only = QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers;
    while (!watch.seen && clock.elapsed() < 250) QCoreApplication::processEvents(only, 5);
    window->removeEventFilter(&watch);
    // What the paint left to do (the window put on the screen) is done too.
    QCoreApplication::processEvents(only);
}

}  // namespace

void CreateForms() {
    UseProgramSettings();
    mainForm = std::make_unique<TMainForm>();
    MainForm = mainForm.get();
    form3 = std::make_unique<TForm3>(MainForm);
    Form3 = form3.get();
    // A tool window of the main window: it stays above it, goes with it
    // when it is minimised and carries the program's icon.
    Form3->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Form3->setWindowIcon(MakeIcon(ActionPicture::Program));
    Form3->winId();
    SetNoteSink(&NoteToProgressTree);
    MainForm->PlaceOnScreen();
    MainForm->show();
    // No stage is shown before a variant is chosen: the stages, the larger
    // part of the windows' making, are built once the student already sees
    // the window, before anything can act on them, and so is the selection
    // dialog, with the built-in variants it lists (the first to load them).
    // The calculator follows: its place keeps the probability stage's
    // answer fields clear.
    AwaitFirstPaint(MainForm);
    problemsDlg = std::make_unique<TProblemsDlg>(MainForm);
    ProblemsDlg = problemsDlg.get();
    MainForm->CreateStages();
    MainForm->PlaceCalculator();
    MainForm->KeepOnScreen();
    if (MainForm->Placement()->CalculatorOpensAtStart()) {
        Form3->show();
        MainForm->KeepOnScreen();
    }
}

void DestroyForms() {
    SetNoteSink(nullptr);
    form3.reset();
    Form3 = nullptr;
    problemsDlg.reset();
    ProblemsDlg = nullptr;
    mainForm.reset();
    MainForm = nullptr;
}
