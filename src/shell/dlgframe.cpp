#include "shell/dlgframe.h"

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

void TDialogFrame::FitToContents() {
    const QRect r = childrenRect();
    resize(std::max(1, r.right() + 1), std::max(1, r.bottom() + 1));
}
