#include "stages/indepdlg.h"

#include <QLabel>

TIndependenceDialog::TIndependenceDialog(QWidget* parent) : TDialogFrame(parent) {
    auto* label = new QLabel(QStringLiteral("Отношение независимости событий"), this);
    label->setObjectName("StageName");
    label->adjustSize();
    FitToContents();
}
