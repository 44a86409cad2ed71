#include "stages/inclusiondlg.h"

#include <QLabel>

TInclusionDialog::TInclusionDialog(QWidget* parent) : TDialogFrame(parent) {
    auto* label = new QLabel(QStringLiteral("Отношение включения событий"), this);
    label->setObjectName("StageName");
    label->adjustSize();
    FitToContents();
}
