#include "stages/inclsimdlg.h"

#include <QLabel>

TInlcusionsSimDialog::TInlcusionsSimDialog(QWidget* parent) : TDialogFrame(parent) {
    auto* label = new QLabel(QStringLiteral("Свойство монотонности частот"), this);
    label->setObjectName("StageName");
    label->adjustSize();
    FitToContents();
}
