#include "stages/incompatdlg.h"

#include <QLabel>

TIncompatibleDialog::TIncompatibleDialog(QWidget* parent) : TDialogFrame(parent) {
    auto* label = new QLabel(QStringLiteral("Отношение несовместности событий"), this);
    label->setObjectName("StageName");
    label->adjustSize();
    FitToContents();
}
