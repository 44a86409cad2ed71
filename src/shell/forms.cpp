#include "shell/forms.h"

#include <memory>

#include "ratcalc/calcform.h"
#include "ratcalc/evaluator.h"
#include "shell/mainform.h"
#include "shell/probdlg.h"

TMainForm* MainForm = nullptr;
TProblemsDlg* ProblemsDlg = nullptr;
TForm3* Form3 = nullptr;

namespace {

// The windows are top-level, so nothing in Qt's tree owns them.
std::unique_ptr<TMainForm> mainForm;
std::unique_ptr<TProblemsDlg> problemsDlg;
std::unique_ptr<TForm3> form3;

void NoteToProgressTree(const std::string& utf8) {
    AddProgressNote(QString::fromStdString(utf8));
}

}  // namespace

void CreateForms() {
    mainForm = std::make_unique<TMainForm>();
    MainForm = mainForm.get();
    problemsDlg = std::make_unique<TProblemsDlg>(MainForm);
    ProblemsDlg = problemsDlg.get();
    form3 = std::make_unique<TForm3>();
    Form3 = form3.get();
    SetNoteSink(&NoteToProgressTree);
    MainForm->show();
    Form3->show();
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
