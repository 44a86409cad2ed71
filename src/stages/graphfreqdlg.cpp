#include "stages/graphfreqdlg.h"

#include <QLabel>

TGraphFreqDialog::TGraphFreqDialog(QWidget* parent) : TDialogFrame(parent) {
    auto* label = new QLabel(QStringLiteral("Зависимость частоты от числа опытов"), this);
    label->setObjectName("StageName");
    label->adjustSize();
    FitToContents();
}
