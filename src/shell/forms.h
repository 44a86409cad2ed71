#pragma once
// The program's three windows, created at start-up: the main window and the
// calculator before the main window is first shown, the selection dialog
// right after it has been painted.

class TMainForm;
class TProblemsDlg;
class TForm3;

extern TMainForm* MainForm;
extern TProblemsDlg* ProblemsDlg;
extern TForm3* Form3;

// Creates the main window (seeding the generator), the selection dialog and
// the calculator, shows the main window and the calculator, and sends the
// evaluator's messages to the progress tree.
void CreateForms();
void DestroyForms();
