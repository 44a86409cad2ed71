#pragma once

#include <QString>
#include <array>
#include <memory>

#include "shell/dlgframe.h"

class QCheckBox;
class QLabel;
class TInputDialog;

// Stage "Отношение несовместности событий": six statements "X несовместно с Y"
// to tick where true, then the probabilities of two events and of their sum.
class TIncompatibleDialog : public TDialogFrame {
    Q_OBJECT
  public:
    explicit TIncompatibleDialog(QWidget* parent = nullptr);
    ~TIncompatibleDialog() override;

    void Setup() override;
    bool CheckAnswer() override;

    QLabel* Label1;
    std::array<QCheckBox*, 6> CheckBoxes{};
    // Six entries "XY|" with X before Y, entry k on CheckBoxes[k]; entry 0 is
    // always true.
    QString Statements;
    // The dialog of the latest check; a new check replaces it.
    std::unique_ptr<TInputDialog> InputDialog;
};
