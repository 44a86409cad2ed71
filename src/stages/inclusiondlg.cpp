#include "stages/inclusiondlg.h"

#include <QGridLayout>

namespace {

// The drawn frame; its boxes stood 16 pixels in from its edge.
constexpr int kFrameWidth = 183;
constexpr int kFrameHeight = 233;
constexpr int kBoxIndent = 16;

}  // namespace

TInclusionDialog::TInclusionDialog(QWidget* parent)
    : TRelationStage(
          StageKind::Inclusion,
          tr("Отметьте правильные утверждения. Каждая проверка с ошибкой, в отметках или в "
             "вероятностях, расходует одну из трёх попыток."),
          parent) {
    Rows->setContentsMargins(kBoxIndent, 0, 0, 0);
    FinishLayout(kFrameWidth, kFrameHeight);
}
