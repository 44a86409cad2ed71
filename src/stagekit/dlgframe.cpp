#include "stagekit/dlgframe.h"

#include <QLayout>
#include <algorithm>

#include "model/random.h"
#include "stagekit/outcomesview.h"

TDialogFrame::TDialogFrame(QWidget* parent) : QWidget(parent) {
    setObjectName("DialogFrame");
    resize(320, 240);
}

TDialogFrame::TDialogFrame(StageKind kind, QWidget* parent) : TDialogFrame(parent) {
    stage_ = StageOf(kind);
}

void TDialogFrame::Bind(TLabWork* work, int stage) {
    work_ = work;
    stage_ = stage;
}

TLabWork& TDialogFrame::Work() const {
    return work_ ? *work_ : own_;
}

TStageRecord& TDialogFrame::Record() const {
    return Work().Stages[std::size_t(stage_)];
}

std::uint32_t TDialogFrame::TakeGenerator() {
    return RandomState();
}

void TDialogFrame::HandBack(std::uint32_t state) {
    SeedRandom(state);
}

void TDialogFrame::Activate() {
    show();
    if (Passed()) return;
    if (!Judges(stage_)) {
        // An observation stage shows a fresh run each time it is entered.
        Setup();
        emit StateChanged();
        return;
    }
    if (Posed()) return;
    WithGenerator([this](std::uint32_t& random) { Work().Pose(stage_, random); });
    ShowTask();
    emit StateChanged();
}

bool TDialogFrame::CheckAnswer() {
    return true;
}

void TDialogFrame::Setup() {}

void TDialogFrame::ShowTask() {}

bool TDialogFrame::TryFinish() {
    if (Passed() || !Judges(stage_)) {
        hide();
        return true;
    }
    if (CheckAnswer()) {
        hide();
        emit StateChanged();
        return true;
    }
    const bool renewed = WithGenerator(
        [this](std::uint32_t& random) { return Work().RenewIfSpent(stage_, random); });
    if (renewed) ShowTask();
    emit StateChanged();
    return false;
}

void TDialogFrame::ResetStage() {}

QJsonObject TDialogFrame::SaveState() const {
    return {};
}

bool TDialogFrame::RestoreState(const QJsonObject&) {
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

const TExperiment* TDialogFrame::Experiment() const {
    return Work().Chosen() ? &Work().Experiment() : nullptr;
}

void TDialogFrame::ShowOutcomes(char event) {
    if (!Work().Chosen()) return;
    if (!outcomes_) outcomes_ = new TOutcomesView(this);
    outcomes_->SetUncounted(ProbabilitiesStillAsked(Work()));
    outcomes_->ShowExperiment(Work().ExperimentPtr(), event);
    outcomes_->show();
    outcomes_->raise();
    outcomes_->activateWindow();
}

TOutcomesView* TDialogFrame::OutcomesWindow() const {
    return outcomes_.data();
}
