#pragma once

#include "shell/dlgframe.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TLineChart;
class TStringGrid;

// Stage "Зависимость частоты от числа опытов": the student picks an event and
// lists sample sizes; a run simulates a fresh series of trials for every
// size and plots the event's frequency against the sizes, in table order.
class TGraphFreqDialog : public TDialogFrame {
    Q_OBJECT
  public:
    explicit TGraphFreqDialog(QWidget* parent = nullptr);

    // One run: a new green curve, replacing the shown ones while
    // "Обновлять" is checked.
    void Setup() override;
    void Button1Click();

    QComboBox* ComboBox1;
    QPushButton* Button1;
    QCheckBox* CheckBox1;
    TStringGrid* StringGrid1;
    TLineChart* Chart1;

  private:
    bool running_ = false;
};
