#include "stages/calcprobdlg.h"

#include <QLabel>

TCalcProbDialg::TCalcProbDialg(QWidget* parent) : TDialogFrame(parent) {
    auto* label = new QLabel(QStringLiteral("Вычисление вероятности события"), this);
    label->setObjectName("StageName");
    label->adjustSize();
    FitToContents();
}
