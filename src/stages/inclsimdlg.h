#pragma once

#include "shell/dlgframe.h"

// Stage "Свойство монотонности частот": keeps the base behaviour for now and shows its name.
class TInlcusionsSimDialog : public TDialogFrame {
    Q_OBJECT
  public:
    explicit TInlcusionsSimDialog(QWidget* parent = nullptr);
};
