/*
 * Sets up the incompatibility stage by passing its kind and instructions to TRelationStage, then
 * finishes the layout at the drawn frame size.
 */
#include "stages/incompatdlg.h"

namespace {

constexpr int kFrameWidth = 209;
constexpr int kFrameHeight = 225;

}  // namespace

TIncompatibleDialog::TIncompatibleDialog(QWidget* parent)
    : TRelationStage(
          StageKind::Incompatibility,
          tr("Отметьте пары несовместных событий. Каждая проверка с ошибкой, в отметках или "
             "в вероятностях, расходует одну из трёх попыток."),
          parent) {
    FinishLayout(kFrameWidth, kFrameHeight);
}
