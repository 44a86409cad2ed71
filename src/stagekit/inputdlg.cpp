#include "stagekit/inputdlg.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>
#include <limits>

#include "model/labwork.h"
#include "platform/convert.h"
#include "platform/designfont.h"
#include "platform/exprfield.h"
#include "platform/layoutmetrics.h"
#include "platform/readingorder.h"
#include "stagekit/worktext.h"

bool WithinTolerance(double a, double b, double tol) {
    return std::fabs(a - b) <= tol;
}

namespace {

constexpr int kRows = 3;
// The drawn dialog: the bevel around the rows, the rows inside it, the
// buttons beside it.
constexpr int kBevelWidth = 281;
constexpr int kBevelHeight = 129;
constexpr int kRowInset = 16;
constexpr int kButtonWidth = 75;

}  // namespace

TInputDialog::TInputDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("InputDialog");
    setWindowTitle(tr("Введите вероятности событий"));
    setFont(SansFont(13));
    // Modal to the main window alone, so that the calculator, a window of
    // its own, can be used while the dialog waits.
    setWindowModality(Qt::WindowModal);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setMinimumSize(kBevelWidth, kBevelHeight);
    auto* rows = new QGridLayout(Bevel1);
    rows->setContentsMargins(kRowInset, kRowInset, kRowInset, kRowInset);
    rows->setHorizontalSpacing(kGroupSpacing);
    rows->setVerticalSpacing(kControlSpacing);

    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(i < kRows ? tr("Событие") : QString(), Bevel1);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setTextFormat(Qt::PlainText);
        Labels[i] = label;
    }
    // Label4 was drawn below the rows and never used.
    Labels[3]->hide();
    for (int i = 0; i < kRows; ++i) {
        auto* field = new TExprField(QStringLiteral("Edit%1").arg(i + 1), Bevel1);
        rows->addWidget(Labels[i], 2 * i, 0);
        field->AddTo(rows, 2 * i, 1);
        Labels[i]->setBuddy(field->Edit());
        Fields[i] = field;
        Edits[i] = field->Edit();
    }
    rows->setRowStretch(2 * kRows, 1);

    OKBtn = new QPushButton(tr("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TInputDialog::OKBtnClick);

    CancelBtn = new QPushButton(tr("Отмена"), this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setAutoDefault(false);
    connect(CancelBtn, &QPushButton::clicked, this, &TInputDialog::reject);
    for (QPushButton* b : {OKBtn, CancelBtn}) b->setMinimumWidth(kButtonWidth);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(kControlSpacing);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch(1);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(kFramePadding, kFramePadding, kFramePadding, kFramePadding);
    outer->setSpacing(kFramePadding + kControlSpacing / 2);
    outer->addWidget(Bevel1, 1);
    outer->addLayout(buttons);
    // A fixed dialog border, sized to what it shows: a message under a row
    // makes it taller rather than cutting the message.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    // A larger font widens the captions beyond the style's own margins.
    HoldButtonCaptions(this);

    FormActivate();
    outer->activate();
    SetReadingTabOrder(this);
}

void TInputDialog::showEvent(QShowEvent* event) {
    FormActivate();
    if (QLayout* l = layout()) l->activate();
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    LiftToolWindows();
}

void TInputDialog::hideEvent(QHideEvent* event) {
    LowerToolWindows();
    QDialog::hideEvent(event);
}

void TInputDialog::LiftToolWindows() {
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner || !owner->windowHandle() || !windowHandle()) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || w->windowType() != Qt::Tool || !w->isVisible() || !w->windowHandle())
            continue;
        if (w->windowHandle()->transientParent() != owner->windowHandle()) continue;
        w->windowHandle()->setTransientParent(windowHandle());
        Lifted << w;
    }
}

void TInputDialog::LowerToolWindows() {
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    for (const QPointer<QWidget>& w : Lifted)
        if (w && w->windowHandle() && owner)
            w->windowHandle()->setTransientParent(owner->windowHandle());
    Lifted.clear();
}

void TInputDialog::FormActivate() {
    // The stages build the request themselves, but a record without ';' or
    // with an unreadable number must not take the dialog down: such a row is
    // shown and can never be answered right.
    int row = 0;
    const QStringList records = Request.split(QChar('|'));
    // The text after the last '|' is no record: every record ends in '|'.
    for (qsizetype k = 0; k + 1 < records.size() && row < kRows; ++k, ++row) {
        const QString& rec = records[k];
        const qsizetype s = rec.indexOf(QChar(';'));
        const QString label = s < 0 ? rec : rec.left(s);
        double expected = std::numeric_limits<double>::quiet_NaN();
        if (s >= 0) {
            try {
                expected = StrToFloat(rec.mid(s + 1));
            } catch (const EConvertError&) {
            }
        }
        Labels[row]->setText(tr("Событие %1").arg(label));
        Events[row] = label;
        Expected[row] = expected;
        Labels[row]->show();
        Fields[row]->SetShown(true);
    }
    for (; row < kRows; ++row) {
        Labels[row]->hide();
        Events[row].clear();
        Fields[row]->SetShown(false);
    }
}

void TInputDialog::OKBtnClick() {
    // Nothing is judged until every row asked for has been read whole.
    int unread = -1;
    for (int row = kRows - 1; row >= 0; --row)
        if (!Edits[row]->isHidden() &&
            (!Fields[row]->ReadyToJudge() || (RefuseBlank && !Fields[row]->Filled())))
            unread = row;
    if (unread >= 0) {
        Edits[unread]->setFocus();
        return;
    }
    WrongRow = -1;
    if (Judge) {
        QStringList texts;
        for (int row = 0; row < kRows; ++row)
            if (!Edits[row]->isHidden()) texts << Edits[row]->text();
        RowMessage.clear();
        WrongRow = Judge(texts);
        if (WrongRow >= kNear && WrongRow < kNear + kRows) {
            // Near its value: said under the row, nothing judged.
            const int row = WrongRow - kNear;
            WrongRow = -1;
            Fields[row]->MarkWrong(RowMessage.isEmpty() ? CloseText() : RowMessage);
            Edits[row]->setFocus();
            Edits[row]->selectAll();
            return;
        }
    } else {
        for (int row = 0; row < kRows && WrongRow < 0; ++row) {
            if (Edits[row]->isHidden()) continue;
            if (!ValueIsRight(StageKind::Inclusion, Fields[row]->ValueAsDouble(), Expected[row]))
                WrongRow = row;
        }
    }
    if (WrongRow >= 0) {
        Fields[WrongRow]->MarkWrong(RowMessage.isEmpty() ? tr("неправильный ответ") : RowMessage);
        Edits[WrongRow]->setFocus();
        Edits[WrongRow]->selectAll();
    }
    done(WrongRow < 0 ? AllRight : SomeWrong);
}

QString TInputDialog::WrongRowVerdict() const {
    if (WrongRow < 0) return {};
    return AnswerVerdict(QStringLiteral("P(%1)").arg(Events[WrongRow]), Edits[WrongRow]->text(),
                         false);
}

void TInputDialog::reject() {
    done(Cancelled);
}
