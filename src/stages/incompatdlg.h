#pragma once

#include "shell/dlgframe.h"

// Stage "Отношение несовместности событий": keeps the base behaviour for now and shows its name.
class TIncompatibleDialog : public TDialogFrame {
    Q_OBJECT
  public:
    explicit TIncompatibleDialog(QWidget* parent = nullptr);
};
