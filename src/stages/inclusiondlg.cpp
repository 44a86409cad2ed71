#include "stages/inclusiondlg.h"

#include <QGridLayout>

#include "model/experiment.h"
#include "model/relations.h"

namespace {

// The drawn frame; its boxes stood 16 pixels in from its edge.
constexpr int kFrameWidth = 183;
constexpr int kFrameHeight = 233;
constexpr int kBoxIndent = 16;

}  // namespace

TInclusionDialog::TInclusionDialog(QWidget* parent)
    : TRelationStage(tr("Отметьте правильные утверждения"), false, parent) {
    Rows->setContentsMargins(kBoxIndent, 0, 0, 0);
    FinishLayout(kFrameWidth, kFrameHeight);
}

bool TInclusionDialog::Relation(QChar x, QChar y) const {
    return Implies(*CurrentExperiment, x.unicode(), y.unicode());
}

std::string TInclusionDialog::TruePairs() const {
    return CurrentExperiment->Inclusions;
}

QString TInclusionDialog::Statement(QChar x, QChar y) const {
    return tr("%1 влечет %2").arg(x).arg(y);
}

QString TInclusionDialog::Reason(QChar x, QChar y) const {
    return tr("%1 влечет %2, так как P(%1%2) = P(%1)").arg(x).arg(y);
}
