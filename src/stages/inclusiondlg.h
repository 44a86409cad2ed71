#pragma once

#include "shell/dlgframe.h"

// Stage "Отношение включения событий": keeps the base behaviour for now and shows its name.
class TInclusionDialog : public TDialogFrame {
    Q_OBJECT
  public:
    explicit TInclusionDialog(QWidget* parent = nullptr);
};
