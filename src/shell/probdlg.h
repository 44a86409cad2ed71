#pragma once
// The modal dialog in which the student picks one of the built-in variants.

#include <QDialog>
#include <QObject>

#include "model/experiment.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// Attached to each list item; points into the catalogue, owns nothing.
class TExperimentPointer : public QObject {
    Q_OBJECT
  public:
    TExperimentPointer(const TExperiment* experiment, QObject* parent)
        : QObject(parent), Experiment(experiment) {}
    const TExperiment* Experiment;
};

class TProblemsDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TProblemsDlg(QWidget* parent = nullptr);

    // The variant of the item last selected; null until the first selection.
    const TExperiment* SelectedExperiment = nullptr;
    // The variant a code of the student's own numbers drew; SelectedExperiment
    // points to it while that code is typed.
    TExperimentPtr DrawnExperiment;

    QListWidget* ListBox1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    // A student's name assigns the variant (and the generator's seed) by the
    // name and the date; the list is then locked on it. Empty: free choice.
    QLabel* StudentLabel;
    QLineEdit* StudentEdit;
    // Says before anything happens that the name assigns the variant, and
    // lets the student keep a variant picked in the list: picking one by
    // hand clears it, so a name typed afterwards changes nothing until the
    // student ticks it again.
    QCheckBox* AssignByName;
    QLabel* AssignedLabel;
    // The code of a class list, with the name it was given to: it gives the
    // variant and the seed, and only with that name.
    QLabel* CodeLabel;
    QLineEdit* CodeEdit;
    // The date the assignment is made for (YYYY-MM-DD): today, unless set.
    QString AssignmentDate;

    void ListBox1Click();
    void StudentEditChange();
    // Fills in the student's name as if typed, for the given date.
    void SetStudent(const QString& name, const QString& isoDate);
    // With a student's name, records the student and seeds the generator
    // with the assigned seed before closing.
    void accept() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The list is being moved to an assigned variant, not by the student.
    bool assigning_ = false;
};
