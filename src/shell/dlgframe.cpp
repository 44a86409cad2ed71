/*
 * Holds the default behaviour of a stage: showing it, counting answers, and saving the count with
 * the passed flag. TryFinish leaves the counting to CheckAnswer, so an override has to raise
 * Attempts too for the third wrong answer to bring a new task.
 */
#include "shell/dlgframe.h"

#include <QJsonValue>
#include <algorithm>

TDialogFrame::TDialogFrame(QWidget* parent) : QWidget(parent) {
    setObjectName("DialogFrame");
    resize(320, 240);
}

void TDialogFrame::Activate() {
    show();
    if (!Passed) {
        Setup();
        Attempts = 0;
    }
}

bool TDialogFrame::CheckAnswer() {
    ++Attempts;
    return true;
}

void TDialogFrame::Setup() {}

bool TDialogFrame::TryFinish() {
    if (Passed || CheckAnswer()) {
        hide();
        Passed = true;
        return true;
    }
    if (Attempts > 2) {
        Setup();
        Attempts = 0;
    }
    return false;
}

QJsonObject TDialogFrame::SaveState() const {
    QJsonObject state;
    state.insert(QStringLiteral("attempts"), int(Attempts));
    state.insert(QStringLiteral("passed"), Passed);
    return state;
}

bool TDialogFrame::RestoreState(const QJsonObject& state) {
    const QJsonValue attempts = state.value(QStringLiteral("attempts"));
    const QJsonValue passed = state.value(QStringLiteral("passed"));
    if (!attempts.isDouble() || !passed.isBool()) return false;
    const double a = attempts.toDouble();
    if (a != int(a) || a < 0 || a > 3) return false;
    // Both values have been checked by now, so a refused state, such as 2.5 or 4 attempts, leaves
    // the frame unchanged.
    Attempts = static_cast<std::uint16_t>(a);
    Passed = passed.toBool();
    return true;
}

QString TDialogFrame::ReportHtml() const {
    return {};
}

bool TDialogFrame::RenderChart(QPainter&, const QRectF&) const {
    return false;
}

void TDialogFrame::ResetStage() {
    Passed = false;
}

void TDialogFrame::GrowToHold(int width, int height) {
    const QRect r = childrenRect();
    // QRect::right() is left + width - 1: a child at x 10, 330 wide, gives 339 and needs a width
    // of 340.
    resize(std::max(width, r.right() + 1), std::max(height, r.bottom() + 1));
}
