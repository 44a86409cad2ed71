#pragma once
// The modal dialog in which the student picks one of the 18 variants.

#include <QDialog>
#include <QObject>

#include "model/experiment.h"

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

    QListWidget* ListBox1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void ListBox1Click();

  protected:
    void showEvent(QShowEvent* event) override;
};
