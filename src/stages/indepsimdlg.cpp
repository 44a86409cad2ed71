#include "stages/indepsimdlg.h"

#include <QLabel>

TIndependenceSimDialog::TIndependenceSimDialog(QWidget* parent) : TInlcusionsSimDialog(parent) {
    auto* label = findChild<QLabel*>("StageName");
    label->setText(QStringLiteral("Свойство произведения частот"));
    label->adjustSize();
    FitToContents();
}
