#include "stagekit/dlgframe.h"

#include <QJsonValue>
#include <QLayout>
#include <algorithm>

TDialogFrame::TDialogFrame(QWidget* parent) : QWidget(parent) {
    setObjectName("DialogFrame");
    resize(320, 240);
}

void TDialogFrame::Activate() {
    show();
    if (!Passed && !(Posed && KeepsTaskWhenLeft())) {
        Setup();
        Attempts = 0;
        Posed = true;
        emit StateChanged();
    }
}

bool TDialogFrame::CheckAnswer() {
    ++Attempts;
    ++AttemptsUsed;
    return true;
}

void TDialogFrame::Setup() {}

bool TDialogFrame::TryFinish() {
    if (Passed) {
        hide();
        return true;
    }
    if (CheckAnswer()) {
        hide();
        Passed = true;
        emit StateChanged();
        return true;
    }
    if (Attempts > 2) {
        RenewTask();
        Attempts = 0;
        Posed = true;
    }
    emit StateChanged();
    return false;
}

void TDialogFrame::RenewTask() {
    Setup();
}

QJsonObject TDialogFrame::SaveState() const {
    QJsonObject state;
    state.insert(QStringLiteral("attempts"), int(Attempts));
    state.insert(QStringLiteral("passed"), Passed);
    state.insert(QStringLiteral("posed"), Posed);
    state.insert(QStringLiteral("attemptsUsed"), double(AttemptsUsed));
    return state;
}

bool TDialogFrame::RestoreState(const QJsonObject& state) {
    const QJsonValue attempts = state.value(QStringLiteral("attempts"));
    const QJsonValue passed = state.value(QStringLiteral("passed"));
    if (!attempts.isDouble() || !passed.isBool()) return false;
    const double a = attempts.toDouble();
    if (a != int(a) || a < 0 || a > 3) return false;
    const double used = state.value(QStringLiteral("attemptsUsed")).toDouble(-1);
    if (used != double(std::uint32_t(used)) || used < 0) return false;
    // Absent in a state saved before the stage was ever shown.
    const QJsonValue posed = state.value(QStringLiteral("posed"));
    if (!posed.isUndefined() && !posed.isBool()) return false;
    Posed = posed.toBool(false);
    Attempts = static_cast<std::uint16_t>(a);
    AttemptsUsed = static_cast<std::uint32_t>(used);
    Passed = passed.toBool();
    return true;
}

QString TDialogFrame::ReportHtml() const {
    return {};
}

bool TDialogFrame::RenderChart(QPainter&, const QRectF&) const {
    return false;
}

bool TDialogFrame::FinishRun() {
    return true;
}

void TDialogFrame::ResetStage() {
    Passed = false;
    Posed = false;
    AttemptsUsed = 0;
}

void TDialogFrame::GrowToHold(int width, int height) {
    if (QLayout* l = layout()) {
        l->activate();
        const QSize hint = l->totalSizeHint();
        resize(std::max(width, hint.width()), std::max(height, hint.height()));
        return;
    }
    const QRect r = childrenRect();
    resize(std::max(width, r.right() + 1), std::max(height, r.bottom() + 1));
}
