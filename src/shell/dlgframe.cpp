#include "shell/dlgframe.h"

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

void TDialogFrame::ResetStage() {
    Passed = false;
}

void TDialogFrame::GrowToHold(int width, int height) {
    const QRect r = childrenRect();
    resize(std::max(width, r.right() + 1), std::max(height, r.bottom() + 1));
}
