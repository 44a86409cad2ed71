/*
 * Runs a stage's turn against the work's record: Activate shows the stage and poses its task, and
 * TryFinish has CheckAnswer judge the answer, then either hides the frame or lets the record renew
 * the task. Whether the stage is posed or passed is read from the record through Work, so a frame
 * that shares a work needs Bind before these calls. Many of the virtual methods are neutral
 * defaults for a stage to override.
 */
#include "stagekit/dlgframe.h"

#include <QLabel>
#include <QLayout>
#include <algorithm>

#include "model/random.h"
#include "stagekit/outcomesview.h"

TDialogFrame::TDialogFrame(QWidget* parent) : QWidget(parent) {
    setObjectName("DialogFrame");
    resize(320, 240);
    verdict_ = new QLabel(this);
    verdict_->setObjectName("StageVerdict");
    verdict_->setTextFormat(Qt::PlainText);
    verdict_->setWordWrap(true);
    verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    verdict_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    verdict_->hide();
}

void TDialogFrame::ShowVerdict(const QString& text) {
    verdict_->setText(text);
    verdict_->setAccessibleName(text);
    verdict_->setVisible(!text.isEmpty());
}

QString TDialogFrame::VerdictText() const {
    return verdict_->text();
}

TDialogFrame::TDialogFrame(StageKind kind, QWidget* parent) : TDialogFrame(parent) {
    stage_ = StageOf(kind);
}

void TDialogFrame::Bind(TLabWork* work, int stage) {
    work_ = work;
    stage_ = stage;
}

// own_ is mutable so that this const method can hand out a writable record even when no work is
// bound.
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

void TDialogFrame::ShowJudged(bool, const TJournalEntry*) {}

void TDialogFrame::ShowWhetherPassed() {
    const bool passed = Judges(stage_) && Passed();
    ShowJudged(passed, passed ? PassingCheck() : nullptr);
}

const TJournalEntry* TDialogFrame::PassingCheck() const {
    const std::vector<TJournalEntry>& journal = Work().Journal;
    // Newest entry first. With a right check, a renewal and a wrong check in that order, the walk
    // skips the wrong check and stops at the renewal with null. The pointer returned leads into
    // the journal's vector, so it must not be kept once entries are added.
    for (auto it = journal.rbegin(); it != journal.rend(); ++it) {
        if (it->Kind == TEntryKind::Check && it->Stage == stage_ && it->Verdict.IsRight())
            return &*it;
        // A renewal left the task that was checked: its checks passed nothing.
        if (it->Kind == TEntryKind::Renewal && it->Stage == stage_) return nullptr;
    }
    return nullptr;
}

void TDialogFrame::Activate() {
    show();
    if (Passed()) {
        ShowWhetherPassed();
        return;
    }
    if (!Judges(stage_)) {
        // An observation stage shows a fresh run each time it is entered.
        Setup();
        emit StateChanged();
        return;
    }
    // Coming back to a posed task draws nothing from the generator and leaves the answers on
    // screen as they were.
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
        // The record is read again here, so an override of CheckAnswer must have recorded the pass
        // before it returns true; otherwise ShowJudged gets false.
        ShowWhetherPassed();
        hide();
        emit StateChanged();
        return true;
    }
    const bool renewed = WithGenerator(
        [this](std::uint32_t& random) { return Work().RenewIfSpent(stage_, random); });
    // Without a renewal the task stands, and ShowTask would clear answers the student may still
    // correct.
    if (renewed) ShowTask();
    emit StateChanged();
    return false;
}

void TDialogFrame::ResetStage() {
    // The stage of a new work takes input until it is passed.
    ShowJudged(false, nullptr);
    ShowVerdict(QString());
}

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
    // QRect::right() is x + width - 1: a child at x 10, 320 wide, gives 329, so the frame needs
    // 330.
    resize(std::max(width, r.right() + 1), std::max(height, r.bottom() + 1));
}

const TExperiment* TDialogFrame::Experiment() const {
    return Work().Chosen() ? &Work().Experiment() : nullptr;
}

void TDialogFrame::ShowOutcomes(char event) {
    if (!Work().Chosen()) return;
    // The QPointer turns null when the window is destroyed, so a new one is made only then or on
    // first use.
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
