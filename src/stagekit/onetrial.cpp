#include "stagekit/onetrial.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

#include "model/outcomes.h"
#include "platform/convert.h"
#include "platform/language.h"

namespace {

// Held down, the button repeats about three trials a second: slow enough to
// read each outcome, quick enough to see the frequency move.
constexpr int kRepeatDelayMs = 500;
constexpr int kRepeatIntervalMs = 330;

// A mixing step, so that nearby seeds start far apart in the generator's
// cycle; the panel's stream is then independent of the program's.
std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// An outcome written without blanks ("ГГРГ") is spelled out letter by
// letter, "Г Р Г Г"; one with blanks ("3 5 6") stays as it is.
QString Spelled(const std::string& utf8) {
    const QString text = QString::fromUtf8(utf8.c_str());
    if (text.contains(' ')) return text;
    QStringList letters;
    for (const QChar c : text) letters << QString(c);
    return letters.join(' ');
}

}  // namespace

TOneTrialPanel::TOneTrialPanel(QWidget* parent) : QGroupBox(parent) {
    setObjectName("OneTrialPanel");
    TrialButton = new QPushButton(this);
    TrialButton->setObjectName("OneTrialButton");
    TrialButton->setAutoRepeat(true);
    TrialButton->setAutoRepeatDelay(kRepeatDelayMs);
    TrialButton->setAutoRepeatInterval(kRepeatIntervalMs);
    ClearButton = new QPushButton(this);
    ClearButton->setObjectName("OneTrialClear");
    // Room for its sign only, whatever least width the style gives buttons.
    ClearButton->setMaximumWidth(2 * ClearButton->fontMetrics().height() + 8);
    OutcomeLabel = new QLabel(this);
    OutcomeLabel->setObjectName("OneTrialOutcome");
    EventsLabel = new QLabel(this);
    EventsLabel->setObjectName("OneTrialEvents");
    EventsLabel->setWordWrap(true);
    CountLabel = new QLabel(this);
    CountLabel->setObjectName("OneTrialCount");
    CountLabel->setWordWrap(true);
    for (QLabel* l : {OutcomeLabel, EventsLabel, CountLabel})
        l->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    // A narrow column under a table: the button and its "start over" on
    // top, what fell under them, in as few lines as the width allows.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(TrialButton, 1);
    buttons->addWidget(ClearButton);
    column->addLayout(buttons);
    column->addWidget(OutcomeLabel);
    column->addWidget(EventsLabel);
    column->addWidget(CountLabel);

    connect(TrialButton, &QPushButton::clicked, this, &TOneTrialPanel::Trial);
    connect(ClearButton, &QPushButton::clicked, this, &TOneTrialPanel::Clear);
    ShowState();
}

void TOneTrialPanel::SetExperiment(TExperimentPtr experiment, std::uint32_t seed) {
    experiment_ = std::move(experiment);
    state_ = Mix(seed ^ 0x9e3779b9U);
    Clear();
}

void TOneTrialPanel::SetVariant(int variant, std::uint32_t seed) {
    SetExperiment(variant >= 1 && variant <= VariantCount() ? BuiltinPtr(variant) : nullptr, seed);
}

void TOneTrialPanel::SetEvent(char event) {
    if (event < 'A' || event > 'F') return;
    event_ = event;
    ShowState();
}

void TOneTrialPanel::Trial() {
    if (!experiment_) return;
    const TOutcomes& space = experiment_->Outcomes;
    const std::size_t i = DrawOutcome(space, state_);
    last_ = static_cast<int>(i);
    ++trials_;
    for (int k = 0; k < 6; ++k)
        if (Occurs(space.Items[i], char('A' + k))) ++counts_[k];
    ShowState();
}

void TOneTrialPanel::Clear() {
    trials_ = 0;
    counts_.fill(0);
    last_ = -1;
    ShowState();
}

std::int64_t TOneTrialPanel::CountOf(char event) const {
    if (event < 'A' || event > 'F') return 0;
    return counts_[event - 'A'];
}

void TOneTrialPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) ShowState();
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange)
        HoldLineHeights();
    QGroupBox::changeEvent(event);
}

void TOneTrialPanel::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    HoldLineHeights();
}

void TOneTrialPanel::HoldLineHeights() {
    const auto hold = [](QLabel* label, const QStringList& longest) {
        const int width = label->contentsRect().width();
        if (width <= 0) return;
        const QFontMetrics fm(label->font());
        int height = 0;
        for (const QString& text : longest)
            height = std::max(
                height,
                fm.boundingRect(QRect(0, 0, width, 1 << 16), Qt::TextWordWrap, text).height());
        const QMargins m = label->contentsMargins();
        const int least = height + m.top() + m.bottom();
        if (label->minimumHeight() != least) label->setMinimumHeight(least);
    };
    hold(EventsLabel, {tr("Наступили: %1").arg(QStringLiteral("A, B, C, D, E, F")),
                       tr("Не наступило ни одно из A–F"), tr("Наступили: —")});
    // A count of the trials one can make by hand, with room to spare.
    hold(CountLabel, {tr("%1: %2 из %3, частота %4")
                          .arg(QChar('A'))
                          .arg(9999999)
                          .arg(9999999)
                          .arg(FormatFreq(0.5).trimmed())});
}

void TOneTrialPanel::ShowState() {
    TrialButton->setText(tr("Один опыт"));
    TrialButton->setToolTip(
        tr("Провести один опыт; если держать кнопку нажатой, опыты идут один за другим"));
    // A sign on the button, its word for a screen reader.
    ClearButton->setText(QString(QChar(0x21BA)));
    ClearButton->setAccessibleName(tr("Сначала"));
    ClearButton->setToolTip(tr("Обнулить счёт опытов"));
    TrialButton->setEnabled(experiment_ != nullptr);
    ClearButton->setEnabled(trials_ > 0);

    const bool english = UiLanguage() == "en";
    if (experiment_) {
        const TOutcomes& space = experiment_->Outcomes;
        setToolTip(QString::fromUtf8((english ? space.LegendEn : space.LegendRu).c_str()));
    }
    if (last_ < 0 || !experiment_) {
        OutcomeLabel->setText(tr("Выпало: —"));
        EventsLabel->setText(tr("Наступили: —"));
    } else {
        const TOutcomes& space = experiment_->Outcomes;
        const TOutcome& o = space.Items[static_cast<std::size_t>(last_)];
        OutcomeLabel->setText(
            tr("Выпало: %1").arg(Spelled(OutcomeText(space, std::size_t(last_), english))));
        QStringList happened;
        for (int k = 0; k < 6; ++k)
            if (Occurs(o, char('A' + k))) happened << QString(QChar('A' + k));
        EventsLabel->setText(happened.isEmpty() ? tr("Не наступило ни одно из A–F")
                                                : tr("Наступили: %1").arg(happened.join(", ")));
    }
    const std::int64_t count = CountOf(event_);
    const QString frequency =
        trials_ > 0 ? FormatFreq(double(count) / double(trials_)).trimmed() : QString("—");
    CountLabel->setText(
        tr("%1: %2 из %3, частота %4").arg(QChar(event_)).arg(count).arg(trials_).arg(frequency));
    // Said to a screen reader as the button's description, which changes
    // with every trial while the button keeps the focus.
    TrialButton->setAccessibleDescription(OutcomeLabel->text() + ". " + EventsLabel->text() + ". " +
                                          CountLabel->text());
}
