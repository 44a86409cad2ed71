#pragma once
// The "О программе" box (version, licence, the seed of the session) and what
// identifies the program to the desktop.

#include <QDialog>
#include <QString>

class QAction;
class QDialogButtonBox;
class QLabel;

// The version of this build, e.g. "1.0.0".
QString ProgramVersion();

// The application's name, organisation (where QSettings keeps the settings)
// and version; needs only a QCoreApplication.
void SetProgramNames();

// SetProgramNames, the desktop entry ("org.problab.ProbLab", so
// that docks match the windows to their launcher) and the icon of every
// window that has none of its own. Called once the application exists.
void SetProgramIdentity();

class TAboutDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutDlg(QWidget* parent = nullptr);

    // The program's icon, drawn for the size it is shown at, beside the title.
    QLabel* IconLabel;
    QLabel* TitleLabel;
    QLabel* VersionLabel;
    // The seed of the session, and the student and the date of an assigned variant.
    QLabel* SeedLabel;
    QLabel* LicenceLabel;
    QDialogButtonBox* Buttons;
};

// The action "О программе" of the main window; it opens the box modally.
QAction* MakeAboutAction(QWidget* owner);
