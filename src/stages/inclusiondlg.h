#pragma once

#include <QString>
#include <array>
#include <memory>

#include "shell/dlgframe.h"

class QCheckBox;
class QLabel;
class TInputDialog;

// Stage "Отношение включения событий": six statements "X влечет Y" to tick
// where true, then the probabilities of the two events of one of them.
class TInclusionDialog : public TDialogFrame {
    Q_OBJECT
  public:
    explicit TInclusionDialog(QWidget* parent = nullptr);
    ~TInclusionDialog() override;

    void Setup() override;
    bool CheckAnswer() override;

    QLabel* Label1;
    std::array<QCheckBox*, 6> CheckBoxes{};
    // Six entries "XY|", entry k on CheckBoxes[k]; entry 0 is always true.
    QString Statements;
    // The dialog of the latest check; a new check replaces it, so a long
    // session does not pile up hidden dialogs.
    std::unique_ptr<TInputDialog> InputDialog;
};
