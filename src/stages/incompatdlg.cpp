#include "stages/incompatdlg.h"

#include "model/experiment.h"
#include "model/relations.h"
#include "platform/convert.h"

namespace {

constexpr int kFrameWidth = 209;
constexpr int kFrameHeight = 225;

}  // namespace

TIncompatibleDialog::TIncompatibleDialog(QWidget* parent)
    : TRelationStage(tr("Отметьте пары несовместных событий"), true, parent) {
    FinishLayout(kFrameWidth, kFrameHeight);
}

bool TIncompatibleDialog::Relation(QChar x, QChar y) const {
    return AreIncompatible(*CurrentExperiment, x.unicode(), y.unicode());
}

std::string TIncompatibleDialog::TruePairs() const {
    return IncompatiblePairs(*CurrentExperiment);
}

QString TIncompatibleDialog::Statement(QChar x, QChar y) const {
    return tr("%1 несовместно с %2").arg(x).arg(y);
}

QString TIncompatibleDialog::Reason(QChar x, QChar y) const {
    return tr("%1 и %2 несовместны: P(%1%2) = 0").arg(x).arg(y);
}

QString TIncompatibleDialog::DialogRequest(QChar x, QChar y) const {
    const double px = Prob(*CurrentExperiment, x.unicode());
    const double py = Prob(*CurrentExperiment, y.unicode());
    // The sum is rounded to a double before the joint probability comes off.
    const double s = px + py;
    const double sum = s - Prob(*CurrentExperiment, x.unicode(), y.unicode());
    return TRelationStage::DialogRequest(x, y) + x + '+' + y + ';' + FloatToStr(sum) + '|';
}
