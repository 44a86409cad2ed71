#include "stages/incompatsimdlg.h"

#include <QLabel>

TIncompatSimDialog::TIncompatSimDialog(QWidget* parent) : TInlcusionsSimDialog(parent) {
    auto* label = findChild<QLabel*>("StageName");
    label->setText(QStringLiteral("Свойство сложения частот"));
    label->adjustSize();
    FitToContents();
}
