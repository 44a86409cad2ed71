#include "shell/forms.h"

#include <memory>

#include "calculator/calcform.h"
#include "platform/icons.h"
#include "ratcalc/evaluator.h"
#include "shell/mainform.h"
#include "shell/probdlg.h"
#include "shell/windowplace.h"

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

}  // namespace

void CreateForms() {
    UseProgramSettings();
    mainForm = std::make_unique<TMainForm>();
    MainForm = mainForm.get();
    problemsDlg = std::make_unique<TProblemsDlg>(MainForm);
    ProblemsDlg = problemsDlg.get();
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
    MainForm->PlaceCalculator();
    Form3->show();
    MainForm->KeepOnScreen();
}

void DestroyForms() {
    SetNoteSink(nullptr);
    form3.reset();
    Form3 = nullptr;
    problemsDlg.reset();
    ProblemsDlg = nullptr;
    mainForm.reset();
    MainForm = nullptr;
    CurrentExperiment = nullptr;
}
