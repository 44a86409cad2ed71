#pragma once

#include <cstdint>

#include "shell/dlgframe.h"

class QLabel;
class QLineEdit;

// Stage "Вычисление вероятности события": names one of the six events and
// asks for its probability, typed as an expression or a fraction.
class TCalcProbDialg : public TDialogFrame {
    Q_OBJECT
  public:
    explicit TCalcProbDialg(QWidget* parent = nullptr);

    void Setup() override;
    bool CheckAnswer() override;
    void Edit1Change();

    QLabel* Label1;
    QLineEdit* Edit1;
    // The event asked for is 'A' + EventIndex.
    std::int8_t EventIndex = 0;
};
