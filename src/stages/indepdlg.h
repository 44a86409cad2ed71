#pragma once

#include <QString>
#include <array>

#include "shell/dlgframe.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// Stage "Отношение независимости событий": six rows "X не зависит от Y,
// P(XY)=" to tick where true, each with the probability of the intersection.
class TIndependenceDialog : public TDialogFrame {
    Q_OBJECT
  public:
    explicit TIndependenceDialog(QWidget* parent = nullptr);

    void Setup() override;
    bool CheckAnswer() override;
    void Edit1Change(QLineEdit* sender);

    QLabel* Label1;
    std::array<QCheckBox*, 6> CheckBoxes{};
    std::array<QLineEdit*, 6> Edits{};
    // Six entries "XY|" with X before Y, entry k on row k; entry 0 is always
    // an independent pair.
    QString Statements;
};
